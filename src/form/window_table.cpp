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
              .storedText = "1,10",
              .shown = &HeatSink::resistance,
              .font = kBigBold,
              .align = Align::Left,
              .words = "Wärmewiderstand des Kühlkörpers höchstens",
              .symbolText = "RthK",
              .unit = kKelvinPerWatt,
              .caption = {"Label44", "Benötigter max. Wärmewiderstand des Kühlkörpers", {0, 4245, 1215, 615}, kCaption},
              .units = {{{"Label41", kKelvinPerWatt.sign, {2010, 4395, 615, 375}, kBig}, {}}}},
    ResultRow{.name = "TK",
              .place = {4080, 4200, 855, 375},
              .storedText = "55",
              .shown = &HeatSink::temperatureRise,
              .font = kResultFont,
              .align = Align::Center,
              .words = "Temperaturerhöhung",
              .symbolText = "Δϑ",
              .unit = kCelsius,
              .caption = {"Label45", "Temperaturerhöhung des Kühlkörpers", {2730, 4215, 1455, 375}, kCaption},
              .units = {{{"Label40", "Δϑ", {5010, 4200, 450, 375}, {kSymbolFamily, 15.75}}, {}}}},
    ResultRow{.name = "MK",
              .place = {4080, 4680, 855, 375},
              .storedText = "85",
              .shown = &HeatSink::maximumTemperature,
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

static_assert(kInputs.size() == kQuantityCount, "one input row per operating value");
constexpr bool inputsInOrder()
{
    for (std::size_t i = 0; i < kInputs.size(); ++i)
        if (indexOf(kInputs[i].quantity) != i) return false;
    return true;
}
static_assert(inputsInOrder(), "input row i is quantity i");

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
    return row.name && row.storedText && row.shown && row.words && row.symbolText && complete(row.unit) &&
           row.caption.name && row.caption.caption && row.units[0].name && row.units[0].caption &&
           (!row.units[1].name || row.units[1].caption);
}
static_assert(std::all_of(kInputs.begin(), kInputs.end(), [](const InputRow& row) { return complete(row); }),
              "every input row has all of its facts");
static_assert(std::all_of(kResults.begin(), kResults.end(), [](const ResultRow& row) { return complete(row); }),
              "every result row has all of its facts");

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

// A scale's number as its label shows it: a whole number, with a plus sign
// on a scale that runs from below zero ("-20", "0", "+20").
struct ScaleCaption {
    char text[8]{};
};
constexpr ScaleCaption scaleCaption(double value, bool signedScale)
{
    ScaleCaption caption;
    int n = static_cast<int>(value);
    std::size_t at = 0;
    if (n < 0) caption.text[at++] = '-';
    else if (n > 0 && signedScale) caption.text[at++] = '+';
    if (n < 0) n = -n;
    char digits[6]{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (count) caption.text[at++] = digits[--count];
    return caption;
}

constexpr std::size_t kScaleMarkCount = [] {
    std::size_t count = 0;
    for (const InputRow& row : kInputs) count += row.scale.size();
    return count;
}();

// Every scale's numbers, in the order of the rows and of their marks.
constexpr auto kScaleCaptions = [] {
    std::array<ScaleCaption, kScaleMarkCount> captions{};
    std::size_t at = 0;
    for (const InputRow& row : kInputs) {
        const auto [from, to] = operatingValue(row.quantity).scaleEnds();
        for (std::size_t k = 0; k < row.scale.size(); ++k)
            captions[at++] = scaleCaption(from + static_cast<double>(k) * row.scaleStep, from < 0);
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

}  // namespace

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
