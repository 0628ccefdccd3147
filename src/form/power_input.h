#pragma once
// The power loss is the text of its field, with no upper bound. Its trim
// slider adds or takes away watts and springs back to zero after every move.

#include <functional>

#include <string>

#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/controls.h"

namespace tevaro {

class PowerInput {
public:
    PowerInput(TextField& power, Slider& trim, const PowerValue& value, const NumberFormat& fmt,
               std::function<void()> recalculate);
    PowerInput(const PowerInput&) = delete;
    PowerInput& operator=(const PowerInput&) = delete;

private:
    void powerChanged();
    void trimmed();
    // The power cut down to one decimal, as the trim writes it back.
    static double cutToTenths(double watts) { return FloorWhole(watts * 10) / 10; }

    TextField& power_;
    Slider& trim_;
    const NumberFormat& fmt_;
    std::function<void()> recalculate_;
    // Written over a text that is no number, and over a power of zero or below.
    std::string notNumberText_, notAboveZeroText_;
};

}  // namespace tevaro
