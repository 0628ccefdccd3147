#pragma once
// The heat-sink calculation: from the thermal chain junction -> case ->
// heat sink -> ambient, the largest thermal resistance the heat sink may have,
// its temperature rise and its maximum temperature.

#include "calc/number_text.h"
#include "ui/controls.h"

namespace tevaro {

// Reads ϑj, ϑu, PV, RthGK and RthjG from the controls, writes RK, TK and MK,
// then shows the results or, when no heat sink could do, the warning.
// While the power text holds no number nothing changes.
void Berechnung(const Controls& c, const NumberFormat& fmt);

}  // namespace tevaro
