#include "form/window_table.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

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

// The input rows' common places, from each row's top: every field and every
// slider has the same left edge and size.
constexpr Rect kFieldPlace{720, 0, 855, 495};
constexpr Rect kSliderPlace{1680, 240, 3735, 255};
constexpr int kScaleWidth = 375, kScaleHeight = 255;
constexpr int kScaleInset = 120;  // the first and last scale boxes' distance from the slider's ends

// The scales above the sliders, left to right.
constexpr ScaleMark kJunctionScale[]{{.name = "Label2", .align = Align::Left, .nudge = 120},
                                     {.name = "Label3", .align = Align::Left, .nudge = 60},
                                     {.name = "Label4", .align = Align::Left},
                                     {.name = "Label5", .align = Align::Left, .nudge = 60},
                                     {.name = "Label1", .align = Align::Left}};
constexpr ScaleMark kJunctionToCaseScale[]{{.name = "Label9"},
                                           {.name = "Label8", .nudge = 60},
                                           {.name = "Label7"},
                                           {.name = "Label6", .nudge = 60},
                                           {.name = "Label10"}};
constexpr ScaleMark kTrimScale[]{{.name = "Label22"}, {.name = "Label24"}, {.name = "Label21"}};
constexpr ScaleMark kAmbientScale[]{{.name = "Label30"},
                                    {.name = "Label34", .nudge = -30},
                                    {.name = "Label35", .align = Align::Left, .nudge = 60},
                                    {.name = "Label31"},
                                    {.name = "Label32"},
                                    {.name = "Label36", .align = Align::Right, .nudge = -30},
                                    {.name = "Label33", .nudge = 60},
                                    {.name = "Label37", .nudge = 30},
                                    {.name = "Label29"}};
constexpr ScaleMark kCaseToSinkScale[]{{.name = "Label25"},
                                       {.name = "Label26", .nudge = 20},
                                       {.name = "Label27"},
                                       {.name = "Label28", .nudge = 60},
                                       {.name = "Label23"}};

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
             .symbol = {{{"Label20", "ϑ", {240, 0, 375, 495}, kSymbol, true},
                         {"Label19", " j", {480, 240, 255, 375}, kArialBold, false}}},
             .scaleTop = 50,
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
             .symbol = {{{"Label14", "R", {120, 0, 375, 375}, kBigBold, true},
                         {"Label18", "thjG", {360, 120, 375, 255}, kArialBold, true}}},
             .scaleTop = 40,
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
             .symbol = {{{"Label12", "P", {240, 0, 375, 375}, kBigBold, true},
                         {"Label17", "V", {480, 240, 135, 255}, kSmallBold, true}}},
             .scaleTop = 40,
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
             .symbol = {{{"Label11", "ϑ", {240, 0, 255, 495}, kSymbol, true},
                         {"Label16", "u", {480, 240, 255, 375}, kSmallBold, true}}},
             .scaleTop = 50,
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
             .symbol = {{{"Label13", "R", {0, 0, 615, 375}, kBigBold, true},
                         {"Label15", "thGK", {240, 120, 495, 255}, kSmallBold, true}}},
             .scaleTop = 50,
             .largeStep = 1,
             .scaleStep = 1,
             .scale = kCaseToSinkScale},
};

