// Writes the window table's texts and colours as JSON, for the browser test
// to hold the page against the same table that the desktop window is built
// from: the inputs by name with their ranges, every field's tooltip, every
// label's role and owner, tooltip, text colour and whether it is filled with
// the window's colour.
//   window_table_json OUT_JSON

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "form/window_table.h"

namespace {

using namespace tevaro;

std::string quoted(const char* text)
{
    if (!text) return "null";
    std::string out = "\"";
    for (const char* c = text; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}

std::string colour(std::uint32_t rgb)
{
    char text[10];
    std::snprintf(text, sizeof text, "\"#%06x\"", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

const char* boolean(bool value) { return value ? "true" : "false"; }

const char* roleName(LabelRole role)
{
    switch (role) {
    case LabelRole::Symbol: return "symbol";
    case LabelRole::Scale: return "scale";
    case LabelRole::Unit: return "unit";
    case LabelRole::Caption: return "caption";
    case LabelRole::Warning: return "warning";
    case LabelRole::Banner: break;
    }
    return "banner";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_JSON\n", argv[0]);
        return 2;
    }
    std::string json = "{\n  \"windowColor\": " + colour(kWindowColor) + ",\n  \"inputs\": [";
    const char* separator = "\n";
    for (const InputRow& row : inputRows()) {
        const SliderSpan span = sliderSpan(row.quantity);
        json += separator;
        json += "    {\"field\": " + quoted(row.names.field) + ", \"slider\": " + quoted(row.names.slider) +
                ", \"minimum\": " + std::to_string(span.minimum) + ", \"maximum\": " + std::to_string(span.maximum) +
                ", \"start\": " + std::to_string(span.start) + "}";
        separator = ",\n";
    }
    json += "\n  ],\n  \"fields\": [";
    separator = "\n";
    for (const FieldRow& row : fieldRows()) {
        json += separator;
        json += "    {\"name\": " + quoted(row.name) + ", \"input\": " + boolean(row.input.has_value()) +
                ", \"tooltip\": " + quoted(row.tooltip) + "}";
        separator = ",\n";
    }
    json += "\n  ],\n  \"labels\": [";
    separator = "\n";
    for (const LabelRow& row : labelRows()) {
        json += separator;
        json += "    {\"name\": " + quoted(row.name) + ", \"caption\": " + quoted(row.caption) +
                ", \"role\": " + quoted(roleName(row.role)) + ", \"owner\": " + quoted(row.owner) +
                ", \"tooltip\": " + quoted(row.tooltip) + ", \"hidden\": " + boolean(row.hidden) +
                ", \"textColor\": " + colour(row.textColor) + ", \"opaque\": " + boolean(row.opaque) + "}";
        separator = ",\n";
    }
    json += "\n  ]\n}\n";

    std::ofstream out(argv[1], std::ios::binary);
    out << json;
    out.close();
    if (!out) {
        std::fprintf(stderr, "window_table_json: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
