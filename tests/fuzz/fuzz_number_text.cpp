// libFuzzer target for the number texts (engine/number_text.h).
//
// Every input is used twice: as a text, read under the German and the English
// conventions, and as the eight bytes of a double (shorter inputs are padded
// with zero bytes). Each value a text reads as is also put through the checks
// for doubles. A broken property prints what went wrong and aborts, which
// libFuzzer reports as a crash and saves the input.

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/number_text.h"

using tevaro::NumberFormat;

namespace {

// Texts are repeated for the report in printable form only up to this length.
constexpr std::size_t kShownLength = 300;

std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text.substr(0, kShownLength)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        }
    }
    if (text.size() > kShownLength) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

[[noreturn]] void fail(const char* property, const std::string& detail)
{
    std::fprintf(stderr, "\n*** number text property broken: %s\n    %s\n", property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string describe(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", x, x);
    return buffer;
}

std::string formatName(const NumberFormat& fmt) { return "{\"" + fmt.decimal + "\", \"" + fmt.group + "\"}"; }

// The value x rounded to 15 significant digits, worked out with the standard
// library alone, and its decimal exponent. A rounding past the largest double
// counts as the largest double, which is how the program reads such texts.
struct Rounded15 {
    double value;
    int exponent;
};

Rounded15 roundTo15Digits(double x)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    if (written.ec != std::errc()) fail("test harness", "to_chars failed for " + describe(x));
    const char* e = std::find(buffer, written.ptr, 'e');
    int exponent = 0;
    const char* expBegin = e + 1;
    if (expBegin < written.ptr && *expBegin == '+') ++expBegin;
    std::from_chars(expBegin, written.ptr, exponent);

    double value = 0;
    const auto read = std::from_chars(buffer, written.ptr, value);
    if (read.ec == std::errc::result_out_of_range) {
        const double magnitude = exponent > 0 ? DBL_MAX : 0.0;
        value = std::signbit(x) ? -magnitude : magnitude;
    } else if (read.ec != std::errc() || read.ptr != written.ptr) {
        fail("test harness", "from_chars failed on " + std::string(buffer, written.ptr));
    }
    return {value, x == 0 ? 0 : exponent};
}

// Equal down to the sign of zero.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text as FormatTwoDecimals writes it: an optional minus sign, whole digits
// without a needless leading zero, the decimal separator and two digits; no
// minus sign before zero.
bool isTwoDecimalText(std::string_view text, const NumberFormat& fmt)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    const std::size_t wholeBegin = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t wholeDigits = i - wholeBegin;
    if (wholeDigits == 0) return false;
    if (wholeDigits > 1 && text[wholeBegin] == '0') return false;
    if (text.substr(i, fmt.decimal.size()) != fmt.decimal) return false;
    i += fmt.decimal.size();
    if (text.size() != i + 2 || !isDigit(text[i]) || !isDigit(text[i + 1])) return false;
    if (negative) {
        const std::string_view digits = text.substr(wholeBegin);
        if (digits.find_first_of("123456789") == std::string_view::npos) return false;
    }
    return true;
}

// FormatTwoDecimals(text) gives a two-decimal text that reads back within half
// a hundredth of `value` (plus the rounding of both values to doubles).
void checkTwoDecimals(std::string_view text, double value, const NumberFormat& fmt, const char* what)
{
    const std::string formatted = tevaro::FormatTwoDecimals(text, fmt);
    const std::string context = std::string(what) + " \"" + printable(text) + "\" under " + formatName(fmt) +
                                " gave \"" + printable(formatted) + "\"";
    if (!isTwoDecimalText(formatted, fmt)) fail("FormatTwoDecimals writes two decimals", context);
    const auto back = tevaro::ReadNumber(formatted, fmt);
    if (!back) fail("FormatTwoDecimals gives a number", context);
    const double tolerance = 0.005 * (1 + 1e-12) + std::abs(value) * 1e-15;
    if (!(std::abs(*back - value) <= tolerance)) {
        fail("FormatTwoDecimals stays within half a hundredth",
             context + ", which reads " + describe(*back) + " against " + describe(value));
    }
}

