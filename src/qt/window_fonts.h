#pragma once
// The window's fonts, as the window table gives them, drawn with the fonts
// this desktop has; the classic Symbol font's Greek letters with a small cut
// of DejaVu Sans compiled into the program (art/symbol_font.py), so that the
// window does not open the whole of DejaVu Sans for two letters.

#include <QFont>
#include <QString>

#include "form/window_table.h"

namespace tevaro {

// The font a control of the window is drawn with.
QFont fontOf(const Font& font);

// The family the symbol font is drawn in: the compiled-in cut, added to the
// toolkit's fonts on first use; should that fail, the installed font it was cut from.
QString symbolFamily();

}  // namespace tevaro
