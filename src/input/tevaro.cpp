/*
 * Connects the window's controls to their handlers: four fields each coupled to its slider by a
 * CoupledInput, the power field with its trim slider by a PowerInput, and a keyboard ring over the
 * five fields. The handlers recalculate through Berechnung, which runs the calculation on the
 * controls and then tells afterCalculation, if given.
 */
#include "input/tevaro.h"

#include <array>

#include "calc/berechnung.h"
#include "input/keyboard_ring.h"

namespace tevaro {

Tevaro::Tevaro(const Controls& controls, const NumberFormat& fmt, std::function<void()> afterCalculation)
    : c_(controls), fmt_(fmt), afterCalculation_(std::move(afterCalculation))
{
    const auto recalculate = [this] { Berechnung(); };
    const auto text = [&fmt](double value) { return WriteNumber(value, fmt); };
    // The scale is slider positions per unit, so an RJG of 2.5 sits at position 25; its slider
    // leaves recalculating to its field, whose change handler runs when the slider writes the text
    // back.
    CoupledInputRow rows[] = {
        // field, slider, scale, range, not a number, above, below, validated, slider recalculates
        {c_.DJ, c_.HScroll1, 1, 80, 160, text(160), text(160), text(80), Validation::OnFocusLost, true},
        {c_.RJG, c_.HScroll2, 10, 0, 4, text(0.5), text(4), text(0), Validation::OnChange, false},
        {c_.DU, c_.HScroll4, 1, 0, 80, text(30), text(80), text(0), Validation::OnChange, true},
        {c_.RGK, c_.HScroll5, 10, 0, 4, text(1), text(4), text(0), Validation::OnChange, true},
    };
    // Each CoupledInput's handlers capture its own address, so it lives on the heap and stays put
    // while the vector grows.
    for (CoupledInputRow& row : rows) coupled_.push_back(std::make_unique<CoupledInput>(row, fmt_, recalculate));
    power_ = std::make_unique<PowerInput>(c_.PV, c_.HScroll3, fmt_, recalculate);
    const std::array ring{&c_.DJ, &c_.RJG, &c_.PV, &c_.DU, &c_.RGK};
    connectKeyboardRing(ring);
}

void Tevaro::Berechnung()
{
    tevaro::Berechnung(c_, fmt_);
    if (afterCalculation_) afterCalculation_();
}

}  // namespace tevaro
