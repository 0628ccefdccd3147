#pragma once
// Every control of the main window with its name, place, font, captions,
// tooltips and accessible texts, as data. The Qt window, the plain model and
// the browser page are all built from these tables. Places are in twips
// (15 twips to a pixel). Ranges and start values of the inputs are the
// operating values' own (engine/operating_values.h).

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/operating_values.h"

namespace tevaro {

enum class Align : std::uint8_t { Left, Center, Right };

struct Rect {
    int left, top, width, height;
};

struct Font {
    const char* family;  // the classic family; standInFamily() names the free font drawn for it
    double points;
    bool bold = false;
};

inline constexpr int kTwipsPerPixel = 15;
constexpr int toPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr Rect toPixels(const Rect& twips)
{
    return {toPixels(twips.left), toPixels(twips.top), toPixels(twips.width), toPixels(twips.height)};
}

// A font's size in pixels: its points at 96 dots per inch, so that the
// window's fixed places hold whatever the screen's resolution.
inline int pixelSize(const Font& font) { return static_cast<int>(std::lround(font.points * 96 / 72)); }

// The classic families are drawn with free fonts of the same build: Liberation
// Sans for the sans-serif ones, and for the symbol font's Greek letters
// (ϑ, Δϑ) DejaVu Sans, which has them.
inline constexpr const char* kSymbolFamily = "Symbol";
inline constexpr const char* kSansStandIn = "Liberation Sans";
inline constexpr const char* kSymbolStandIn = "DejaVu Sans";
constexpr bool isSymbolFont(const Font& font) { return std::string_view(font.family) == kSymbolFamily; }
constexpr const char* standInFamily(const Font& font) { return isSymbolFont(font) ? kSymbolStandIn : kSansStandIn; }
inline constexpr Rect kClientArea{0, 0, 5550, 5085};
inline constexpr Rect kBanner{0, 0, 5550, 855};
// The window's colours (0xRRGGBB). Every colour its widgets draw with comes
// from here; none is taken from the desktop's theme, light or dark.
inline constexpr std::uint32_t kWindowColor = 0xC0C0C0;  // the window's face
inline constexpr std::uint32_t kInputColor = 0xE0E0E0;   // the input fields' background
// The other colours of the widgets, once as they are used and once disabled.
struct WidgetColours {
    std::uint32_t text;  // captions, field texts
    std::uint32_t fieldBackground, alternateFieldBackground, placeholderText;
    std::uint32_t face;  // the scroll bars' arrows and thumb
    std::uint32_t bevelLight, bevelMidlight, bevelMid, bevelDark, bevelShadow;
    std::uint32_t highlight, highlightedText;  // selected text
    std::uint32_t brightText;
    std::uint32_t toolTipBackground, toolTipText;
    std::uint32_t link, visitedLink;
};
inline constexpr WidgetColours kEnabledColours{0x000000, 0xFFFFFF, 0xF7F7F7, 0x808080, 0xEFEFEF, 0xFFFFFF,
                                               0xCACACA, 0xB8B8B8, 0x9F9F9F, 0x767676, 0x308CC6, 0xFFFFFF,
                                               0xFFFFFF, 0xFFFFDC, 0x000000, 0x0000FF, 0xFF00FF};
inline constexpr WidgetColours kDisabledColours{0xBEBEBE, 0xEFEFEF, 0xF7F7F7, 0x808080, 0xEFEFEF, 0xFFFFFF,
                                                0xCACACA, 0xB8B8B8, 0xBEBEBE, 0xB1B1B1, 0x919191, 0xFFFFFF,
                                                0xFFFFFF, 0xFFFFDC, 0x000000, 0x0000FF, 0xFF00FF};
inline constexpr Font kWindowFont{"MS Sans Serif", 8.25};
inline constexpr const char* kWindowTitle = "Tevaro";

// The window's own names for its controls: the widgets' object names, by
// which the window and its tests find a control.
struct InputNames {
    const char* field;
    const char* slider;  // the power's is its trim slider
};
inline constexpr std::array<InputNames, kQuantityCount> kInputNames{{
    {"DJ", "HScroll1"},   // junction temperature
    {"RJG", "HScroll2"},  // junction-to-case resistance
    {"PV", "HScroll3"},   // power loss and its trim
    {"DU", "HScroll4"},   // ambient temperature
    {"RGK", "HScroll5"},  // case-to-heat-sink resistance
}};
constexpr const InputNames& namesOf(Quantity q) { return kInputNames[indexOf(q)]; }

// The units the values are given in, as a screen reader is told them.
inline constexpr const char* kCelsius = "°C";
inline constexpr const char* kKelvinPerWatt = "K/W";
inline constexpr const char* kWatt = "W";
inline constexpr std::array<const char*, kQuantityCount> kInputUnits{kCelsius, kKelvinPerWatt, kWatt, kCelsius,
                                                                     kKelvinPerWatt};
constexpr const char* unitOf(Quantity q) { return kInputUnits[indexOf(q)]; }

inline constexpr const char* kSinkResistanceName = "RK";
inline constexpr const char* kTemperatureRiseName = "TK";
inline constexpr const char* kSinkTemperatureName = "MK";
inline constexpr const char* kWarningName = "Label38";         // "Werte unrealistisch"
inline constexpr const char* kCelsiusUnitName = "Label42";     // "C"
inline constexpr const char* kResistanceUnitName = "Label41";  // "K/W"
inline constexpr const char* kRiseUnitName = "Label40";        // "Δϑ"
inline constexpr const char* kDegreeSignName = "Label39";      // "o", before the "C"
// The unit labels beside the results, in the order in which they are shown
// and hidden after the three result fields.
inline constexpr std::array<const char*, 4> kResultUnitNames{kCelsiusUnitName, kResistanceUnitName, kRiseUnitName,
                                                             kDegreeSignName};

struct FieldRow {
    const char* name;
    Rect place;
    std::optional<Quantity> input;  // an input field; otherwise a read-only result
    const char* storedText;         // a result's initial text, written with a decimal comma
    Font font;
    Align align;
    int tabIndex;
    const char* accessibleName;
    const char* tooltip;  // for results: the accessible description only
};

struct SliderRow {
    const char* name;
    Rect place;
    Quantity quantity;
    std::int16_t smallStep, largeStep;
    int tabIndex;
    const char* accessibleName;
    const char* description;
};

struct LabelRow {
    const char* name;
    const char* caption;
    Rect place;
    Font font = kWindowFont;
    Align align = Align::Left;
    const char* tooltip = nullptr;
    bool hidden = false;
    std::uint32_t textColor = kEnabledColours.text;
    bool opaque = false;  // filled with the window colour
};

// In the order in which they are stacked, the first at the back.
std::span<const LabelRow> labelRows();
std::span<const FieldRow> fieldRows();
std::span<const SliderRow> sliderRows();

// Whether a label is part of a slider's scale: it stands above the slider,
// within its length, and begins less than two of its own heights above the
// slider's top edge.
constexpr bool isScaleOf(const LabelRow& label, const SliderRow& slider)
{
    const Rect& l = label.place;
    const Rect& s = slider.place;
    const int middle = l.left + l.width / 2;
    return middle >= s.left && middle <= s.left + s.width && l.top < s.top && l.top + 2 * l.height > s.top;
}

// The text a field opens with: an input's start value, or a result's stored
// text, written with the locale's decimal separator.
std::string initialText(const FieldRow& row, const NumberFormat& fmt);

}  // namespace tevaro
