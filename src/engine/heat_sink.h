#pragma once
// The heat-sink formula: from the thermal chain junction -> case -> heat sink
// -> ambient, the largest thermal resistance the heat sink may have, its
// temperature rise and its maximum temperature.

#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/operating_values.h"

namespace tevaro {

struct OperatingPoint {
    double junctionTemperature;       // °C
    double ambientTemperature;        // °C
    double powerLoss;                 // W
    double caseToSinkResistance;      // K/W
    double junctionToCaseResistance;  // K/W
};

// The operating point from each operating value, as valueOf(quantity) gives it.
template <typename ValueOf>
OperatingPoint operatingPointOf(ValueOf valueOf)
{
    return {valueOf(Quantity::JunctionTemperature), valueOf(Quantity::AmbientTemperature), valueOf(Quantity::PowerLoss),
            valueOf(Quantity::CaseToSinkResistance), valueOf(Quantity::JunctionToCaseResistance)};
}

// The results as the window shows them. The resistance is first written with
// all its digits, then with two decimals, and the rise and the temperature go
// on from the two-decimal value, rounded down to whole degrees.
struct HeatSink {
    std::string resistanceAllDigits;
    std::string resistance;  // two decimals, K/W
    std::string temperatureRise;
    std::string maximumTemperature;
    bool possible;  // false when the shown resistance is not above zero: no heat sink can do
};

// No value when the quotient is not a finite number (a power too small for
// it): then no heat sink can do either, and there is nothing to show.
std::optional<HeatSink> sizeHeatSink(const OperatingPoint& point, const NumberFormat& fmt);

}  // namespace tevaro
