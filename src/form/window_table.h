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

#include "engine/heat_sink.h"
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
constexpr Rect movedDown(const Rect& r, int by) { return {r.left, r.top + by, r.width, r.height}; }

// The window is laid out in bands, top to bottom: the banner; one row per
// operating value, a pitch apart, in the operating values' order; and the
// results, with the warning over them. Each band's controls keep their places
// from the band's own top (the input and result rows below hold them so); the
// band tops and the window's height follow from the bands' order, so that a
// row added is written once and nothing below it moves by hand.
inline constexpr const char* kBannerName = "Banner";
inline constexpr Rect kBanner{0, 0, 5550, 855};
inline constexpr int kSpaceBelowBanner = 225;
inline constexpr int kInputRowsTop = kBanner.top + kBanner.height + kSpaceBelowBanner;
inline constexpr int kInputRowPitch = 600;
constexpr int inputRowTop(std::size_t row) { return kInputRowsTop + static_cast<int>(row) * kInputRowPitch; }
inline constexpr int kSpaceAboveResults = 120;
inline constexpr int kResultsTop = inputRowTop(kQuantityCount) + kSpaceAboveResults;
inline constexpr int kResultsHeight = 855;  // the warning's, which covers the band
inline constexpr int kSpaceBelowResults = 30;
inline constexpr Rect kClientArea{0, 0, 5550, kResultsTop + kResultsHeight + kSpaceBelowResults};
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
inline constexpr WidgetColours kEnabledColours{.text = 0x000000,
                                               .fieldBackground = 0xFFFFFF,
                                               .alternateFieldBackground = 0xF7F7F7,
                                               .placeholderText = 0x808080,
                                               .face = 0xEFEFEF,
                                               .bevelLight = 0xFFFFFF,
                                               .bevelMidlight = 0xCACACA,
                                               .bevelMid = 0xB8B8B8,
                                               .bevelDark = 0x9F9F9F,
                                               .bevelShadow = 0x767676,
                                               .highlight = 0x308CC6,
                                               .highlightedText = 0xFFFFFF,
                                               .brightText = 0xFFFFFF,
                                               .toolTipBackground = 0xFFFFDC,
                                               .toolTipText = 0x000000,
                                               .link = 0x0000FF,
                                               .visitedLink = 0xFF00FF};
inline constexpr WidgetColours kDisabledColours{.text = 0xBEBEBE,
                                                .fieldBackground = 0xEFEFEF,
                                                .alternateFieldBackground = 0xF7F7F7,
                                                .placeholderText = 0x808080,
                                                .face = 0xEFEFEF,
                                                .bevelLight = 0xFFFFFF,
                                                .bevelMidlight = 0xCACACA,
                                                .bevelMid = 0xB8B8B8,
                                                .bevelDark = 0xBEBEBE,
                                                .bevelShadow = 0xB1B1B1,
                                                .highlight = 0x919191,
                                                .highlightedText = 0xFFFFFF,
                                                .brightText = 0xFFFFFF,
                                                .toolTipBackground = 0xFFFFDC,
                                                .toolTipText = 0x000000,
                                                .link = 0x0000FF,
                                                .visitedLink = 0xFF00FF};
inline constexpr Font kWindowFont{"MS Sans Serif", 8.25};
inline constexpr const char* kWindowTitle = "Tevaro";

// The window's own names for its controls: the widgets' object names, by
// which the window and its tests find a control.
struct InputNames {
    const char* field;
    const char* slider;  // the power's is its trim slider
};

// What a label is on the window, and so how the page lays it out on a phone.
enum class LabelRole : std::uint8_t {
    Symbol,   // part of an input's symbol, left of its field
    Scale,    // a number of the scale above a slider
    Unit,     // the unit beside a result
    Caption,  // a result's caption
    Warning,  // "Werte unrealistisch", over the results row
    Banner,   // the tagline over the banner
};

// The labels that belong to the results: their captions and units, and the
// warning that takes their place.
constexpr bool belongsToResults(LabelRole role)
{
    return role == LabelRole::Caption || role == LabelRole::Unit || role == LabelRole::Warning;
}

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
    LabelRole role = LabelRole::Banner;
    const char* owner = nullptr;  // the control it belongs to: a symbol's, unit's or caption's field, a scale's slider
};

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

