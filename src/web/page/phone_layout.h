#pragma once
// The window laid out for a finger. When the screen is narrower than the
// window, or the pointer is coarse, the page puts the same controls in a grid
// that fills the screen's width: each input's symbol, field and unit on a
// line, its scale and slider below them (beside them on a wider screen), then
// the results bar, which stays at the bottom of the screen: each caption,
// field and unit on a line (side by side on a wider screen). The same layout
// serves a least font size larger than the window's smallest text, at any
// width (page.css, :root.large-text). Fields and sliders are a
// fingertip tall, the slider arrows a fingertip wide, and texts and symbols
// grow by kTextScale. Which labels go with which control, and where, the
// window table says of each label: its role and its owner.

#include <string>

namespace tevaro::web {

// The least height of a field or slider, and the width of a slider's arrow
// and thumb, in CSS pixels.
inline constexpr int kFingertip = 44;
// How much larger than on the desktop texts and symbols are drawn, and the
// least size of any text, in CSS pixels.
inline constexpr double kTextScale = 1.25;
inline constexpr int kLeastText = 12;
// The width of the fields.
inline constexpr int kPhoneFieldWidth = 96;

// The media query under which the page takes this layout.
std::string phoneMediaQuery();

// The layout's values, for the fixed rules in page.css under that media
// query: on :root the grid's columns and areas, narrow and wide, and the
// fingertip; per element its grid area, its size and margin where its role
// keeps them, and its font size.
std::string phoneValues();

}  // namespace tevaro::web
