/*
 * Escapes text for HTML and fills templates. filledTemplate copies the text between braces and
 * puts in each {{name}}'s value through htmlEscaped and each {{{name}}}'s value as it is.
 * attribute also escapes through htmlEscaped.
 */
#include "web/page/escaping.h"

#include <stdexcept>

namespace tevaro::web {

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string filledTemplate(std::string_view text, const std::map<std::string, std::string>& values)
{
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find("{{", at);
        // With no brace left, open is npos, so substr takes the rest of the text and the loop
        // returns.
        out += text.substr(at, open - at);
        if (open == std::string_view::npos) return out;
        // This is checked before the name is read: {{{x}}} read as {{ would find the name {x.
        const bool markup = text.substr(open, 3) == "{{{";
        const std::string_view closing = markup ? "}}}" : "}}";
        const std::size_t nameStart = open + closing.size();
        const std::size_t close = text.find(closing, nameStart);
        if (close == std::string_view::npos) throw std::invalid_argument("a template brace is left open");
        const std::string name(text.substr(nameStart, close - nameStart));
        const auto value = values.find(name);
        if (value == values.end()) throw std::invalid_argument("the template names " + name + ", which has no value");
        out += markup ? value->second : htmlEscaped(value->second);
        // Scanning resumes past the closing braces, so braces inside a value are never read as a
        // template.
        at = close + closing.size();
    }
}

std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + htmlEscaped(value) + "\"";
}

}  // namespace tevaro::web
