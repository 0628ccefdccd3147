#pragma once
// The window's palettes, built from the window table's colours alone. Every
// colour role of every group (active, inactive, disabled) is set, so neither
// the desktop's palette, light or dark, nor the style's adds a colour of its
// own: the window looks the same on every desktop.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace tevaro {

// A table colour, 0xRRGGBB.
QColor colourOf(std::uint32_t rgb);

// The window's palette: its face, texts, result fields, scroll bars, selection and tooltips.
QPalette windowPalette();

// The window's palette with the input fields' background.
QPalette inputFieldPalette();

// The window's palette with another colour for captions.
QPalette captionPalette(std::uint32_t textColour);

}  // namespace tevaro
