#include "form/window_table.h"

#include <algorithm>
#include <initializer_list>

namespace tevaro {
namespace {

constexpr const char* kJunctionTemperatureTip = "Max. zulässige Sperrschichttemperatur";
constexpr const char* kJunctionToCaseTip = "Wärmewiderstand zwischen Sperrschicht und Halbleitergehäuse";
constexpr const char* kPowerLossTip = "Max. Verlustleistung des Halbleiters";
constexpr const char* kAmbientTemperatureTip = "Umgebungstemperatur des Halbleiters";
constexpr const char* kCaseToSinkTip = "Wärmeübergangswiderstand zwischen Halbleitergehäuse und Kühlkörper";

// The units the values are given in.
constexpr Unit kCelsius{"°C", "Grad Celsius"};
constexpr Unit kKelvinPerWatt{"K/W", "Kelvin pro Watt"};
constexpr Unit kWatt{"W", "Watt"};

constexpr Font kBig{"MS Sans Serif", 13.5};
constexpr Font kBigBold{"MS Sans Serif", 13.5, true};
constexpr Font kSmallBold{"MS Sans Serif", 8.25, true};
constexpr Font kArialBold{"Arial", 8.25, true};
constexpr Font kCaption{"Arial", 6.75};
constexpr Font kResultFont{"MS Sans Serif", 12};
// The symbol font's letter J shows a theta; we write the Greek letter itself.
constexpr Font kSymbol{kSymbolFamily, 18, true};

// The input rows' common places: every field and every slider has the same
// left edge and size; each row sets its tops.
constexpr int kFieldLeft = 720, kFieldWidth = 855, kFieldHeight = 495;
constexpr int kSliderLeft = 1680, kSliderWidth = 3735, kSliderHeight = 255, kSliderBelowField = 240;
constexpr int kScaleWidth = 375, kScaleHeight = 255;

// The scales above the sliders, left to right.
constexpr ScaleMark kJunctionScale[]{{"Label2", 1920, Align::Left},
                                     {"Label3", 2640, Align::Left},
                                     {"Label4", 3360, Align::Left},
                                     {"Label5", 4200, Align::Left},
                                     {"Label1", 4920, Align::Left}};
constexpr ScaleMark kJunctionToCaseScale[]{
    {"Label9", 1800}, {"Label8", 2640}, {"Label7", 3360}, {"Label6", 4200}, {"Label10", 4920}};
constexpr ScaleMark kTrimScale[]{{"Label22", 1800}, {"Label24", 3360}, {"Label21", 4920}};
constexpr ScaleMark kAmbientScale[]{{"Label30", 1800}, {"Label34", 2160}, {"Label35", 2640, Align::Left},
                                    {"Label31", 2970}, {"Label32", 3360}, {"Label36", 3720, Align::Right},
                                    {"Label33", 4200}, {"Label37", 4560}, {"Label29", 4920}};
constexpr ScaleMark kCaseToSinkScale[]{
    {"Label25", 1800}, {"Label26", 2600}, {"Label27", 3360}, {"Label28", 4200}, {"Label23", 4920}};

// One row per operating value, in the operating values' order, which is also
// the order of the Tab stops and of the keyboard ring.
constexpr std::array kInputs{
    InputRow{.quantity = Quantity::JunctionTemperature,
             .names = {"DJ", "HScroll1"},
             .unit = kCelsius,
             .tooltip = kJunctionTemperatureTip,
             .words = "Sperrschichttemperatur",
             .symbolText = "ϑj",
             .sliderKind = "Schieberegler",
             .symbol = {{{"Label20", "ϑ", {240, 1080, 375, 495}, kSymbol, true},
                         {"Label19", " j", {480, 1320, 255, 375}, kArialBold, false}}},
             .fieldTop = 1080,
             .scaleTop = 1130,
             .largeStep = 1,
             .scaleStep = 20,
             .scale = kJunctionScale},
    InputRow{.quantity = Quantity::JunctionToCaseResistance,
             .names = {"RJG", "HScroll2"},
             .unit = kKelvinPerWatt,
             .tooltip = kJunctionToCaseTip,
             .words = "Wärmewiderstand Sperrschicht–Gehäuse",
             .symbolText = "RthjG",
             .sliderKind = "Schieberegler",
             .symbol = {{{"Label14", "R", {120, 1680, 375, 375}, kBigBold, true},
                         {"Label18", "thjG", {360, 1800, 375, 255}, kArialBold, true}}},
             .fieldTop = 1680,
             .scaleTop = 1720,
             .largeStep = 1,
             .scaleStep = 1,
             .scale = kJunctionToCaseScale},
    InputRow{.quantity = Quantity::PowerLoss,
             .names = {"PV", "HScroll3"},
             .unit = kWatt,
             .tooltip = kPowerLossTip,
             .words = "Verlustleistung",
             .symbolText = "PV",
             .sliderKind = "Feinabgleich um bis zu 20 Watt",
             .symbol = {{{"Label12", "P", {240, 2280, 375, 375}, kBigBold, true},
                         {"Label17", "V", {480, 2520, 135, 255}, kSmallBold, true}}},
             .fieldTop = 2280,
             .scaleTop = 2320,
             .largeStep = 5,
             .scaleStep = 20,
             .scale = kTrimScale},
    InputRow{.quantity = Quantity::AmbientTemperature,
             .names = {"DU", "HScroll4"},
             .unit = kCelsius,
             .tooltip = kAmbientTemperatureTip,
             .words = "Umgebungstemperatur",
             .symbolText = "ϑu",
             .sliderKind = "Schieberegler",
             .symbol = {{{"Label11", "ϑ", {240, 2880, 255, 495}, kSymbol, true},
                         {"Label16", "u", {480, 3120, 255, 375}, kSmallBold, true}}},
             .fieldTop = 2880,
             .scaleTop = 2930,
             .largeStep = 1,
             .scaleStep = 10,
             .scale = kAmbientScale},
    InputRow{.quantity = Quantity::CaseToSinkResistance,
             .names = {"RGK", "HScroll5"},
             .unit = kKelvinPerWatt,
             .tooltip = kCaseToSinkTip,
             .words = "Wärmewiderstand Gehäuse–Kühlkörper",
             .symbolText = "RthGK",
             .sliderKind = "Schieberegler",
             .symbol = {{{"Label13", "R", {0, 3480, 615, 375}, kBigBold, true},
                         {"Label15", "thGK", {240, 3600, 495, 255}, kSmallBold, true}}},
             .fieldTop = 3480,
             .scaleTop = 3530,
             .largeStep = 1,
             .scaleStep = 1,
             .scale = kCaseToSinkScale},
};

// The results row, left to right and top to bottom. The stored texts are
// what the calculation gives for the start values, so that nothing is
// computed at start.
constexpr std::array kResults{
    ResultRow{.name = "RK",
              .place = {1200, 4320, 735, 495},
              .result = Result::Resistance,
              .storedText = "1,10",
              .font = kBigBold,
              .align = Align::Left,
              .words = "Wärmewiderstand des Kühlkörpers höchstens",
              .symbolText = "RthK",
              .unit = kKelvinPerWatt,
              .caption = {"Label44", "Benötigter max. Wärmewiderstand des Kühlkörpers", {0, 4245, 1215, 615}, kCaption},
              .units = {{{"Label41", kKelvinPerWatt.sign, {2010, 4395, 615, 375}, kBig}, {}}}},
    ResultRow{.name = "TK",
              .place = {4080, 4200, 855, 375},
              .result = Result::TemperatureRise,
              .storedText = "55",
              .font = kResultFont,
              .align = Align::Center,
              .words = "Temperaturerhöhung",
              .symbolText = "Δϑ",
              .unit = kCelsius,
              .caption = {"Label45", "Temperaturerhöhung des Kühlkörpers", {2730, 4215, 1455, 375}, kCaption},
              .units = {{{"Label40", "Δϑ", {5010, 4200, 450, 375}, {kSymbolFamily, 15.75}}, {}}}},
    ResultRow{.name = "MK",
              .place = {4080, 4680, 855, 375},
              .result = Result::MaximumTemperature,
              .storedText = "85",
              .font = kResultFont,
              .align = Align::Center,
              .words = "Kühlkörpertemperatur höchstens",
              .symbolText = "ϑK",
              .unit = kCelsius,
              .caption = {"Label46", "Maximale Kühlkörpertemperatur", {2730, 4680, 1455, 375}, kCaption},
              .units = {{{"Label39", "o", {5010, 4635, 255, 255}, {"MS Sans Serif", 9.75, true}},
                         {"Label42", "C", {5160, 4680, 375, 375}, kBig}}}},
};

// The warning lies in front of the results' captions; the tagline over the banner.
constexpr LabelRow kWarning{kWarningName,
                            "Werte unrealistisch",
                            {0, 4200, 5535, 855},
                            {"MS Sans Serif", 18},
                            Align::Center,
                            nullptr,
                            true,
                            0xFF0000,
                            true,
                            LabelRole::Warning};
constexpr LabelRow kTagline{"Label43",
                            "Wärme sicher abführen",
                            {3120, 520, 2415, 255},
                            {"Arial", 9.75},
                            Align::Left,
                            nullptr,
                            false,
                            kEnabledColours.text,
                            false,
                            LabelRole::Banner};

// --- checks of the rows --------------------------------------------------

// Whether row i of a table is the thing numbered i (a quantity, a result).
template <typename Rows, typename Key>
constexpr bool rowsInOrder(const Rows& rows, Key key)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (indexOf(key(rows[i])) != i) return false;
    return true;
}

static_assert(kInputs.size() == kQuantityCount, "one input row per operating value");
static_assert(rowsInOrder(kInputs, [](const InputRow& row) { return row.quantity; }), "input row i is quantity i");

constexpr bool complete(const Unit& unit) { return unit.sign && unit.words; }

constexpr bool complete(const InputRow& row)
{
    const auto partComplete = [](const SymbolPart& part) { return part.name && part.caption && part.font.family; };
    return row.names.field && row.names.slider && complete(row.unit) && row.tooltip && row.words && row.symbolText &&
           row.sliderKind && partComplete(row.symbol[0]) && partComplete(row.symbol[1]) && row.largeStep > 0 &&
           row.scaleStep > 0 && !row.scale.empty();
}
constexpr bool complete(const ResultRow& row)
{
    return row.name && row.storedText && row.words && row.symbolText && complete(row.unit) && row.caption.name &&
           row.caption.caption && row.units[0].name && row.units[0].caption &&
           (!row.units[1].name || row.units[1].caption);
}
static_assert(std::all_of(kInputs.begin(), kInputs.end(), [](const InputRow& row) { return complete(row); }),
              "every input row has all of its facts");
static_assert(std::all_of(kResults.begin(), kResults.end(), [](const ResultRow& row) { return complete(row); }),
              "every result row has all of its facts");
static_assert(kResults.size() == kResultCount, "one result row per result the calculation gives");
static_assert(rowsInOrder(kResults, [](const ResultRow& row) { return row.result; }), "result row j shows result j");

// A scale has a number for every step from one end of the travel to the other.
constexpr bool scaleFitsRange(const InputRow& row)
{
    const auto [from, to] = operatingValue(row.quantity).scaleEnds();
    const double steps = (to - from) / row.scaleStep;
    return steps == static_cast<int>(steps) && row.scale.size() == static_cast<std::size_t>(steps) + 1 &&
           std::is_sorted(row.scale.begin(), row.scale.end(),
                          [](const ScaleMark& a, const ScaleMark& b) { return a.left < b.left; });
}
static_assert(std::all_of(kInputs.begin(), kInputs.end(), [](const InputRow& row) { return scaleFitsRange(row); }),
              "each scale has one number per step of its value's range, left to right");

// --- the rows, laid out as controls -------------------------------------

constexpr std::size_t kScaleMarkCount = [] {
    std::size_t count = 0;
    for (const InputRow& row : kInputs) count += row.scale.size();
    return count;
}();

// The power's slider is a trim: its scale tells the watts it adds or takes away.
constexpr bool isTrim(Quantity q) { return !operatingValue(q).isSliderBacked(); }

// Every scale's numbers, in the order of the rows and of their marks.
constexpr auto kScaleCaptions = [] {
    std::array<ScaleCaption, kScaleMarkCount> captions{};
    std::size_t at = 0;
    for (const InputRow& row : kInputs) {
        const auto [from, to] = operatingValue(row.quantity).scaleEnds();
        for (std::size_t k = 0; k < row.scale.size(); ++k)
            captions[at++] = scaleCaption(from + static_cast<double>(k) * row.scaleStep, isTrim(row.quantity));
    }
    return captions;
}();

constexpr std::size_t unitLabelCount(const ResultRow& row) { return row.units[1].name ? 2 : 1; }
constexpr std::size_t kLabelCount = [] {
    std::size_t count = 2 * kInputs.size() + kScaleMarkCount + 2;  // symbols, scales, warning, tagline
    for (const ResultRow& row : kResults) count += 1 + unitLabelCount(row);
    return count;
}();

constexpr LabelRow resultLabel(const LabelPart& part, LabelRole role, const char* owner)
{
    return {part.name, part.caption,         part.place, part.font, Align::Left, nullptr,
            false,     kEnabledColours.text, false,      role,      owner};
}

// In the order in which they are stacked, the first at the back: the
// symbols, the scales, the results row with the warning in front of its
// captions, and the tagline.
constexpr auto kLabels = [] {
    std::array<LabelRow, kLabelCount> labels{};
    std::size_t at = 0;
    for (const InputRow& row : kInputs)
        for (const SymbolPart& part : row.symbol)
            labels[at++] = {part.name,      part.caption,
                            part.place,     part.font,
                            Align::Left,    part.showsTooltip ? row.tooltip : nullptr,
                            false,          kEnabledColours.text,
                            false,          LabelRole::Symbol,
                            row.names.field};
    std::size_t mark = 0;
    for (const InputRow& row : kInputs)
        for (const ScaleMark& scale : row.scale)
            labels[at++] = {scale.name,
                            kScaleCaptions[mark++].text,
                            {scale.left, row.scaleTop, kScaleWidth, kScaleHeight},
                            kWindowFont,
                            scale.align,
                            nullptr,
                            false,
                            kEnabledColours.text,
                            false,
                            LabelRole::Scale,
                            row.names.slider};
    for (const ResultRow& row : kResults) {
        labels[at++] = resultLabel(row.caption, LabelRole::Caption, row.name);
        for (std::size_t u = 0; u < unitLabelCount(row); ++u)
            labels[at++] = resultLabel(row.units[u], LabelRole::Unit, row.name);
    }
    labels[at++] = kWarning;
    labels[at++] = kTagline;
    return labels;
}();

// The controls' accessible names, joined from the rows' words and symbols.
struct SpokenName {
    char text[128]{};
};
constexpr SpokenName joined(std::initializer_list<const char*> parts)
{
    SpokenName name;
    std::size_t at = 0;
    const auto put = [&](char c) {
        if (at + 1 >= sizeof name.text) throw "an accessible name longer than its room";
        name.text[at++] = c;
    };
    for (const char* part : parts) {
        if (at) put(' ');
        for (const char* c = part; *c; ++c) put(*c);
    }
    return name;
}

// The inputs' fields, then the results' fields; then the sliders.
constexpr auto kFieldNames = [] {
    std::array<SpokenName, kInputs.size() + kResults.size()> names{};
    std::size_t at = 0;
    for (const InputRow& row : kInputs) names[at++] = joined({row.words, row.symbolText});
    for (const ResultRow& row : kResults) names[at++] = joined({row.words, row.symbolText});
    return names;
}();
constexpr auto kSliderNames = [] {
    std::array<SpokenName, kInputs.size()> names{};
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        names[i] = joined({kInputs[i].words, kInputs[i].symbolText, kInputs[i].sliderKind});
    return names;
}();

// The Tab order: the input fields, then the sliders, then the results, each
// in its table's order; only the input fields are Tab stops.
constexpr int fieldTabIndex(std::size_t input) { return static_cast<int>(input); }
constexpr int sliderTabIndex(std::size_t input) { return static_cast<int>(kInputs.size() + input); }
constexpr int resultTabIndex(std::size_t result) { return static_cast<int>(2 * kInputs.size() + result); }

constexpr auto kFields = [] {
    std::array<FieldRow, kInputs.size() + kResults.size()> fields{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputRow& row = kInputs[i];
        fields[at++] = {row.names.field,  {kFieldLeft, row.fieldTop, kFieldWidth, kFieldHeight},
                        row.quantity,     nullptr,
                        kBigBold,         Align::Center,
                        fieldTabIndex(i), kFieldNames[i].text,
                        row.tooltip};
    }
    for (std::size_t j = 0; j < kResults.size(); ++j) {
        const ResultRow& row = kResults[j];
        fields[at++] = {row.name,           row.place, std::nullopt,      row.storedText,
                        row.font,           row.align, resultTabIndex(j), kFieldNames[kInputs.size() + j].text,
                        row.caption.caption};
    }
    return fields;
}();

constexpr auto kSliders = [] {
    std::array<SliderRow, kInputs.size()> sliders{};
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputRow& row = kInputs[i];
        sliders[i] = {
            row.names.slider,     {kSliderLeft, row.fieldTop + kSliderBelowField, kSliderWidth, kSliderHeight},
            row.quantity,         1,
            row.largeStep,        sliderTabIndex(i),
            kSliderNames[i].text, row.tooltip};
    }
    return sliders;
}();

