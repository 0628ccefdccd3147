/*
 * Builds one handler per operating value over the window's controls and joins the fields into a
 * keyboard ring. Every handler recalculates through this form, which shows the results and then
 * tells afterCalculation.
 */
#include "form/heat_sink_form.h"

#include "form/keyboard_ring.h"
#include "form/results_display.h"

namespace tevaro {

HeatSinkForm::HeatSinkForm(WindowControls controls, NumberFormat fmt, std::function<void()> afterCalculation)
    : controls_(std::move(controls)), fmt_(std::move(fmt)), afterCalculation_(std::move(afterCalculation))
{
    // The handlers keep references to controls_ and fmt_ and capture this, so the form must stay
    // where it was built; for that reason copying is deleted.
    const auto recalculate = [this] { this->recalculate(); };
    for (const OperatingValue& value : kOperatingValues) {
        const Quantity q = value.quantity;
        if (const SliderBackedValue* held = value.sliderBacked()) {
            const CoupledInputRow row{controls_.field(q), controls_.slider(q), *held};
            // Each CoupledInput is held through a unique_ptr, so its address stays fixed as the
            // vector grows; its own handlers capture that address.
            coupled_.push_back(std::make_unique<CoupledInput>(row, fmt_, recalculate));
        } else {
            power_ = std::make_unique<PowerInput>(controls_.field(q), controls_.slider(q),
                                                  std::get<PowerValue>(value.held), fmt_, recalculate);
        }
    }
    connectKeyboardRing(controls_.inputFields);  // in the quantities' order, as the Tab stops
}

void HeatSinkForm::recalculate()
{
    showHeatSink(controls_, fmt_);
    if (afterCalculation_) afterCalculation_();
}

}  // namespace tevaro
