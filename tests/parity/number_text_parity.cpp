// Prints what the number-text functions (engine/number_text.h) make of a list
// of texts and doubles, under the German and the English conventions, in a
// form that compares byte for byte: doubles as their 64-bit patterns, texts
// with every byte outside printable ASCII escaped. Built natively and to
// WebAssembly; tests/parity/compare.sh runs both and wants identical output.
//
//   number_text_parity cases FILE      the lines of a table of cases:
//                                        text TEXT    (\t, \\ and \xNN escapes)
//                                        double HEX   (a hexadecimal float, 0x1.8p+1)
//                                        bits HEX     (the 64-bit pattern, 7ff0000000000000)
//                                      blank lines and lines starting with # are skipped
//   number_text_parity files FILE...   each file's bytes as one text and its
//                                      first eight bytes as a double, as the
//                                      fuzz target takes its inputs
//   number_text_parity random COUNT SEED
//                                      COUNT generated texts and doubles

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/number_text.h"

namespace {

using tevaro::NumberFormat;

struct NamedFormat {
    const char* name;
    NumberFormat format;
};

const std::array<NamedFormat, 2>& formats()
{
    static const std::array<NamedFormat, 2> all = {{{"de", NumberFormat::german()}, {"en", NumberFormat::english()}}};
    return all;
}

// The text in double quotes, with quotes and backslashes escaped and every byte
// outside printable ASCII written \xNN. (Not named quoted: for a std::string,
// argument-dependent lookup would pick std::quoted instead.)
std::string printable(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out + '"';
}

// std::bit_cast is missing from the WebAssembly build's C++ library.
std::uint64_t patternOf(double x)
{
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, &x, sizeof x);
    return pattern;
}

double fromPattern(std::uint64_t pattern)
{
    double x = 0;
    std::memcpy(&x, &pattern, sizeof x);
    return x;
}

std::string bits(double x)
{
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(patternOf(x)));
    return hex;
}

// NaN payloads are no result of the number texts and may differ between
// machines, so any NaN prints alike.
std::string bitsOrNaN(double x) { return std::isnan(x) ? "nan" : bits(x); }

std::string readResult(const std::optional<double>& value) { return value ? bits(*value) : "none"; }

void printText(std::string_view text)
{
    std::cout << "text " << printable(text) << '\n';
    for (const auto& [name, fmt] : formats()) {
        const auto value = tevaro::ReadNumber(text, fmt);
        std::cout << "  " << name << " read " << readResult(value) << " is " << tevaro::IsNumber(text, fmt);
        if (value) std::cout << " written " << printable(tevaro::WriteNumber(*value, fmt));
        std::cout << " two " << printable(tevaro::FormatTwoDecimals(text, fmt)) << " position "
                  << tevaro::TextToPosition(text, fmt) << '\n';
    }
}

