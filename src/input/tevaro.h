#pragma once
// The logic of the main window: every input handler, connected to the
// window's controls. It keeps no values of its own; all of them live in the
// controls. Runs on the Qt widgets and on the plain model alike.

#include <functional>
#include <memory>
#include <vector>

#include "calc/number_text.h"
#include "input/coupled_input.h"
#include "input/power_input.h"
#include "ui/controls.h"

namespace tevaro {

class Tevaro {
public:
    // Connects the handlers. afterCalculation, when given, is told of every
    // run of the calculation (for tests and measurements).
    Tevaro(const Controls& controls, const NumberFormat& fmt, std::function<void()> afterCalculation = {});
    Tevaro(const Tevaro&) = delete;
    Tevaro& operator=(const Tevaro&) = delete;

private:
    void Berechnung();

    const Controls c_;
    const NumberFormat fmt_;
    std::function<void()> afterCalculation_;
    std::vector<std::unique_ptr<CoupledInput>> coupled_;
    std::unique_ptr<PowerInput> power_;
};

}  // namespace tevaro
