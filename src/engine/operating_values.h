#pragma once
// The operating values the user sets, one row each, with everything the
// program computes with: the range, how a slider holds the value, its start
// value and the values written over a text that cannot stand. The window's
// sliders, the input handlers and the calculation all read these facts from
// here; the window's own facts of each value (names, captions, places) are
// the rows of the window table, one per value, in the same order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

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

constexpr std::size_t indexOf(Quantity q) { return static_cast<std::size_t>(q); }

// When a typed text is checked and applied: at every change, or only when
// the focus leaves the field.
enum class CheckedWhen : std::uint8_t { OnChange, OnLeavingField };

// A value whose slider holds it: the slider's position is the value times
// positionsPerUnit, and the position, not the text, is what the calculation uses.
// Its rows are written with named fields, so that no two of its numbers can be
// swapped unseen.
struct SliderBackedValue {
    double lower, upper;  // the range; a typed value outside it is set to the bound
    double positionsPerUnit;
    double start;       // the value the window opens with
    double notANumber;  // written over a text that is no number
    CheckedWhen checked;
    // Whether a move of the slider recalculates by itself; otherwise the
    // change it writes into the field does.
    bool sliderRecalculates;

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

// The slider of a value: a slider-backed value's own, or the power's trim.
struct SliderSpan {
    std::int16_t minimum, maximum, start;
};

struct OperatingValue {
    Quantity quantity;
    std::variant<SliderBackedValue, PowerValue> held;

    // Constant expressions ask isSliderBacked(), never for a pointer: a
    // sanitizer build keeps every pointer's test against null from being constant.
    constexpr bool isSliderBacked() const { return std::holds_alternative<SliderBackedValue>(held); }
    // The slider-backed value, or none for the power.
    const SliderBackedValue* sliderBacked() const { return std::get_if<SliderBackedValue>(&held); }
    constexpr SliderSpan sliderSpan() const
    {
        if (isSliderBacked()) {
            const auto& v = std::get<SliderBackedValue>(held);
            return {v.positionOf(v.lower), v.positionOf(v.upper), v.positionOf(v.start)};
        }
        const std::int16_t reach = std::get<PowerValue>(held).trimReach;
        return {static_cast<std::int16_t>(-reach), reach, 0};
    }
    constexpr double start() const
    {
        return std::visit([](const auto& v) { return v.start; }, held);
    }
    // The ends of the slider's travel as its scale writes them: the value's
    // range, or the watts the trim adds.
    constexpr std::array<double, 2> scaleEnds() const
    {
        if (isSliderBacked()) {
            const auto& v = std::get<SliderBackedValue>(held);
            return {v.lower, v.upper};
        }
        const SliderSpan span = sliderSpan();
        return {static_cast<double>(span.minimum), static_cast<double>(span.maximum)};
    }
};

inline constexpr std::array kOperatingValues{
    OperatingValue{.quantity = Quantity::JunctionTemperature,
                   .held = SliderBackedValue{.lower = 80,
                                             .upper = 160,
                                             .positionsPerUnit = 1,
                                             .start = 160,
                                             .notANumber = 160,
                                             .checked = CheckedWhen::OnLeavingField,
                                             .sliderRecalculates = true}},
    // Its slider leaves the recalculation to the change it raises in its field.
    OperatingValue{.quantity = Quantity::JunctionToCaseResistance,
                   .held = SliderBackedValue{.lower = 0,
                                             .upper = 4,
                                             .positionsPerUnit = 10,
                                             .start = 0.5,
                                             .notANumber = 0.5,
                                             .checked = CheckedWhen::OnChange,
                                             .sliderRecalculates = false}},
    OperatingValue{.quantity = Quantity::PowerLoss,
                   .held = PowerValue{.start = 50, .notANumber = 50, .notAboveZero = 1, .trimReach = 20}},
    OperatingValue{.quantity = Quantity::AmbientTemperature,
                   .held = SliderBackedValue{.lower = 0,
                                             .upper = 80,
                                             .positionsPerUnit = 1,
                                             .start = 30,
                                             .notANumber = 30,
                                             .checked = CheckedWhen::OnChange,
                                             .sliderRecalculates = true}},
    OperatingValue{.quantity = Quantity::CaseToSinkResistance,
                   .held = SliderBackedValue{.lower = 0,
                                             .upper = 4,
                                             .positionsPerUnit = 10,
                                             .start = 1,
                                             .notANumber = 1,
                                             .checked = CheckedWhen::OnChange,
                                             .sliderRecalculates = true}},
};
inline constexpr std::size_t kQuantityCount = kOperatingValues.size();

constexpr bool eachRowIsItsQuantity()
{
    for (std::size_t i = 0; i < kQuantityCount; ++i)
        if (indexOf(kOperatingValues[i].quantity) != i) return false;
    return true;
}
static_assert(eachRowIsItsQuantity(), "row i of the operating values is quantity i");

// A value whose row was left without its facts would have an empty range or
// a slider that cannot move.
constexpr bool complete(const OperatingValue& row)
{
    if (row.isSliderBacked()) {
        const auto& v = std::get<SliderBackedValue>(row.held);
        return v.lower < v.upper && v.positionsPerUnit > 0 && v.start >= v.lower && v.start <= v.upper;
    }
    const auto& p = std::get<PowerValue>(row.held);
    return p.start > 0 && p.notAboveZero > 0 && p.trimReach > 0;
}
static_assert(std::all_of(kOperatingValues.begin(), kOperatingValues.end(), complete),
              "every operating value has its range, slider scale and start");

// The quantities in the table's order.
inline constexpr std::array<Quantity, kQuantityCount> kQuantities = [] {
    std::array<Quantity, kQuantityCount> quantities{};
    for (std::size_t i = 0; i < kQuantityCount; ++i) quantities[i] = kOperatingValues[i].quantity;
    return quantities;
}();

constexpr const OperatingValue& operatingValue(Quantity q) { return kOperatingValues[indexOf(q)]; }
constexpr const SliderBackedValue& sliderBackedValue(Quantity q)
{
    return std::get<SliderBackedValue>(operatingValue(q).held);
}
inline constexpr const PowerValue& kPowerLoss = std::get<PowerValue>(operatingValue(Quantity::PowerLoss).held);

constexpr SliderSpan sliderSpan(Quantity q) { return operatingValue(q).sliderSpan(); }
constexpr double startValue(Quantity q) { return operatingValue(q).start(); }

}  // namespace tevaro
