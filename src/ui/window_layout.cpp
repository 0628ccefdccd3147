/*
 * The main window's labels, fields and sliders, as constant tables in twips. Small constexpr
 * helpers fill each kind of row with its fixed sizes, font and alignment. The three accessors hand
 * out the tables as spans, and localizedText turns the stored initial texts, written with a comma,
 * into the locale's form.
 */
#include "ui/window_layout.h"

#include <array>

#include "calc/number_text.h"

namespace tevaro {
namespace {

constexpr const char* kTipDJ = "Max. zulässige Sperrschichttemperatur";
constexpr const char* kTipRJG = "Wärmewiderstand zwischen Sperrschicht und Halbleitergehäuse";
constexpr const char* kTipPV = "Max. Verlustleistung des Halbleiters";
constexpr const char* kTipDU = "Umgebungstemperatur des Halbleiters";
constexpr const char* kTipRGK = "Wärmeübergangswiderstand zwischen Halbleitergehäuse und Kühlkörper";

constexpr const char* kCaptionRK = "Benötigter max. Wärmewiderstand des Kühlkörpers";
constexpr const char* kCaptionTK = "Temperaturerhöhung des Kühlkörpers";
constexpr const char* kCaptionMK = "Maximale Kühlkörpertemperatur";

// The fonts are given by family and point size. The same few combinations are shared by the rows
// below.
constexpr Font kBig{"MS Sans Serif", 13.5};
constexpr Font kBigBold{"MS Sans Serif", 13.5, true};
constexpr Font kSmallBold{"MS Sans Serif", 8.25, true};
constexpr Font kArialBold{"Arial", 8.25, true};
constexpr Font kCaption{"Arial", 6.75};
// The symbol font's letter J shows a theta; we write the Greek letter itself.
constexpr Font kSymbol{"Symbol", 18, true};

// Every scale caption is 375 × 255 twips (25 × 17 pixels) and uses the window font. It is centred
// unless another alignment is given.
constexpr LabelRow scale(const char* name, const char* caption, int left, int top, Align align = Align::Center)
{
    return {name, caption, {left, top, 375, 255}, kWindowFont, align};
}

// Symbol rows are left-aligned. The tooltip may be null, as it is for Label19.
constexpr LabelRow symbol(const char* name, const char* caption, Rect place, Font font, const char* tooltip)
{
    return {name, caption, place, font, Align::Left, tooltip};
}

// Result rows keep LabelRow's defaults: left-aligned, no tooltip, visible, black and transparent.
constexpr LabelRow result(const char* name, const char* caption, Rect place, Font font)
{
    return {name, caption, place, font};
}

// The order is the stacking order, back to front. Label38 comes after the result captions it
// covers, and Label43 is last, on top of everything.
constexpr std::array kLabels{
    // Symbols of the five input rows.
    symbol("Label20", "ϑ", {240, 1080, 375, 495}, kSymbol, kTipDJ),
    symbol("Label19", " j", {480, 1320, 255, 375}, kArialBold, nullptr),
    symbol("Label14", "R", {120, 1680, 375, 375}, kBigBold, kTipRJG),
    symbol("Label18", "thjG", {360, 1800, 375, 255}, kArialBold, kTipRJG),
    symbol("Label12", "P", {240, 2280, 375, 375}, kBigBold, kTipPV),
    symbol("Label17", "V", {480, 2520, 135, 255}, kSmallBold, kTipPV),
    symbol("Label11", "ϑ", {240, 2880, 255, 495}, kSymbol, kTipDU),
    symbol("Label16", "u", {480, 3120, 255, 375}, kSmallBold, kTipDU),
    symbol("Label13", "R", {0, 3480, 615, 375}, kBigBold, kTipRGK),
    symbol("Label15", "thGK", {240, 3600, 495, 255}, kSmallBold, kTipRGK),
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
    result("Label44", kCaptionRK, {0, 4245, 1215, 615}, kCaption),
    result("Label41", "K/W", {2010, 4395, 615, 375}, kBig),
    result("Label45", kCaptionTK, {2730, 4215, 1455, 375}, kCaption),
    result("Label40", "Δϑ", {5010, 4200, 375, 375}, {"Symbol", 15.75}),
    result("Label46", kCaptionMK, {2730, 4680, 1455, 375}, kCaption),
    result("Label39", "o", {5010, 4635, 255, 255}, {"MS Sans Serif", 9.75, true}),
    result("Label42", "C", {5160, 4680, 375, 375}, kBig),
    LabelRow{"Label38",
             "Werte unrealistisch",
             {0, 4200, 5535, 855},
             {"MS Sans Serif", 18},
             Align::Center,
             nullptr,
             true,
             0xFF0000,
             true},
    // Our tagline over the banner.
    result("Label43", "Wärme sicher abführen", {3120, 520, 2415, 255}, {"Arial", 9.75}),
};

// The five inputs share a left edge of 720, a size of 855 × 495 twips, the big bold font and
// centred text. They are editable and take tab indices 0–4.
constexpr FieldRow input(const char* name, int top, const char* text, int tab, const char* access, const char* tip)
{
    return {name, {720, top, 855, 495}, text, kBigBold, Align::Center, true, tab, access, tip};
}

// The results RK, TK and MK are read-only and take tab indices 10–12, after the sliders' 5–9.
// Tabbing therefore goes through the inputs, then the sliders, then the results.
constexpr std::array kFields{
    input("DJ", 1080, "160", 0, "ϑj", kTipDJ),
    input("RJG", 1680, "0,5", 1, "RthjG", kTipRJG),
    input("PV", 2280, "50", 2, "PV", kTipPV),
    input("DU", 2880, "30", 3, "ϑu", kTipDU),
    input("RGK", 3480, "1", 4, "RthGK", kTipRGK),
    FieldRow{"RK", {1200, 4320, 735, 495}, "1,10", kBigBold, Align::Left, false, 10, "RthK max.", kCaptionRK},
    FieldRow{"TK", {4080, 4200, 855, 375}, "55", {"MS Sans Serif", 12}, Align::Center, false, 11, "Δϑ", kCaptionTK},
    FieldRow{
        "MK", {4080, 4680, 855, 375}, "85", {"MS Sans Serif", 12}, Align::Center, false, 12, "ϑK max.", kCaptionMK},
};

// The small step is 1 for every slider; only the large step is given per slider, and HScroll3
// moves by 5.
constexpr SliderRow slider(const char* name, int top, std::int16_t min, std::int16_t max, std::int16_t pos,
                           std::int16_t large, int tab, const char* access, const char* description)
{
    return {name, {1680, top, 3735, 255}, min, max, pos, 1, large, tab, access, description};
}

// The ranges match the scales above them. HScroll2 runs 0–40 under the captions 0–4, so its
// position 5 sits at 0,5, the initial text of RJG.
constexpr std::array kSliders{
    slider("HScroll1", 1320, 80, 160, 160, 1, 5, "ϑj Schieberegler", kTipDJ),
    slider("HScroll2", 1920, 0, 40, 5, 1, 6, "RthjG Schieberegler", kTipRJG),
    slider("HScroll3", 2520, -20, 20, 0, 5, 7, "PV Feinabgleich ±20 W", kTipPV),
    slider("HScroll4", 3120, 0, 80, 30, 1, 8, "ϑu Schieberegler", kTipDU),
    slider("HScroll5", 3720, 0, 40, 10, 1, 9, "RthGK Schieberegler", kTipRGK),
};

}  // namespace

// Each span views a static constexpr array, so it stays valid for the whole program.
std::span<const LabelRow> labelRows() { return kLabels; }
std::span<const FieldRow> fieldRows() { return kFields; }
std::span<const SliderRow> sliderRows() { return kSliders; }

// Every comma is replaced by fmt.decimal and every other byte is copied as it is, so UTF-8 text
// passes through unchanged. For example, "0,5" with a point as the decimal separator becomes
// "0.5". An empty text gives an empty string.
std::string localizedText(const char* storedText, const NumberFormat& fmt)
{
    std::string out;
    for (const char* c = storedText; *c; ++c) {
        if (*c == ',') out += fmt.decimal;
        else out += *c;
    }
    return out;
}

}  // namespace tevaro
