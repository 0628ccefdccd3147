#pragma once
// The page generator's escaper: every text written into the page's HTML goes
// through htmlEscaped (or a template's {{name}}). JSON (the manifest, the font
// list) is written with nlohmann-json.

#include <map>
#include <string>
#include <string_view>

namespace tevaro::web {

// The text as HTML character data or a double-quoted attribute value.
std::string htmlEscaped(std::string_view text);

// An attribute as written into a tag: a space, the name and the escaped value
// in double quotes.
std::string attribute(const char* name, const std::string& value);

// The template with each {{name}} replaced by the name's value, HTML-escaped,
// and each {{{name}}} by its value as it is (markup the generator wrote).
// A name without a value, or a brace left open, throws std::invalid_argument.
std::string filledTemplate(std::string_view text, const std::map<std::string, std::string>& values);

}  // namespace tevaro::web