// --- checks of the window as laid out -----------------------------------

// Every control has a name of its own: the front-ends find controls by it.
constexpr bool namesDistinct()
{
    std::array<std::string_view, kLabels.size() + kFields.size() + kSliders.size()> names{};
    std::size_t at = 0;
    for (const LabelRow& row : kLabels) names[at++] = row.name;
    for (const FieldRow& row : kFields) names[at++] = row.name;
    for (const SliderRow& row : kSliders) names[at++] = row.name;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t k = i + 1; k < names.size(); ++k)
            if (names[i] == names[k]) return false;
    return true;
}
static_assert(namesDistinct(), "no two controls of the window share a name");

// The window's parts: each input's row (its symbol, field, slider and
// scale), the results row (with the warning over it) and the banner.
inline constexpr std::size_t kResultsPart = kInputs.size();
inline constexpr std::size_t kBannerPart = kInputs.size() + 1;
inline constexpr std::size_t kPartCount = kInputs.size() + 2;
inline constexpr std::size_t kNoPart = kPartCount;

// The input whose field or slider has this name, or the results part for a
// result's field; kNoPart for any other name.
constexpr std::size_t partOwning(std::string_view name)
{
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        if (name == kInputs[i].names.field || name == kInputs[i].names.slider) return i;
    for (const ResultRow& row : kResults)
        if (name == row.name) return kResultsPart;
    return kNoPart;
}

