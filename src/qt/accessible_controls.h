#pragma once
// What the window's controls tell a screen reader, where the toolkit's own
// accessible objects fall short:
// - a field reports its whole text as one run of text attributes (the
//   toolkit reports an empty run at every offset, from which a screen reader
//   builds a line without the field's last character);
// - a slider is a slider named with its value as its field shows it:
//   "Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler, 0,5 Kelvin
//   pro Watt", never with the raw position; its position, range and step
//   are its value for any assistive tool, which may set it there too;
// - a SpokenStatus is a notification that says a sentence each time it
//   appears with it, without taking the focus.

#include <QWidget>

class QScrollBar;

namespace tevaro {

// Makes the toolkit ask for these accessible objects; once per program.
void installAccessibleControls();

// The value a slider is named with.
void tellSliderValue(QScrollBar* bar, const QString& value);

// An invisible notification of the window: say() shows it anew, named with
// the sentence.
class SpokenStatus final : public QWidget {
public:
    SpokenStatus(QWidget* parent, const QString& name);
    void say(const QString& sentence);
};

}  // namespace tevaro
