#pragma once
// The five operating values the user sets, and everything the program knows
// about each: its range, how a slider holds it, its start value and the
// values written over a text that cannot stand. The window's sliders, the
// input handlers and the calculation all read these facts from here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tevaro {

// In the order of the input fields from top to bottom, which is also the
// order of the keyboard ring and of the Tab stops.
enum class Quantity : std::uint8_t {
    JunctionTemperature,       // ϑj, °C
    JunctionToCaseResistance,  // R_thjG, K/W
    PowerLoss,                 // P_V, W
    AmbientTemperature,        // ϑu, °C
    CaseToSinkResistance,      // R_thGK, K/W
};
inline constexpr std::size_t kQuantityCount = 5;
inline constexpr std::array<Quantity, kQuantityCount> kQuantities{
    Quantity::JunctionTemperature, Quantity::JunctionToCaseResistance, Quantity::PowerLoss,
    Quantity::AmbientTemperature, Quantity::CaseToSinkResistance};

constexpr std::size_t indexOf(Quantity q) { return static_cast<std::size_t>(q); }

// When a typed text is checked and applied: at every change, or only when
// the focus leaves the field.
enum class CheckedWhen : std::uint8_t { OnChange, OnLeavingField };

// A value whose slider holds it: the slider's position is the value times
// positionsPerUnit, and the position, not the text, is what the calculation uses.
struct SliderBackedValue {
    double lower, upper;  // the range; a typed value outside it is set to the bound
    double positionsPerUnit;
    double start;       // the value the window opens with
    double notANumber;  // written over a text that is no number
    CheckedWhen checked;

    constexpr std::int16_t positionOf(double value) const
    {
        return static_cast<std::int16_t>(value * positionsPerUnit);  // for the table's own whole values
    }
    constexpr double valueAt(std::int16_t position) const { return position / positionsPerUnit; }
};

// The power loss has no slider of its own: its value is its text, with no
// upper bound, and a trim slider adds or takes away whole watts.
struct PowerValue {
    double start;
    double notANumber;       // written over a text that is no number
    double notAboveZero;     // written over a power of zero or below
    std::int16_t trimReach;  // the trim slider reaches from -trimReach to +trimReach watts
};

inline constexpr SliderBackedValue kJunctionTemperature{80, 160, 1, 160, 160, CheckedWhen::OnLeavingField};
inline constexpr SliderBackedValue kJunctionToCaseResistance{0, 4, 10, 0.5, 0.5, CheckedWhen::OnChange};
inline constexpr PowerValue kPowerLoss{50, 50, 1, 20};
inline constexpr SliderBackedValue kAmbientTemperature{0, 80, 1, 30, 30, CheckedWhen::OnChange};
inline constexpr SliderBackedValue kCaseToSinkResistance{0, 4, 10, 1, 1, CheckedWhen::OnChange};

// The slider of a slider-backed value; the power's is its trim.
struct SliderSpan {
    std::int16_t minimum, maximum, start;
};

// The slider-backed values by quantity; none for the power.
inline constexpr std::array<const SliderBackedValue*, kQuantityCount> kSliderBacked{
    &kJunctionTemperature, &kJunctionToCaseResistance, nullptr, &kAmbientTemperature, &kCaseToSinkResistance};

constexpr SliderSpan sliderSpan(Quantity q)
{
    if (q == Quantity::PowerLoss) return {static_cast<std::int16_t>(-kPowerLoss.trimReach), kPowerLoss.trimReach, 0};
    const SliderBackedValue& v = *kSliderBacked[indexOf(q)];
    return {v.positionOf(v.lower), v.positionOf(v.upper), v.positionOf(v.start)};
}

constexpr double startValue(Quantity q)
{
    return q == Quantity::PowerLoss ? kPowerLoss.start : kSliderBacked[indexOf(q)]->start;
}

}  // namespace tevaro
