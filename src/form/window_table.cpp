#include "form/window_table.h"

namespace tevaro {
namespace {

constexpr const char* kJunctionTemperatureTip = "Max. zulässige Sperrschichttemperatur";
constexpr const char* kJunctionToCaseTip = "Wärmewiderstand zwischen Sperrschicht und Halbleitergehäuse";
constexpr const char* kPowerLossTip = "Max. Verlustleistung des Halbleiters";
constexpr const char* kAmbientTemperatureTip = "Umgebungstemperatur des Halbleiters";
constexpr const char* kCaseToSinkTip = "Wärmeübergangswiderstand zwischen Halbleitergehäuse und Kühlkörper";

constexpr const char* kSinkResistanceCaption = "Benötigter max. Wärmewiderstand des Kühlkörpers";
constexpr const char* kTemperatureRiseCaption = "Temperaturerhöhung des Kühlkörpers";
constexpr const char* kSinkTemperatureCaption = "Maximale Kühlkörpertemperatur";

constexpr Font kBig{"MS Sans Serif", 13.5};
constexpr Font kBigBold{"MS Sans Serif", 13.5, true};
constexpr Font kSmallBold{"MS Sans Serif", 8.25, true};
constexpr Font kArialBold{"Arial", 8.25, true};
constexpr Font kCaption{"Arial", 6.75};
// The symbol font's letter J shows a theta; we write the Greek letter itself.
constexpr Font kSymbol{kSymbolFamily, 18, true};

constexpr LabelRow scale(const char* name, const char* caption, int left, int top, Align align = Align::Center)
{
    return {name, caption, {left, top, 375, 255}, kWindowFont, align};
}

constexpr LabelRow symbol(const char* name, const char* caption, Rect place, Font font, const char* tooltip)
{
    return {name, caption, place, font, Align::Left, tooltip};
}

constexpr LabelRow resultLabel(const char* name, const char* caption, Rect place, Font font)
{
    return {name, caption, place, font};
}

constexpr std::array kLabels{
    // Symbols of the five input rows.
    symbol("Label20", "ϑ", {240, 1080, 375, 495}, kSymbol, kJunctionTemperatureTip),
    symbol("Label19", " j", {480, 1320, 255, 375}, kArialBold, nullptr),
    symbol("Label14", "R", {120, 1680, 375, 375}, kBigBold, kJunctionToCaseTip),
    symbol("Label18", "thjG", {360, 1800, 375, 255}, kArialBold, kJunctionToCaseTip),
    symbol("Label12", "P", {240, 2280, 375, 375}, kBigBold, kPowerLossTip),
    symbol("Label17", "V", {480, 2520, 135, 255}, kSmallBold, kPowerLossTip),
    symbol("Label11", "ϑ", {240, 2880, 255, 495}, kSymbol, kAmbientTemperatureTip),
    symbol("Label16", "u", {480, 3120, 255, 375}, kSmallBold, kAmbientTemperatureTip),
    symbol("Label13", "R", {0, 3480, 615, 375}, kBigBold, kCaseToSinkTip),
    symbol("Label15", "thGK", {240, 3600, 495, 255}, kSmallBold, kCaseToSinkTip),
    // Scales above the sliders.
    scale("Label2", "80", 1920, 1130, Align::Left),
    scale("Label3", "100", 2640, 1130, Align::Left),
    scale("Label4", "120", 3360, 1130, Align::Left),
    scale("Label5", "140", 4200, 1130, Align::Left),
    scale("Label1", "160", 4920, 1130, Align::Left),
    scale("Label9", "0", 1800, 1720),
    scale("Label8", "1", 2640, 1720),
    scale("Label7", "2", 3360, 1720),
    scale("Label6", "3", 4200, 1720),
    scale("Label10", "4", 4920, 1720),
    scale("Label22", "-20", 1800, 2320),
    scale("Label24", "0", 3360, 2320),
    scale("Label21", "+20", 4920, 2320),
    scale("Label30", "0", 1800, 2930),
    scale("Label34", "10", 2160, 2930),
    scale("Label35", "20", 2640, 2930, Align::Left),
    scale("Label31", "30", 2970, 2930),
    scale("Label32", "40", 3360, 2930),
    scale("Label36", "50", 3720, 2930, Align::Right),
    scale("Label33", "60", 4200, 2930),
    scale("Label37", "70", 4560, 2930),
    scale("Label29", "80", 4920, 2930),
    scale("Label25", "0", 1800, 3530),
    scale("Label26", "1", 2600, 3530),
    scale("Label27", "2", 3360, 3530),
    scale("Label28", "3", 4200, 3530),
    scale("Label23", "4", 4920, 3530),
    // The results row; the warning lies in front of its captions.
    resultLabel("Label44", kSinkResistanceCaption, {0, 4245, 1215, 615}, kCaption),
    resultLabel(kResistanceUnitName, "K/W", {2010, 4395, 615, 375}, kBig),
    resultLabel("Label45", kTemperatureRiseCaption, {2730, 4215, 1455, 375}, kCaption),
    resultLabel(kRiseUnitName, "Δϑ", {5010, 4200, 450, 375}, {kSymbolFamily, 15.75}),
    resultLabel("Label46", kSinkTemperatureCaption, {2730, 4680, 1455, 375}, kCaption),
    resultLabel(kDegreeSignName, "o", {5010, 4635, 255, 255}, {"MS Sans Serif", 9.75, true}),
    resultLabel(kCelsiusUnitName, "C", {5160, 4680, 375, 375}, kBig),
    LabelRow{kWarningName,
             "Werte unrealistisch",
             {0, 4200, 5535, 855},
             {"MS Sans Serif", 18},
             Align::Center,
             nullptr,
             true,
             0xFF0000,
             true},
    // Our tagline over the banner.
    resultLabel("Label43", "Wärme sicher abführen", {3120, 520, 2415, 255}, {"Arial", 9.75}),
};

constexpr FieldRow input(Quantity q, int top, int tab, const char* access, const char* tip)
{
    return {namesOf(q).field, {720, top, 855, 495}, q, nullptr, kBigBold, Align::Center, tab, access, tip};
}

constexpr FieldRow result(const char* name, Rect place, const char* text, Font font, Align align, int tab,
                          const char* access, const char* caption)
{
    return {name, place, std::nullopt, text, font, align, tab, access, caption};
}

constexpr Font kResultFont{"MS Sans Serif", 12};

constexpr std::array kFields{
    input(Quantity::JunctionTemperature, 1080, 0, "ϑj", kJunctionTemperatureTip),
    input(Quantity::JunctionToCaseResistance, 1680, 1, "RthjG", kJunctionToCaseTip),
    input(Quantity::PowerLoss, 2280, 2, "PV", kPowerLossTip),
    input(Quantity::AmbientTemperature, 2880, 3, "ϑu", kAmbientTemperatureTip),
    input(Quantity::CaseToSinkResistance, 3480, 4, "RthGK", kCaseToSinkTip),
    // What the calculation gives for the start values, stored so that nothing is computed at start.
    result(kSinkResistanceName, {1200, 4320, 735, 495}, "1,10", kBigBold, Align::Left, 10, "RthK max.",
           kSinkResistanceCaption),
    result(kTemperatureRiseName, {4080, 4200, 855, 375}, "55", kResultFont, Align::Center, 11, "Δϑ",
           kTemperatureRiseCaption),
    result(kSinkTemperatureName, {4080, 4680, 855, 375}, "85", kResultFont, Align::Center, 12, "ϑK max.",
           kSinkTemperatureCaption),
};

constexpr SliderRow slider(Quantity q, int top, std::int16_t large, int tab, const char* access,
                           const char* description)
{
    return {namesOf(q).slider, {1680, top, 3735, 255}, q, 1, large, tab, access, description};
}

constexpr std::array kSliders{
    slider(Quantity::JunctionTemperature, 1320, 1, 5, "ϑj Schieberegler", kJunctionTemperatureTip),
    slider(Quantity::JunctionToCaseResistance, 1920, 1, 6, "RthjG Schieberegler", kJunctionToCaseTip),
    slider(Quantity::PowerLoss, 2520, 5, 7, "PV Feinabgleich ±20 W", kPowerLossTip),
    slider(Quantity::AmbientTemperature, 3120, 1, 8, "ϑu Schieberegler", kAmbientTemperatureTip),
    slider(Quantity::CaseToSinkResistance, 3720, 1, 9, "RthGK Schieberegler", kCaseToSinkTip),
};

}  // namespace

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