void checkPosition(double x)
{
    const int position = tevaro::ToPosition(x);
    const std::string context = "ToPosition(" + describe(x) + ") = " + std::to_string(position);
    if (position < -32768 || position > 32767) fail("ToPosition stays within 16 bits", context);
    if (std::isnan(x)) return;
    if (x >= 32767 && position != 32767) fail("ToPosition saturates at 32767", context);
    if (x <= -32768 && position != -32768) fail("ToPosition saturates at -32768", context);
    if (std::abs(x) < 32767) {
        const double off = std::abs(position - x);
        if (!(off <= 0.5)) fail("ToPosition rounds to the nearest whole number", context);
        if (off == 0.5 && position % 2 != 0) fail("ToPosition rounds halves to even", context);
    }
}

// Properties of a double: written, read back, formatted and turned into a position.
void checkDouble(double x, const NumberFormat& fmt)
{
    checkPosition(x);

    const std::string text = tevaro::WriteNumber(x, fmt);
    const auto read = tevaro::ReadNumber(text, fmt);
    const std::string context =
        "WriteNumber(" + describe(x) + ") under " + formatName(fmt) + " = \"" + printable(text) + "\"";
    if (tevaro::IsNumber(text, fmt) != read.has_value()) fail("IsNumber agrees with ReadNumber", context);
    if (!std::isfinite(x)) {
        if (read) fail("a value that is not finite is written as no number", context);
        return;
    }
    if (!read) fail("a finite value is written as a number", context);

    const Rounded15 expected = roundTo15Digits(x);
    if (!(*read == expected.value)) {
        fail("a written value reads back rounded to 15 digits",
             context + ", which reads " + describe(*read) + ", expected " + describe(expected.value));
    }
    const bool exponentNotation = text.find('E') != std::string::npos;
    const bool wantExponent = expected.value != 0 && (expected.exponent < -4 || expected.exponent > 14);
    if (exponentNotation != wantExponent) {
        fail("exponent notation exactly outside decimal exponents -4 to 14",
             context + ", decimal exponent " + std::to_string(expected.exponent));
    }
    if (text.find(fmt.group) != std::string::npos) fail("WriteNumber writes no group separators", context);

    checkTwoDecimals(text, *read, fmt, "FormatTwoDecimals of WriteNumber");
}

// The number text as the header describes it, rewritten for std::from_chars:
// blanks (space, tab) around it, an optional sign, digits with the decimal
// separator (digits may be missing on one side of it), group separators each
// between two integer digits, an optional exponent. Gives the sign and the
// rewritten magnitude ("123.45e-6"), or nothing for any other text.
struct PlainText {
    bool negative = false;
    std::string magnitude;
};

std::optional<PlainText> toPlainText(std::string_view text, const NumberFormat& fmt)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const auto at = [&](std::size_t i, const std::string& piece) {
        return !piece.empty() && text.substr(i, piece.size()) == piece;
    };

    PlainText out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    std::string whole;
    std::string fraction;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            whole += text[i++];
        } else if (!whole.empty() && at(i, fmt.group) && i + fmt.group.size() < text.size() &&
                   isDigit(text[i + fmt.group.size()]) && !at(i, fmt.decimal)) {
            i += fmt.group.size();
        } else {
            break;
        }
    }
    if (at(i, fmt.decimal)) {
        i += fmt.decimal.size();
        while (i < text.size() && isDigit(text[i])) fraction += text[i++];
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    out.magnitude = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out.magnitude += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.magnitude += text[i++];
        if (i == text.size() || !isDigit(text[i])) return std::nullopt;
        while (i < text.size() && isDigit(text[i])) out.magnitude += text[i++];
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

// ReadNumber against the standard library: a text of any other form is no
// number; a number text reads as std::from_chars reads its plain form. Beyond
// the range of doubles it reads as zero when tiny, as the largest double up to
// 1,79769313486232E+308 (how WriteNumber writes the largest double) and as no
// number above that; which side of that bound a text lies on is decided in long
// double, with a narrow band around it left open where long double cannot tell.
void checkAgainstStandardLibrary(std::string_view text, const NumberFormat& fmt)
{
    const auto read = tevaro::ReadNumber(text, fmt);
    const std::string context = "\"" + printable(text) + "\" under " + formatName(fmt) + " read " +
                                (read ? describe(*read) : std::string("no number"));
    const auto plain = toPlainText(text, fmt);
    if (!plain) {
        if (read) fail("a text of no number's form reads as no number", context);
        return;
    }
    const std::string& magnitude = plain->magnitude;

    double reference = 0;
    const auto parsed = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), reference);
    if (parsed.ec == std::errc() && parsed.ptr == magnitude.data() + magnitude.size()) {
        if (plain->negative) reference = -reference;
        if (!read || !sameBits(*read, reference)) {
            fail("ReadNumber agrees with std::from_chars", context + ", from_chars " + describe(reference));
        }
        return;
    }
    if (parsed.ec != std::errc::result_out_of_range) fail("test harness", "from_chars rejected " + magnitude);

    const long double value = std::strtold(magnitude.c_str(), nullptr);
    const double zero = plain->negative ? -0.0 : 0.0;
    const double largest = plain->negative ? -DBL_MAX : DBL_MAX;
    const long double bound = 1.79769313486232e308L;
    if (value < 1) {
        if (!read || !sameBits(*read, zero)) {
            fail("a text too small for a double reads as zero", context);
        }
    } else if (value < bound * (1 - 1e-17L)) {
        if (!read || *read != largest) {
            fail("a text up to the largest double as written reads as the largest double", context);
        }
    } else if (value > bound * (1 + 1e-17L)) {
        if (read) fail("a text beyond the largest double as written is no number", context);
    } else if (read && *read != largest) {
        fail("a text next to the largest double as written reads as it or as no number", context);
    }
}

