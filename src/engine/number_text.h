#pragma once
// Reading and writing the number texts shown in the window's fields.
// Plain standard C++: no toolkit type and no dependence on the process's C locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevaro {

// The user's number conventions. Both separators are UTF-8 texts, since some
// locales group digits with a non-ASCII space.
struct NumberFormat {
    std::string decimal = ",";
    std::string group = ".";

    static NumberFormat german() { return {",", "."}; }
    static NumberFormat english() { return {".", ","}; }
};

// The value of a number text: optional blanks around it, an optional sign,
// digits with the decimal separator (digits may be missing on one side of it),
// group separators among the integer digits (ignored) and an optional exponent.
// No value for any other text, nor for one whose value is not a finite double.
std::optional<double> ReadNumber(std::string_view text, const NumberFormat& fmt);

// True exactly when ReadNumber accepts the whole text.
bool IsNumber(std::string_view text, const NumberFormat& fmt);

// The value rounded to 15 significant digits; fixed notation for decimal
// exponents -4 to 14, exponent notation ("1E-05", "1E+15") otherwise.
// Not-finite values are written "NaN", "∞" or "-∞", which read as no number.
std::string WriteNumber(double value, const NumberFormat& fmt);

std::string WriteInteger(std::int16_t value);

// Nearest whole number, halves to the even neighbour, saturated to 16 bits.
std::int16_t ToPosition(double value);

// ToPosition(ReadNumber(text)); a text with no value gives 0.
std::int16_t TextToPosition(std::string_view text, const NumberFormat& fmt);

double FloorWhole(double value);

// A number text written in fixed notation with exactly two decimals, rounded
// on its decimal digits with halves away from zero ("2,225" -> "2,23").
// A text that is no number, or one too large to spell out, is returned unchanged.
std::string FormatTwoDecimals(std::string_view text, const NumberFormat& fmt);

}  // namespace tevaro
