#pragma once
// The window's controls that the logic reads and writes, by what they are.
// Each front-end binds them by the controls' names in the window table.

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/operating_values.h"
#include "form/controls.h"
#include "form/window_table.h"

namespace tevaro {

struct WindowControls {
    std::array<TextField*, kQuantityCount> inputFields;  // by quantity
    std::array<Slider*, kQuantityCount> sliders;         // by quantity; the power's is its trim
    std::vector<TextField*> results;                     // in the order of the result rows
    StaticLabel* warning;                                // "Werte unrealistisch"
    std::vector<StaticLabel*> resultUnits;               // every result's unit labels

    TextField& field(Quantity q) const { return *inputFields[indexOf(q)]; }
    Slider& slider(Quantity q) const { return *sliders[indexOf(q)]; }
};

// Files a front-end's control under its name. A name given twice is refused
// at start: the later control would otherwise take the earlier one's place
// without a word.
template <typename ByName, typename Control>
void fileUnderName(ByName& controls, const char* name, Control control)
{
    if (!controls.emplace(name, std::move(control)).second)
        throw std::logic_error(std::string("two controls of the window are named ") + name);
}

// Looks up every control by its name: field(name), slider(name) and
// label(name) each return a reference to the front-end's control.
template <typename FieldOf, typename SliderOf, typename LabelOf>
WindowControls bindWindowControls(FieldOf field, SliderOf slider, LabelOf label)
{
    WindowControls controls{};
    for (const InputRow& row : inputRows()) {
        controls.inputFields[indexOf(row.quantity)] = &field(row.names.field);
        controls.sliders[indexOf(row.quantity)] = &slider(row.names.slider);
    }
    for (const ResultRow& row : resultRows()) {
        controls.results.push_back(&field(row.name));
        for (const LabelPart& unit : row.units)
            if (unit.name) controls.resultUnits.push_back(&label(unit.name));
    }
    controls.warning = &label(kWarningName);
    return controls;
}

}  // namespace tevaro