// The results band, left to right and top to bottom. The stored texts are
// what the calculation gives for the start values, so that nothing is
// computed at start.
constexpr std::array kResults{
    ResultRow{.name = "RK",
              .place = {1200, 120, 735, 495},
              .result = Result::Resistance,
              .storedText = "1,10",
              .font = kBigBold,
              .align = Align::Left,
              .words = "Wärmewiderstand des Kühlkörpers höchstens",
              .symbolText = "RthK",
              .unit = kKelvinPerWatt,
              .caption = {"Label44", "Benötigter max. Wärmewiderstand des Kühlkörpers", {0, 45, 1215, 615}, kCaption},
              .units = {{{"Label41", kKelvinPerWatt.sign, {2010, 195, 615, 375}, kBig}, {}}}},
    ResultRow{.name = "TK",
              .place = {4080, 0, 855, 375},
              .result = Result::TemperatureRise,
              .storedText = "55",
              .font = kResultFont,
              .align = Align::Center,
              .words = "Temperaturerhöhung",
              .symbolText = "Δϑ",
              .unit = kCelsius,
              .caption = {"Label45", "Temperaturerhöhung des Kühlkörpers", {2730, 15, 1455, 375}, kCaption},
              .units = {{{"Label40", "Δϑ", {5010, 0, 450, 375}, {kSymbolFamily, 15.75}}, {}}}},
    ResultRow{.name = "MK",
              .place = {4080, 480, 855, 375},
              .result = Result::MaximumTemperature,
              .storedText = "85",
              .font = kResultFont,
              .align = Align::Center,
              .words = "Kühlkörpertemperatur höchstens",
              .symbolText = "ϑK",
              .unit = kCelsius,
              .caption = {"Label46", "Maximale Kühlkörpertemperatur", {2730, 480, 1455, 375}, kCaption},
              .units = {{{"Label39", "o", {5010, 435, 255, 255}, {"MS Sans Serif", 9.75, true}},
                         {"Label42", "C", {5160, 480, 375, 375}, kBig}}}},
};

// The warning covers the results band, in front of the results' captions;
// its place is from the band's top. The tagline lies over the banner.
constexpr LabelRow kWarningRow{.name = kWarningName,
                               .caption = "Werte unrealistisch",
                               .place = {0, 0, 5535, kResultsHeight},
                               .font = {"MS Sans Serif", 18},
                               .align = Align::Center,
                               .hidden = true,
                               .textColor = 0xFF0000,
                               .opaque = true,
                               .role = LabelRole::Warning};
constexpr LabelRow kWarning = [] {
    LabelRow placed = kWarningRow;
    placed.place = movedDown(kWarningRow.place, kResultsTop);
    return placed;
}();
constexpr LabelRow kTagline{.name = "Label43",
                            .caption = "Wärme sicher abführen",
                            .place = {3120, 520, 2415, 255},
                            .font = {"Arial", 9.75},
                            .role = LabelRole::Banner};

// --- what a failed check names ---------------------------------------------

// A control's name, or its spoken name, as a template argument: a check that
// finds a fault instantiates its report with the names at fault, and the
// compiler's message shows them (e.g. "with Named First = Named{"TK"}").
struct Named {
    char text[128]{};
    constexpr Named() = default;
    constexpr explicit Named(std::string_view name)
    {
        for (std::size_t i = 0; i < name.size() && i + 1 < sizeof text; ++i) text[i] = name[i];
    }
    constexpr bool none() const { return text[0] == '\0'; }
};
// Two names at fault, or none.
struct Culprits {
    Named first, second;
};

template <Named First, Named Second>
constexpr bool noControlsOverlap()
{
    static_assert(First.none(), "these two controls lie over each other, and no overlap of theirs is declared "
                                "(the names are this check's template arguments)");
    return true;
}
template <Named First, Named Second>
constexpr bool noPartsOverlap()
{
    static_assert(First.none(), "these two parts of the window (an input's row, named after its field, the results "
                                "band, the banner) lie over each other (their names are this check's template "
                                "arguments)");
    return true;
}
template <Named First, Named Second>
constexpr bool noDeclaredOverlapIsStale()
{
    static_assert(First.none(), "these two controls are declared to lie over each other but do not "
                                "(the names are this check's template arguments)");
    return true;
}
template <Named First, Named Second>
constexpr bool noSpokenNameTwice()
{
    static_assert(First.none(), "two controls would be spoken with the same name "
                                "(the controls' names are this check's template arguments)");
    return true;
}
template <Named Mark, Named Slider>
constexpr bool everyScaleMarkAtItsValue()
{
    static_assert(Mark.none(), "this scale number stands half the way or more to its neighbour's value "
                               "(its name and its slider's are this check's template arguments)");
    return true;
}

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
    return steps == static_cast<int>(steps) && row.scale.size() == static_cast<std::size_t>(steps) + 1;
}
static_assert(std::all_of(kInputs.begin(), kInputs.end(), [](const InputRow& row) { return scaleFitsRange(row); }),
              "each scale has one number per step of its value's range");

