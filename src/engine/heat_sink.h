#pragma once
// The heat-sink formula: from the thermal chain junction -> case -> heat sink
// -> ambient, the largest thermal resistance the heat sink may have, its
// temperature rise and its maximum temperature.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/operating_values.h"

namespace tevaro {

// Every operating value, held by its quantity: a value reaches the formula
// under its own name, never by its place in a list.
class OperatingPoint {
public:
    // The operating point from each operating value, as valueOf(quantity) gives it.
    template <typename ValueOf>
    static OperatingPoint of(ValueOf valueOf)
    {
        OperatingPoint point;
        for (const Quantity q : kQuantities) point.values_[indexOf(q)] = valueOf(q);
        return point;
    }
    double operator[](Quantity q) const { return values_[indexOf(q)]; }

private:
    OperatingPoint() = default;
    std::array<double, kQuantityCount> values_{};
};

template <typename ValueOf>
OperatingPoint operatingPointOf(ValueOf valueOf)
{
    return OperatingPoint::of(valueOf);
}

// The results the window shows, in the order of its result rows; each has
// its row in the window table, and a result without one does not compile.
enum class Result : std::uint8_t {
    Resistance,          // the heat sink's largest thermal resistance, two decimals, K/W
    TemperatureRise,     // the heat sink's temperature rise, whole degrees
    MaximumTemperature,  // the heat sink's maximum temperature, whole degrees, °C
    Count
};
inline constexpr std::size_t kResultCount = static_cast<std::size_t>(Result::Count);
constexpr std::size_t indexOf(Result r) { return static_cast<std::size_t>(r); }

// The results as the window shows them. The resistance is first written with
// all its digits, then with two decimals, and the rise and the temperature go
// on from the two-decimal value, rounded down to whole degrees.
struct HeatSink {
    std::string resistanceAllDigits;
    std::array<std::string, kResultCount> shown;  // by result
    bool possible;  // false when the shown resistance is not above zero: no heat sink can do

    const std::string& operator[](Result r) const { return shown[indexOf(r)]; }
};

// No value when the quotient is not a finite number (a power too small for
// it): then no heat sink can do either, and there is nothing to show.
std::optional<HeatSink> sizeHeatSink(const OperatingPoint& point, const NumberFormat& fmt);

}  // namespace tevaro
