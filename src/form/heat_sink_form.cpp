#include "form/heat_sink_form.h"

#include "form/keyboard_ring.h"
#include "form/results_display.h"

namespace tevaro {

HeatSinkForm::HeatSinkForm(const WindowControls& controls, NumberFormat fmt, std::function<void()> afterCalculation)
    : controls_(controls), fmt_(std::move(fmt)), afterCalculation_(std::move(afterCalculation))
{
    const auto recalculate = [this] { this->recalculate(); };
    for (Quantity q : kQuantities) {
        if (q == Quantity::PowerLoss) continue;
        // The junction-to-case resistance's slider leaves the recalculation
        // to the change it raises in its field.
        const bool sliderRecalculates = q != Quantity::JunctionToCaseResistance;
        const CoupledInputRow row{controls_.field(q), controls_.slider(q), *kSliderBacked[indexOf(q)],
                                  sliderRecalculates};
        coupled_.push_back(std::make_unique<CoupledInput>(row, fmt_, recalculate));
    }
    power_ = std::make_unique<PowerInput>(controls_.field(Quantity::PowerLoss), controls_.slider(Quantity::PowerLoss),
                                          kPowerLoss, fmt_, recalculate);
    connectKeyboardRing(controls_.inputFields);  // in the quantities' order, as the Tab stops
}

void HeatSinkForm::recalculate()
{
    showHeatSink(controls_, fmt_);
    if (afterCalculation_) afterCalculation_();
}

}  // namespace tevaro