// --- the rows, laid out as controls -------------------------------------

// The room the scale's boxes have on their slider: from the first box's left
// edge to the last's.
constexpr int kScaleReach = kSliderPlace.width - 2 * kScaleInset - kScaleWidth;

// Where a scale's k-th number stands: where its value lies on the slider,
// k of the scale's steps from the start of its range, as that share of the
// scale's reach (rounded to the nearest twip), and the mark's nudge.
constexpr int scaleMarkLeft(const InputRow& row, std::size_t k)
{
    const int steps = static_cast<int>(row.scale.size()) - 1;  // one per step of the range (scaleFitsRange)
    const int share = (2 * static_cast<int>(k) * kScaleReach + steps) / (2 * steps);
    return kSliderPlace.left + kScaleInset + share + row.scale[k].nudge;
}

// The first scale number that stands half the way or more to the place of
// its neighbour's value.
constexpr Culprits scaleMarkOffItsValue()
{
    for (const InputRow& row : kInputs) {
        const auto steps = static_cast<int>(row.scale.size()) - 1;
        for (const ScaleMark& mark : row.scale)
            if (steps < 1 || 2 * (mark.nudge < 0 ? -mark.nudge : mark.nudge) * steps >= kScaleReach)
                return {Named(mark.name), Named(row.names.slider)};
    }
    return {};
}
static_assert(everyScaleMarkAtItsValue<scaleMarkOffItsValue().first, scaleMarkOffItsValue().second>());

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
    return {.name = part.name,
            .caption = part.caption,
            .place = movedDown(part.place, kResultsTop),
            .font = part.font,
            .role = role,
            .owner = owner};
}

// In the order in which they are stacked, the first at the back: the
// symbols, the scales, the results band with the warning in front of its
// captions, and the tagline.
constexpr auto kLabels = [] {
    std::array<LabelRow, kLabelCount> labels{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputRow& row = kInputs[i];
        for (const SymbolPart& part : row.symbol)
            labels[at++] = {.name = part.name,
                            .caption = part.caption,
                            .place = movedDown(part.place, inputRowTop(i)),
                            .font = part.font,
                            .tooltip = part.showsTooltip ? row.tooltip : nullptr,
                            .role = LabelRole::Symbol,
                            .owner = row.names.field};
    }
    std::size_t mark = 0;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputRow& row = kInputs[i];
        for (std::size_t k = 0; k < row.scale.size(); ++k)
            labels[at++] = {.name = row.scale[k].name,
                            .caption = kScaleCaptions[mark++].text,
                            .place = {scaleMarkLeft(row, k), inputRowTop(i) + row.scaleTop, kScaleWidth, kScaleHeight},
                            .align = row.scale[k].align,
                            .role = LabelRole::Scale,
                            .owner = row.names.slider};
    }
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

