#include "engine/number_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tevaro {
namespace {

// A number text taken apart: value = (negative ? -1 : 1) * digits * 10^exponent,
// where digits is a string of decimal digits without leading zeros ("" for zero).
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsWith(std::string_view text, std::size_t at, std::string_view what)
{
    return !what.empty() && text.substr(at, what.size()) == what;
}

// Splits a number text into its decimal parts; no value for anything else.
std::optional<DecimalText> parseDecimal(std::string_view text, const NumberFormat& fmt)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    const std::string_view s = text.substr(begin, end - begin);

    DecimalText out;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        out.negative = s[i] == '-';
        ++i;
    }

    std::string mantissa;
    std::size_t integerDigits = 0;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            mantissa += s[i++];
            ++integerDigits;
            continue;
        }
        // A group separator between digits is ignored; anything else ends the integer digits.
        const std::size_t after = i + fmt.group.size();
        const bool groupBetweenDigits = integerDigits > 0 && !startsWith(s, i, fmt.decimal) &&
                                        startsWith(s, i, fmt.group) && after < s.size() && isDigit(s[after]);
        if (!groupBetweenDigits) break;
        i = after;
    }
    std::size_t fractionDigits = 0;
    if (startsWith(s, i, fmt.decimal)) {
        i += fmt.decimal.size();
        while (i < s.size() && isDigit(s[i])) {
            mantissa += s[i++];
            ++fractionDigits;
        }
    }
    if (mantissa.empty()) return std::nullopt;

    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == s.size() || !isDigit(s[i])) return std::nullopt;
        while (i < s.size() && isDigit(s[i])) {
            exponent = std::min(exponent * 10 + (s[i++] - '0'), kExponentLimit);
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    const auto firstNonZero = mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return out;  // zero, keeps its sign
    out.digits = mantissa.substr(firstNonZero);
    out.exponent = exponent - static_cast<std::int64_t>(fractionDigits);
    return out;
}

// The decimal exponent of the leading digit (1234 * 10^-2 -> 1).
std::int64_t leadingExponent(const DecimalText& d)
{
    return d.exponent + static_cast<std::int64_t>(d.digits.size()) - 1;
}

// Whether the value lies at most at 1,79769313486232E+308, the largest double
// as WriteNumber writes it.
bool withinLargestWritten(const DecimalText& d)
{
    constexpr std::string_view largest = "179769313486232";
    if (leadingExponent(d) != 308) return leadingExponent(d) < 308;
    const std::string_view digits = d.digits;
    const std::string_view head = digits.substr(0, largest.size());
    if (head.size() < largest.size()) return head <= largest.substr(0, head.size());  // shorter: fewer digits
    if (head != largest) return head < largest;
    return digits.find_first_not_of('0', largest.size()) == std::string_view::npos;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, const NumberFormat& fmt)
{
    const auto d = parseDecimal(text, fmt);
    if (!d) return std::nullopt;
    const double zero = d->negative ? -0.0 : 0.0;
    if (d->digits.empty()) return zero;
    const std::int64_t lead = leadingExponent(*d);
    if (lead > 400) return std::nullopt;  // far beyond the largest double
    if (lead < -400) return zero;         // far below the smallest one

    const std::string canonical = d->digits + 'e' + std::to_string(d->exponent);
    // fast_float rounds correctly and gives zero for a value too small for a
    // double and infinity for one too large (newer versions add
    // result_out_of_range to either).
    const char* const end = canonical.data() + canonical.size();
    double value = 0;
    const auto [ptr, ec] = fast_float::from_chars(canonical.data(), end, value);
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end) return std::nullopt;
    if (value == 0) return zero;  // underflow: the digits are not all zeros
    if (std::isinf(value)) {
        // The largest double, written with 15 digits, rounds up past itself;
        // such a text still reads as the largest double.
        if (withinLargestWritten(*d))
            return d->negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        return std::nullopt;  // overflow: no finite value
    }
    return d->negative ? -value : value;
}

bool IsNumber(std::string_view text, const NumberFormat& fmt) { return ReadNumber(text, fmt).has_value(); }

std::string WriteNumber(double value, const NumberFormat& fmt)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";

    // d.dddddddddddddde±X: the value correctly rounded to 15 significant digits.
    char buffer[40];
    const auto result = fmt::format_to_n(buffer, sizeof buffer, "{:.14e}", value);
    const std::string_view sci(buffer, std::min(result.size, sizeof buffer));
    const bool negative = sci.front() == '-';
    const std::size_t at = negative ? 1 : 0;
    std::string digits;
    digits += sci[at];
    const std::size_t ePos = sci.find('e');
    digits += sci.substr(at + 2, ePos - at - 2);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) return "0";  // zero, also negative zero

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += '0';
            out += fmt.decimal;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, integerDigits);
                out += fmt.decimal;
                out += digits.substr(integerDigits);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += fmt.decimal;
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) out += '0';
    out += e;
    return out;
}

std::string WriteInteger(std::int16_t value) { return std::to_string(value); }

std::int16_t ToPosition(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    if (value <= lo) return std::numeric_limits<std::int16_t>::min();
    if (value >= hi) return std::numeric_limits<std::int16_t>::max();
    double whole = std::floor(value);
    const double rest = value - whole;  // exact for values of this size
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int16_t>(whole);
}

std::int16_t TextToPosition(std::string_view text, const NumberFormat& fmt)
{
    return ToPosition(ReadNumber(text, fmt).value_or(0.0));
}

double FloorWhole(double value) { return std::floor(value); }

std::string FormatTwoDecimals(std::string_view text, const NumberFormat& fmt)
{
    auto d = parseDecimal(text, fmt);
    if (!d || (!d->digits.empty() && leadingExponent(*d) > 400)) return std::string(text);

    // Keep digits down to the hundredths; the first dropped digit decides the rounding.
    std::string kept;
    if (d->digits.empty()) {
        kept = "0";
    } else if (d->exponent >= -2) {
        kept = d->digits;
        kept.append(static_cast<std::size_t>(d->exponent + 2), '0');
    } else {
        const std::int64_t dropped = -2 - d->exponent;
        const std::int64_t keep = static_cast<std::int64_t>(d->digits.size()) - dropped;
        bool roundUp = false;
        if (keep >= 0) {
            kept = d->digits.substr(0, static_cast<std::size_t>(keep));
            roundUp = d->digits[static_cast<std::size_t>(keep)] >= '5';
        }
        if (kept.empty()) kept = "0";
        if (roundUp) {
            std::size_t i = kept.size();
            while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
            if (i == 0) kept.insert(kept.begin(), '1');
            else ++kept[i - 1];
        }
    }
    if (kept.size() < 3) kept.insert(0, 3 - kept.size(), '0');
    const bool zero = kept.find_first_not_of('0') == std::string::npos;

    std::string out = (d->negative && !zero) ? "-" : "";
    out += kept.substr(0, kept.size() - 2);
    out += fmt.decimal;
    out += kept.substr(kept.size() - 2);
    return out;
}

}  // namespace tevaro
