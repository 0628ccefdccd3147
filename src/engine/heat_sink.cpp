#include "engine/heat_sink.h"

#include <cmath>

namespace tevaro {

std::optional<HeatSink> sizeHeatSink(const OperatingPoint& p, const NumberFormat& fmt)
{
    const double r = (p.junctionTemperature - p.ambientTemperature) / p.powerLoss -
                     (p.junctionToCaseResistance + p.caseToSinkResistance);
    if (!std::isfinite(r)) return std::nullopt;

    HeatSink out;
    out.resistanceAllDigits = WriteNumber(r, fmt);
    out.resistance = FormatTwoDecimals(out.resistanceAllDigits, fmt);
    // The rest goes on from the two-decimal value shown, not from r.
    const auto shown = ReadNumber(out.resistance, fmt);
    if (!shown) return std::nullopt;  // r so close to the largest double that its text overflows
    out.temperatureRise = WriteNumber(FloorWhole(*shown * p.powerLoss), fmt);
    out.maximumTemperature = WriteNumber(FloorWhole(p.ambientTemperature + *shown * p.powerLoss), fmt);
    out.possible = *shown > 0;
    return out;
}

}  // namespace tevaro
