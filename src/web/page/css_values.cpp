/*
 * Writes custom-property rules and CSS lengths in px or em; both lengths are printed by printf
 * with a fixed number of decimals and trimmed by one helper.
 */
#include "web/page/css_values.h"

#include <cstdio>

namespace tevaro::web {

std::string customProperties(std::string_view selector, const CssValues& values)
{
    std::string css = std::string(selector) + "{";
    // Only the first property follows the opening brace directly. With no values the result is
    // SELECTOR{}.
    for (const auto& [name, value] : values)
        css.append(css.back() == '{' ? "--" : ";--").append(name).append(":").append(value);
    return css + "}\n";
}

namespace {

std::string trimmed(double value, const char* format, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A small negative such as -0.001 prints as -0.00 and trims to -0, which is written as 0.
    if (out == "-0") out = "0";
    return out + unit;
}

}  // namespace

std::string cssPx(double pixels) { return trimmed(pixels, "%.2f", "px"); }

std::string cssEm(double ems) { return trimmed(ems, "%.3f", "em"); }

}  // namespace tevaro::web
