/*
 * Writes CSS text: a selector's rule of custom properties, and a pixel length with at most two
 * decimals.
 */
#include "web/css_values.h"

#include <cstdio>

namespace tevaro::web {

std::string customProperties(std::string_view selector, const CssValues& values)
{
    std::string css = std::string(selector) + "{";
    for (const auto& [name, value] : values)
        css.append(css.back() == '{' ? "--" : ";--").append(name).append(":").append(value);
    return css + "}\n";
}

std::string cssPx(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", pixels);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out + "px";
}

}  // namespace tevaro::web
