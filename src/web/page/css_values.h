#pragma once
// The values the page generator writes into the style sheet: the fixed rules
// are in page.css and take every place, size, font and colour from custom
// properties; the generator writes only those properties, per element (or
// for the whole page on :root).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tevaro::web {

// Custom properties by name, without the leading "--".
using CssValues = std::vector<std::pair<std::string, std::string>>;

// "SELECTOR{--name:value;...}" and a line break.
std::string customProperties(std::string_view selector, const CssValues& values);

// A length in CSS pixels, with at most two decimals ("12px", "51.25px").
std::string cssPx(double pixels);

// A length in ems, with at most three decimals ("1.25em").
std::string cssEm(double ems);

}  // namespace tevaro::web
