#pragma once
// The power loss is the text of its field, with no upper bound. Its trim
// slider adds or takes away watts and springs back to zero after every move.

#include <functional>

#include "calc/number_text.h"
#include "ui/controls.h"

namespace tevaro {

class PowerInput {
public:
    PowerInput(TextField& power, Slider& trim, const NumberFormat& fmt, std::function<void()> recalculate);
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
};

}  // namespace tevaro
