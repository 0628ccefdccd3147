#pragma once
// What the window opens with, for the tests that expect it: the results the
// calculation gives for the start values, and the window's size from the
// window table. A test then says what it expects ("the start results")
// rather than repeating numbers that a changed start value would make wrong.

#include <QSize>
#include <QString>
#include <QStringList>

#include "engine/heat_sink.h"
#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/window_table.h"

namespace tevaro::testing {

// The results for the start values, in the order of the result rows.
inline QStringList startResults(const NumberFormat& fmt = NumberFormat::german())
{
    QStringList texts;
    if (const auto sink = sizeHeatSink(operatingPointOf(startValue), fmt))
        for (const ResultRow& row : resultRows()) texts << QString::fromStdString((*sink)[row.result]);
    return texts;
}

inline QString startResult(Result r) { return startResults().value(static_cast<qsizetype>(indexOf(r))); }

// The results sentence a screen reader is told for these results.
inline QString resultsSentence(const QStringList& results)
{
    return QString("Wärmewiderstand des Kühlkörpers höchstens %1 Kelvin pro Watt, Temperaturerhöhung %2 Grad Celsius, "
                   "Kühlkörpertemperatur höchstens %3 Grad Celsius")
        .arg(results.value(0), results.value(1), results.value(2));
}

// The window's inner size in pixels.
inline QSize windowSize()
{
    const Rect pixels = toPixels(kClientArea);
    return {pixels.width, pixels.height};
}

}  // namespace tevaro::testing