// One part of an input's symbol: a large letter, or its subscript. Its
// place is from the top of its row; the two parts of a symbol may lie over
// each other (a subscript's box reaches into its letter's).
struct SymbolPart {
    const char* name;
    const char* caption;
    Rect place;
    Font font;
    bool showsTooltip;
};

// One number of a slider's scale: its label and how it is aligned in its box.
// The number follows from the value's range and the scale's step, and its
// place from where that value lies on the slider: the scale's boxes run from
// one end of the slider to the other, kScaleInset in from each. A mark may
// stand a little aside from there (nudge, in twips, the window's hand-set
// look), never half the way to the next number.
struct ScaleMark {
    const char* name;
    Align align = Align::Center;
    int nudge = 0;
};

// A scale's number as its label shows it: a whole number, with a minus sign
// below zero; a trim's scale, which tells what it adds or takes away, writes
// a plus sign above zero too ("-20", "0", "+20").
struct ScaleCaption {
    char text[8]{};
};
constexpr ScaleCaption scaleCaption(double value, bool trim)
{
    ScaleCaption caption;
    int n = static_cast<int>(value);
    std::size_t at = 0;
    if (n < 0) caption.text[at++] = '-';
    else if (n > 0 && trim) caption.text[at++] = '+';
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

// A unit as it is shown, a sign ("K/W", as an engineer reads it), and as a
// screen reader is told it, in words ("Kelvin pro Watt"), which are spoken
// whatever the reader does with symbols.
struct Unit {
    const char* sign;
    const char* words;
};

// One operating value on the window: its symbol, field, slider and scale.
struct InputRow {
    Quantity quantity;
    InputNames names;
    Unit unit;
    const char* tooltip;  // the field's, its slider's and its symbol's
    // What a screen reader calls the value: German words first, then the
    // symbol ("Sperrschichttemperatur ϑj"), which a speech synthesiser may
    // read in another language or letter by letter. The field is named so;
    // its slider so with its kind after ("... Schieberegler").
    const char* words;
    const char* symbolText;
    const char* sliderKind;
    // Every place is from the row's top, which follows from the row's order:
    // the field stands at the top, the slider below the field's upper half,
    // the scale above the slider.
    std::array<SymbolPart, 2> symbol;
    int scaleTop;
    std::int16_t largeStep;  // the slider's; its small step is one position
    double scaleStep;        // between two numbers of the scale, in the scale's units
    std::span<const ScaleMark> scale;
};

// One result on the window: its field, caption and unit labels, each placed
// from the top of the results band.
struct LabelPart {
    const char* name;
    const char* caption;
    Rect place;
    Font font;
};
struct ResultRow {
    const char* name;
    Rect place;
    Result result;           // which of the calculation's results it shows
    const char* storedText;  // what the calculation gives for the start values
    Font font;
    Align align;
    // What a screen reader calls the result: German words, then the symbol.
    // The field is named with both; the results sentence says the words.
    const char* words;
    const char* symbolText;
    Unit unit;
    LabelPart caption;               // its text is also the field's accessible description
    std::array<LabelPart, 2> units;  // the second may stay empty
};

std::span<const InputRow> inputRows();
std::span<const ResultRow> resultRows();
const InputRow& inputRow(Quantity q);
const InputNames& namesOf(Quantity q);
const Unit& unitOf(Quantity q);

inline constexpr const char* kWarningName = "Label38";  // "Werte unrealistisch"
// The warning's label: its caption is also what a screen reader is told.
const LabelRow& warningLabel();

// In the order in which they are stacked, the first at the back.
std::span<const LabelRow> labelRows();
std::span<const FieldRow> fieldRows();
std::span<const SliderRow> sliderRows();

// The text a field opens with: an input's start value, or a result's stored
// text, written with the locale's decimal separator.
std::string initialText(const FieldRow& row, const NumberFormat& fmt);

}  // namespace tevaro
