#pragma once
// The operating point a test of a handler or a result starts from, stated by
// the test itself rather than taken from the window's start values. A
// changed start value then breaks only the tests about the opening window
// (opening_window.h).

#include <QString>
#include <QStringList>
#include <map>

#include "engine/heat_sink.h"
#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/results_display.h"
#include "form/window_table.h"

namespace tevaro::testing {

// Every operating value, by its quantity; a point without one of them is
// refused (std::map::at) where it is used.
using Inputs = std::map<Quantity, double>;

// The point the tests of the handlers and the results start from, unless a
// test says otherwise: ϑj 160 °C, RthjG 0,5 K/W, P_V 50 W, ϑu 30 °C,
// RthGK 1 K/W. It is the tests' own, whatever the window opens with.
inline const Inputs kTypicalInputs{{Quantity::JunctionTemperature, 160},
                                   {Quantity::JunctionToCaseResistance, 0.5},
                                   {Quantity::PowerLoss, 50},
                                   {Quantity::AmbientTemperature, 30},
                                   {Quantity::CaseToSinkResistance, 1}};

// Writes each value into its field and its slider of a plain window, before
// any handler is connected, then the results it gives.
template <typename PlainWindow>
bool setInputs(PlainWindow& w, const Inputs& inputs, const NumberFormat& fmt = NumberFormat::german())
{
    for (const InputRow& row : inputRows()) {
        const double value = inputs.at(row.quantity);
        w.field(row.names.field).setText(WriteNumber(value, fmt));
        if (const SliderBackedValue* held = operatingValue(row.quantity).sliderBacked())
            w.slider(row.names.slider).setPosition(held->positionOf(value));
    }
    showHeatSink(w.controls(), fmt);
    return true;
}

// The results the formula gives for these inputs, in the order of the result rows.
inline QStringList resultsOf(const Inputs& inputs, const NumberFormat& fmt = NumberFormat::german())
{
    QStringList texts;
    if (const auto sink = sizeHeatSink(operatingPointOf([&](Quantity q) { return inputs.at(q); }), fmt))
        for (const ResultRow& row : resultRows()) texts << QString::fromStdString((*sink)[row.result]);
    return texts;
}
inline QString resultOf(const Inputs& inputs, Result r)
{
    return resultsOf(inputs).value(static_cast<qsizetype>(indexOf(r)));
}

}  // namespace tevaro::testing