// A screen reader tells controls apart by their spoken names only: no two
// controls have the same. A failure names the two controls.
constexpr Culprits spokenNameGivenTwice()
{
    struct Spoken {
        std::string_view control, name;
    };
    std::array<Spoken, kFieldNames.size() + kSliderNames.size()> spoken{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kInputs.size(); ++i) spoken[at++] = {kInputs[i].names.field, kFieldNames[i].text};
    for (std::size_t j = 0; j < kResults.size(); ++j)
        spoken[at++] = {kResults[j].name, kFieldNames[kInputs.size() + j].text};
    for (std::size_t i = 0; i < kInputs.size(); ++i) spoken[at++] = {kInputs[i].names.slider, kSliderNames[i].text};
    for (std::size_t i = 0; i < spoken.size(); ++i)
        for (std::size_t k = i + 1; k < spoken.size(); ++k)
            if (spoken[i].name == spoken[k].name) return {Named(spoken[i].control), Named(spoken[k].control)};
    return {};
}
static_assert(noSpokenNameTwice<spokenNameGivenTwice().first, spokenNameGivenTwice().second>());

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
        fields[at++] = {.name = row.names.field,
                        .place = movedDown(kFieldPlace, inputRowTop(i)),
                        .input = row.quantity,
                        .storedText = nullptr,
                        .font = kBigBold,
                        .align = Align::Center,
                        .tabIndex = fieldTabIndex(i),
                        .accessibleName = kFieldNames[i].text,
                        .tooltip = row.tooltip};
    }
    for (std::size_t j = 0; j < kResults.size(); ++j) {
        const ResultRow& row = kResults[j];
        fields[at++] = {.name = row.name,
                        .place = movedDown(row.place, kResultsTop),
                        .input = std::nullopt,
                        .storedText = row.storedText,
                        .font = row.font,
                        .align = row.align,
                        .tabIndex = resultTabIndex(j),
                        .accessibleName = kFieldNames[kInputs.size() + j].text,
                        .tooltip = row.caption.caption};
    }
    return fields;
}();