// The text with ',' and '.' swapped: it reads under the English conventions as
// the original does under the German ones.
std::string swapSeparators(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == ',') c = '.';
        else if (c == '.') c = ',';
    }
    return out;
}

// The text with every digit written eight times, so that inputs capped at a
// few hundred bytes also give long runs of digits (hundreds of zeros before or
// after the first significant digit, exponents of a dozen digits and more).
std::string widen(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) out.append(isDigit(c) ? 8 : 1, c);
    return out;
}

void checkText(std::string_view text, const NumberFormat& fmt)
{
    checkAgainstStandardLibrary(text, fmt);
    const auto read = tevaro::ReadNumber(text, fmt);
    const std::string context = "\"" + printable(text) + "\" under " + formatName(fmt);
    if (tevaro::IsNumber(text, fmt) != read.has_value()) fail("IsNumber agrees with ReadNumber", context);

    const int position = tevaro::TextToPosition(text, fmt);
    if (position != tevaro::ToPosition(read.value_or(0.0))) {
        fail("TextToPosition is the position of the value read", context);
    }

    if (!read) {
        // FormatTwoDecimals either leaves such a text alone or writes two decimals.
        const std::string formatted = tevaro::FormatTwoDecimals(text, fmt);
        if (formatted != text && !isTwoDecimalText(formatted, fmt)) {
            fail("FormatTwoDecimals leaves a text alone or writes two decimals",
                 context + " gave \"" + printable(formatted) + "\"");
        }
        return;
    }
    if (!std::isfinite(*read)) fail("ReadNumber gives finite values only", context + " read " + describe(*read));

    checkTwoDecimals(text, *read, fmt, "FormatTwoDecimals of");
    checkDouble(*read, fmt);
}

void checkAllFormats(std::string_view text)
{
    const NumberFormat german = NumberFormat::german();
    const NumberFormat english = NumberFormat::english();
    checkText(text, german);
    checkText(text, english);

    const std::string swapped = swapSeparators(text);
    const auto asGerman = tevaro::ReadNumber(text, german);
    const auto asEnglish = tevaro::ReadNumber(swapped, english);
    if (asGerman.has_value() != asEnglish.has_value() || (asGerman && !sameBits(*asGerman, *asEnglish))) {
        fail("a text reads the same once its separators are swapped with the conventions",
             "\"" + printable(text) + "\" (German) against \"" + printable(swapped) + "\" (English)");
    }
}

void run(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkAllFormats(text);
    checkAllFormats(widen(text));

    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    double x;
    std::memcpy(&x, bytes, sizeof x);
    checkDouble(x, NumberFormat::german());
    checkDouble(x, NumberFormat::english());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        run(data, size);
    } catch (const std::exception& e) {
        fail("nothing throws", std::string("exception: ") + e.what());
    } catch (...) {
        fail("nothing throws", "an exception of unknown type");
    }
    return 0;
}
