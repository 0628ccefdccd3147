#include "engine/heat_sink.h"

#include <cmath>

namespace tevaro {

std::optional<HeatSink> sizeHeatSink(const OperatingPoint& p, const NumberFormat& fmt)
{
    const double power = p[Quantity::PowerLoss];
    const double ambient = p[Quantity::AmbientTemperature];
    const double r = (p[Quantity::JunctionTemperature] - ambient) / power -
                     (p[Quantity::JunctionToCaseResistance] + p[Quantity::CaseToSinkResistance]);
    if (!std::isfinite(r)) return std::nullopt;

    HeatSink out;
    out.resistanceAllDigits = WriteNumber(r, fmt);
    std::string& resistance = out.shown[indexOf(Result::Resistance)];
    resistance = FormatTwoDecimals(out.resistanceAllDigits, fmt);
    // The rest goes on from the two-decimal value shown, not from r.
    const auto shown = ReadNumber(resistance, fmt);
    if (!shown) return std::nullopt;  // r so close to the largest double that its text overflows
    out.shown[indexOf(Result::TemperatureRise)] = WriteNumber(FloorWhole(*shown * power), fmt);
    out.shown[indexOf(Result::MaximumTemperature)] = WriteNumber(FloorWhole(ambient + *shown * power), fmt);
    out.possible = *shown > 0;
    return out;
}

}  // namespace tevaro
