#pragma once
// The logic of the main window: every input handler, connected to the
// window's controls. It keeps no values of its own; all of them live in the
// controls. Runs on the Qt widgets, the plain model and the browser page alike.
//
// How data flows, from a key press to the results:
//   1. The user types into a field. The front-end changes the field's text and
//      raises its change notification (a key press also raises key-down and
//      key-press first, which the keyboard ring uses to move the focus).
//   2. The field's handler (CoupledInput, or PowerInput for the power) checks
//      the text against the operating value's range and writes a replacement
//      where it cannot stand; each such write raises the handler again, nested.
//   3. An accepted value moves its slider. The slider's position is the value
//      the calculation uses; its change handler writes the value back into the
//      field in the slider's own form. A slider set to where it already stands
//      raises nothing, which ends every chain of nested handlers.
//   4. The handler then asks for a recalculation: showHeatSink reads the
//      sliders and the power text, computes with sizeHeatSink and writes the
//      results, then shows them or the warning.
// The junction temperature is checked when the focus leaves its field, not
// at every key; the power's trim slider adds watts and springs back to zero.

#include <functional>
#include <memory>
#include <vector>

#include "engine/number_text.h"
#include "form/coupled_input.h"
#include "form/power_input.h"
#include "form/window_controls.h"

namespace tevaro {

class HeatSinkForm {
public:
    // Connects the handlers. afterCalculation, when given, is told of every
    // run of the calculation (for tests and measurements).
    HeatSinkForm(WindowControls controls, NumberFormat fmt, std::function<void()> afterCalculation = {});
    HeatSinkForm(const HeatSinkForm&) = delete;
    HeatSinkForm& operator=(const HeatSinkForm&) = delete;

private:
    void recalculate();

    const WindowControls controls_;
    const NumberFormat fmt_;
    std::function<void()> afterCalculation_;
    std::vector<std::unique_ptr<CoupledInput>> coupled_;
    std::unique_ptr<PowerInput> power_;
};

}  // namespace tevaro