// Which part a label belongs to: a symbol or a scale number to its input's
// row, a caption or a unit to the results, as its owner says.
constexpr std::size_t partOf(const LabelRow& label)
{
    switch (label.role) {
    case LabelRole::Banner: return label.owner ? kNoPart : kBannerPart;
    case LabelRole::Warning: return label.owner ? kNoPart : kResultsPart;
    case LabelRole::Symbol:
    case LabelRole::Scale: {
        const std::size_t part = label.owner ? partOwning(label.owner) : kNoPart;
        return part < kInputs.size() ? part : kNoPart;
    }
    case LabelRole::Caption:
    case LabelRole::Unit: return label.owner && partOwning(label.owner) == kResultsPart ? kResultsPart : kNoPart;
    }
    return kNoPart;
}
static_assert(std::none_of(kLabels.begin(), kLabels.end(), [](const LabelRow& row) { return partOf(row) == kNoPart; }),
              "every label belongs to a control of its role: a symbol to its field, a scale number to its slider, "
              "a caption or a unit to its result");

constexpr bool inside(const Rect& r, const Rect& area)
{
    return r.width > 0 && r.height > 0 && r.left >= area.left && r.top >= area.top &&
           r.left + r.width <= area.left + area.width && r.top + r.height <= area.top + area.height;
}
constexpr Rect unite(const Rect& a, const Rect& b)
{
    if (a.width == 0) return b;
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}
// Whether two boxes share more than an edge a pixel wide: the subscript of
// ϑj reaches a pixel into the row below with its box, not with its glyph.
constexpr bool overlap(const Rect& a, const Rect& b)
{
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > kTwipsPerPixel && height > kTwipsPerPixel;
}

