// Writes the window table's texts and colours as JSON, for the browser test
// to hold the page against the same table that the desktop window is built
// from: the inputs by name with their ranges and units, every field's tooltip, every
// label's role and owner, tooltip, text colour and whether it is filled with
// the window's colour, and the palette the page draws with, by the names its
// style sheet gives the colours.
//   window_table_json OUT_JSON

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "form/window_table.h"
#include "web/page/page_markup.h"

namespace {

using namespace tevaro;

// A text of the table, or null where it has none.
nlohmann::ordered_json text(const char* value) { return value ? nlohmann::ordered_json(value) : nullptr; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_JSON\n", argv[0]);
        return 2;
    }
    nlohmann::ordered_json inputs = nlohmann::ordered_json::array();
    for (const InputRow& row : inputRows()) {
        const SliderSpan span = sliderSpan(row.quantity);
        inputs.push_back({{"field", row.names.field},
                          {"slider", row.names.slider},
                          {"minimum", span.minimum},
                          {"maximum", span.maximum},
                          {"start", span.start},
                          {"unit", row.unit.words},
                          {"sign", row.unit.sign}});
    }
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (const FieldRow& row : fieldRows())
        fields.push_back({{"name", row.name},
                          {"input", row.input.has_value()},
                          {"tooltip", text(row.tooltip)},
                          {"opening", initialText(row, NumberFormat::german())}});
    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    for (const LabelRow& row : labelRows())
        labels.push_back({{"name", row.name},
                          {"caption", row.caption},
                          {"role", web::roleName(row.role)},
                          {"owner", text(row.owner)},
                          {"tooltip", text(row.tooltip)},
                          {"hidden", row.hidden},
                          {"textColor", web::cssColor(row.textColor)},
                          {"opaque", row.opaque}});
    nlohmann::ordered_json palette = nlohmann::ordered_json::object();
    for (const auto& [name, colour] : web::paletteValues()) palette[name] = colour;
    const Rect window = toPixels(kClientArea);
    const nlohmann::ordered_json table{{"window", {{"width", window.width}, {"height", window.height}}},
                                       {"windowColor", web::cssColor(kWindowColor)},
                                       {"palette", palette},
                                       {"inputs", inputs},
                                       {"fields", fields},
                                       {"labels", labels}};

    std::ofstream out(argv[1], std::ios::binary);
    out << table.dump(2) << "\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "window_table_json: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