void printDouble(double x)
{
    const std::int16_t position = tevaro::ToPosition(x);
    std::cout << "double " << bits(x) << " position " << position << " " << printable(tevaro::WriteInteger(position))
              << " floor " << bitsOrNaN(tevaro::FloorWhole(x)) << '\n';
    for (const auto& [name, fmt] : formats()) {
        const std::string written = tevaro::WriteNumber(x, fmt);
        std::cout << "  " << name << " written " << printable(written) << " reads "
                  << readResult(tevaro::ReadNumber(written, fmt)) << '\n';
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\') {
            out += '\\';
        } else if (text[i] == 't') {
            out += '\t';
        } else if (text[i] == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<double> parseBits(const std::string& hex)
{
    if (hex.empty() || hex.size() > 16) return std::nullopt;
    std::uint64_t pattern = 0;
    for (const char c : hex) {
        if (hexDigit(c) < 0) return std::nullopt;
        pattern = pattern * 16 + static_cast<std::uint64_t>(hexDigit(c));
    }
    return fromPattern(pattern);
}

std::optional<double> parseHexFloat(const std::string& text)
{
    if (text.find("0x") == std::string::npos && text.find("0X") == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

bool readFile(const char* path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int runCases(const char* path)
{
    std::string contents;
    if (!readFile(path, contents)) {
        std::cerr << "cannot read " << path << '\n';
        return 2;
    }
    std::istringstream lines(contents);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        std::optional<std::string> text;
        std::optional<double> value;
        if (kind == "text") text = unescape(rest);
        else if (kind == "double") value = parseHexFloat(rest);
        else if (kind == "bits") value = parseBits(rest);
        if (text) printText(*text);
        else if (value) printDouble(*value);
        else {
            std::cerr << path << ':' << lineNumber << ": not a case: " << line << '\n';
            return 2;
        }
    }
    return 0;
}

int runFiles(int count, char** paths)
{
    for (int i = 0; i < count; ++i) {
        std::string contents;
        if (!readFile(paths[i], contents)) {
            std::cerr << "cannot read " << paths[i] << '\n';
            return 2;
        }
        printText(contents);
        unsigned char bytes[sizeof(double)] = {};
        std::copy_n(contents.begin(), std::min(contents.size(), sizeof bytes), bytes);
        double x = 0;
        std::memcpy(&x, bytes, sizeof x);
        printDouble(x);
    }
    return 0;
}

// splitmix64: the same numbers on every machine.
struct Random {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

// Pieces of number texts, glued together at random: digits, both conventions'
// separators, signs, exponents, blanks, a narrow no-break space, runs of zeros
// and nines, and the edges of the range of doubles.
const std::string_view kPieces[] = {"0",
                                    "1",
                                    "2",
                                    "3",
                                    "4",
                                    "5",
                                    "6",
                                    "7",
                                    "8",
                                    "9",
                                    ",",
                                    ".",
                                    ",",
                                    ".",
                                    "e",
                                    "E",
                                    "+",
                                    "-",
                                    " ",
                                    "\t",
                                    "\u202f",
                                    "000000000000000000000",
                                    "999999999999999",
                                    "5",
                                    "05",
                                    "e-3",
                                    "E+2",
                                    "e308",
                                    "e-308",
                                    "e-324",
                                    "1,79769313486232E+308",
                                    "1.7976931348623157e308",
                                    "4,9406564584124654E-324",
                                    "2,225",
                                    "0,005",
                                    "a",
                                    "٣"};

std::string randomText(Random& random)
{
    std::string text;
    const std::size_t pieces = 1 + random.below(12);
    for (std::size_t i = 0; i < pieces; ++i) text += kPieces[random.below(std::size(kPieces))];
    return text;
}

// Doubles of every exponent, and decimal numbers of 15 to 19 significant
// digits, where rounding to 15 digits for writing has to decide ties.
double randomDouble(Random& random)
{
    if (random.below(2) == 0) return fromPattern(random.next());
    const auto digits = std::to_string(100000000000000ULL + random.next() % 9900000000000000000ULL);
    const auto exponent = static_cast<int>(random.below(640)) - 330;
    const auto value = tevaro::ReadNumber(digits + "e" + std::to_string(exponent), NumberFormat::english());
    return value.value_or(0.0);
}

int runRandom(const char* countText, const char* seedText)
{
    const long count = std::strtol(countText, nullptr, 10);
    Random random{std::strtoull(seedText, nullptr, 10)};
    for (long i = 0; i < count; ++i) {
        printText(randomText(random));
        printDouble(randomDouble(random));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "cases" && argc == 3) return runCases(argv[2]);
    if (mode == "files" && argc >= 3) return runFiles(argc - 2, argv + 2);
    if (mode == "random" && argc == 4) return runRandom(argv[2], argv[3]);
    std::cerr << "usage: " << argv[0] << " cases FILE | files FILE... | random COUNT SEED\n";
    return 2;
}
