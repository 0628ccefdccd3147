#pragma once
// Every control of the main window with its place, font, initial value and
// texts, as data. The Qt window and the plain model of the controls are both
// built from these tables. Places are in twips (15 twips to a pixel).

#include <cstdint>
#include <span>
#include <string>

namespace tevaro {

struct NumberFormat;

enum class Align { Left, Center, Right };

struct Rect {
    int left, top, width, height;
};

struct Font {
    const char* family;
    double points;
    bool bold = false;
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr Rect kClientArea{0, 0, 5550, 5085};
inline constexpr Rect kBanner{0, 0, 5550, 855};
inline constexpr std::uint32_t kWindowColor = 0xC0C0C0;
inline constexpr std::uint32_t kInputColor = 0xE0E0E0;
inline constexpr Font kWindowFont{"MS Sans Serif", 8.25};

struct FieldRow {
    const char* name;
    Rect place;
    const char* text;  // written with a decimal comma
    Font font;
    Align align;
    bool input;  // editable input; otherwise a read-only result
    int tabIndex;
    const char* accessibleName;
    const char* tooltip;  // for results: the accessible description only
};

struct SliderRow {
    const char* name;
    Rect place;
    std::int16_t minimum, maximum, position, smallStep, largeStep;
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
    std::uint32_t textColor = 0x000000;
    bool opaque = false;  // filled with the window colour
};

// In the order in which they are stacked, the first at the back.
std::span<const LabelRow> labelRows();
std::span<const FieldRow> fieldRows();
std::span<const SliderRow> sliderRows();

// A stored initial text written with the locale's decimal separator.
std::string localizedText(const char* storedText, const NumberFormat& fmt);

}  // namespace tevaro