constexpr auto kSliders = [] {
    std::array<SliderRow, kInputs.size()> sliders{};
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const InputRow& row = kInputs[i];
        sliders[i] = {.name = row.names.slider,
                      .place = movedDown(kSliderPlace, inputRowTop(i)),
                      .quantity = row.quantity,
                      .smallStep = 1,
                      .largeStep = row.largeStep,
                      .tabIndex = sliderTabIndex(i),
                      .accessibleName = kSliderNames[i].text,
                      .description = row.tooltip};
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
// scale), the results band (with the warning over it) and the banner.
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
// Whether two boxes share more than an edge a pixel wide: the subscript of
// ϑj reaches a pixel into the row below with its box, not with its glyph.
constexpr bool overlap(const Rect& a, const Rect& b)
{
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > kTwipsPerPixel && height > kTwipsPerPixel;
}

static_assert(std::all_of(kLabels.begin(), kLabels.end(),
                          [](const LabelRow& row) { return inside(row.place, kClientArea); }) &&
                  std::all_of(kFields.begin(), kFields.end(),
                              [](const FieldRow& row) { return inside(row.place, kClientArea); }) &&
                  std::all_of(kSliders.begin(), kSliders.end(),
                              [](const SliderRow& row) { return inside(row.place, kClientArea); }),
              "every control inside the window");

constexpr Rect unite(const Rect& a, const Rect& b)
{
    if (a.width == 0) return b;
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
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

// A part by name: an input's row by its field's, the results band, the banner.
constexpr Named partName(std::size_t part)
{
    if (part < kInputs.size()) return Named(kInputs[part].names.field);
    return Named(part == kResultsPart ? "the results band" : kBannerName);
}

// No part of the window lies over another: a row added without room for it
// does not compile, and the message names the two parts.
constexpr Culprits partsOverEachOther()
{
    for (std::size_t i = 0; i < kPartBoxes.size(); ++i)
        for (std::size_t k = i + 1; k < kPartBoxes.size(); ++k)
            if (overlap(kPartBoxes[i], kPartBoxes[k])) return {partName(i), partName(k)};
    return {};
}
static_assert(noPartsOverlap<partsOverEachOther().first, partsOverEachOther().second>());

// Every control of the window as the overlap check sees it: its name, place
// and part, and for a label its role and owner.
struct PlacedControl {
    std::string_view name;
    Rect place;
    std::size_t part;
    std::optional<LabelRole> role;  // none for a field, a slider or the banner
    std::string_view owner;
};
constexpr auto kPlacedControls = [] {
    std::array<PlacedControl, 1 + kLabels.size() + kFields.size() + kSliders.size()> controls{};
    std::size_t at = 0;
    controls[at++] = {kBannerName, kBanner, kBannerPart, std::nullopt, {}};
    for (const LabelRow& row : kLabels)
        controls[at++] = {row.name, row.place, partOf(row), row.role, row.owner ? row.owner : ""};
    for (const FieldRow& row : kFields)
        controls[at++] = {row.name, row.place, row.input ? indexOf(*row.input) : kResultsPart, std::nullopt, {}};
    for (const SliderRow& row : kSliders)
        controls[at++] = {row.name, row.place, indexOf(row.quantity), std::nullopt, {}};
    return controls;
}();

// The controls that are meant to lie over one another, by name, the front
// one first, beyond those a rule below allows.
struct IntendedOverlap {
    const char* front;
    const char* back;
};
constexpr IntendedOverlap kIntendedOverlaps[]{
    {"Label43", kBannerName},  // the tagline, on the banner
    {"Label35", "Label31"},    // "20", written from its box's left edge, reaches into the box of "30"
    {"Label45", "TK"},         // the captions reach under the fields they name
    {"Label46", "MK"},        {"Label39", "Label42"},  // the degree sign, raised over its "C"
};

constexpr bool declared(std::string_view a, std::string_view b)
{
    return std::any_of(std::begin(kIntendedOverlaps), std::end(kIntendedOverlaps), [&](const IntendedOverlap& o) {
        return (a == o.front && b == o.back) || (a == o.back && b == o.front);
    });
}

// Whether two controls may lie over each other: declared above, or by rule.
// The two parts of one symbol (a subscript's box reaches into its letter's),
// a scale number over the top edge of its own slider, and the warning, which
// covers the whole results band when it shows.
constexpr bool meantToOverlap(const PlacedControl& a, const PlacedControl& b)
{
    const auto rule = [](const PlacedControl& x, const PlacedControl& y) {
        if (x.role == LabelRole::Symbol && y.role == LabelRole::Symbol && x.owner == y.owner) return true;
        if (x.role == LabelRole::Scale && x.owner == y.name) return true;
        return x.role == LabelRole::Warning && y.part == kResultsPart;
    };
    return declared(a.name, b.name) || rule(a, b) || rule(b, a);
}

// The first two controls that lie over each other without being meant to.
constexpr Culprits firstUndeclaredOverlap()
{
    for (std::size_t i = 0; i < kPlacedControls.size(); ++i)
        for (std::size_t k = i + 1; k < kPlacedControls.size(); ++k) {
            const PlacedControl &a = kPlacedControls[i], &b = kPlacedControls[k];
            if (overlap(a.place, b.place) && !meantToOverlap(a, b)) return {Named(a.name), Named(b.name)};
        }
    return {};
}
static_assert(noControlsOverlap<firstUndeclaredOverlap().first, firstUndeclaredOverlap().second>());

// A declared overlap that no longer happens is a stale fact: it would let a
// later one pass unseen.
constexpr Culprits firstStaleDeclaration()
{
    const auto find = [](std::string_view name) {
        return std::find_if(kPlacedControls.begin(), kPlacedControls.end(),
                            [name](const PlacedControl& c) { return c.name == name; });
    };
    for (const IntendedOverlap& o : kIntendedOverlaps) {
        const auto front = find(o.front), back = find(o.back);
        if (front == kPlacedControls.end() || back == kPlacedControls.end() || !overlap(front->place, back->place))
            return {Named(o.front), Named(o.back)};
    }
    return {};
}
static_assert(noDeclaredOverlapIsStale<firstStaleDeclaration().first, firstStaleDeclaration().second>());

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
