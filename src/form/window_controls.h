#pragma once
// The window's controls that the logic reads and writes, by what they are.
// Each front-end binds them by the controls' names in the window table.

#include <array>

#include "engine/operating_values.h"
#include "form/controls.h"
#include "form/window_table.h"

namespace tevaro {

struct WindowControls {
    std::array<TextField*, kQuantityCount> inputFields;  // by quantity
    std::array<Slider*, kQuantityCount> sliders;         // by quantity; the power's is its trim
    TextField& sinkResistance;                           // required max. heat-sink resistance, K/W
    TextField& temperatureRise;                          // heat sink's temperature rise
    TextField& sinkTemperature;                          // max. heat-sink temperature, °C
    StaticLabel& warning;                                // "Werte unrealistisch"
    std::array<StaticLabel*, kResultUnitNames.size()> resultUnits;

    TextField& field(Quantity q) const { return *inputFields[indexOf(q)]; }
    Slider& slider(Quantity q) const { return *sliders[indexOf(q)]; }
};

// Looks up every control by its name: field(name), slider(name) and
// label(name) each return a reference to the front-end's control.
template <typename FieldOf, typename SliderOf, typename LabelOf>
WindowControls bindWindowControls(FieldOf field, SliderOf slider, LabelOf label)
{
    std::array<TextField*, kQuantityCount> inputs{};
    std::array<Slider*, kQuantityCount> sliders{};
    for (Quantity q : kQuantities) {
        inputs[indexOf(q)] = &field(namesOf(q).field);
        sliders[indexOf(q)] = &slider(namesOf(q).slider);
    }
    std::array<StaticLabel*, kResultUnitNames.size()> units{};
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = &label(kResultUnitNames[i]);
    return {inputs,
            sliders,
            field(kSinkResistanceName),
            field(kTemperatureRiseName),
            field(kSinkTemperatureName),
            label(kWarningName),
            units};
}

}  // namespace tevaro