// The box each part of the window takes, around all of its controls.
constexpr auto kPartBoxes = [] {
    std::array<Rect, kPartCount> boxes{};
    const auto add = [&](std::size_t part, const Rect& place) { boxes[part] = unite(boxes[part], place); };
    add(kBannerPart, kBanner);
    for (const LabelRow& row : kLabels) add(partOf(row), row.place);
    for (const FieldRow& row : kFields) add(row.input ? indexOf(*row.input) : kResultsPart, row.place);
    for (const SliderRow& row : kSliders) add(indexOf(row.quantity), row.place);
    return boxes;
}();

// Every control lies inside the window, and no part of it lies over
// another: a row added without room for it does not compile.
constexpr bool laidOutApart()
{
    const auto within = [](const auto& rows) {
        return std::all_of(rows.begin(), rows.end(), [](const auto& row) { return inside(row.place, kClientArea); });
    };
    if (!within(kLabels) || !within(kFields) || !within(kSliders)) return false;
    for (std::size_t i = 0; i < kPartBoxes.size(); ++i)
        for (std::size_t k = i + 1; k < kPartBoxes.size(); ++k)
            if (overlap(kPartBoxes[i], kPartBoxes[k])) return false;
    return true;
}
static_assert(laidOutApart(), "every control inside the window; no input row, the results and the banner over another");

}  // namespace

const LabelRow& warningLabel() { return kWarning; }

std::span<const InputRow> inputRows() { return kInputs; }
std::span<const ResultRow> resultRows() { return kResults; }
const InputRow& inputRow(Quantity q) { return kInputs[indexOf(q)]; }
const InputNames& namesOf(Quantity q) { return inputRow(q).names; }
const Unit& unitOf(Quantity q) { return inputRow(q).unit; }

std::span<const LabelRow> labelRows() { return kLabels; }
std::span<const FieldRow> fieldRows() { return kFields; }
std::span<const SliderRow> sliderRows() { return kSliders; }

std::string initialText(const FieldRow& row, const NumberFormat& fmt)
{
    if (row.input) return WriteNumber(startValue(*row.input), fmt);
    std::string out;
    for (const char* c = row.storedText; *c; ++c) {
        if (*c == ',') out += fmt.decimal;
        else out += *c;
    }
    return out;
}

}  // namespace tevaro
