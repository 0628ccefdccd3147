#pragma once
// The step after every change of an input: reads the operating point from
// the controls, writes the heat-sink results and shows them, or the warning
// when no heat sink can do.

#include <optional>

#include "engine/heat_sink.h"
#include "engine/number_text.h"
#include "form/window_controls.h"

namespace tevaro {

// Reads every operating value (the power from its field, every other value
// from its slider's position), writes the required resistance
// (all digits, then two decimals), the temperature rise and the heat-sink
// temperature, and then shows the results or the warning. The results are
// written before the visibility is decided, so hidden fields keep the latest
// values. While the power text holds no number nothing changes; when the
// quotient is not a finite number the warning shows and the texts stay.
void showHeatSink(const WindowControls& c, const NumberFormat& fmt);

// The operating point the results are computed from: the power from its
// field's text, every other value from its slider's position. None while the
// power's text holds no number.
std::optional<OperatingPoint> operatingPointShown(const WindowControls& c, const NumberFormat& fmt);

}  // namespace tevaro
