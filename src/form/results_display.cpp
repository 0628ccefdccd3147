#include "form/results_display.h"

#include "engine/heat_sink.h"

namespace tevaro {
namespace {

void showWarning(const WindowControls& c, bool warning)
{
    c.warning->setVisible(warning);
    for (TextField* result : c.results) result->setVisible(!warning);
    for (StaticLabel* unit : c.resultUnits) unit->setVisible(!warning);
}

}  // namespace

void showHeatSink(const WindowControls& c, const NumberFormat& fmt)
{
    const auto power = ReadNumber(c.field(Quantity::PowerLoss).text(), fmt);
    if (!power) return;  // an emptied power field: keep what is shown
    // The power is its field's text; every other value is its slider's position.
    const auto valueOf = [&](Quantity q) {
        const SliderBackedValue* value = operatingValue(q).sliderBacked();
        return value ? value->valueAt(c.slider(q).position()) : *power;
    };

    const auto sink = sizeHeatSink(operatingPointOf(valueOf), fmt);
    if (!sink) {
        showWarning(c, true);
        return;
    }
    // The required resistance shows all of its digits first.
    c.results.front()->setText(sink->resistanceAllDigits);
    const auto rows = resultRows();
    for (std::size_t i = 0; i < rows.size(); ++i) c.results[i]->setText((*sink)[rows[i].result]);
    showWarning(c, !sink->possible);
}

}  // namespace tevaro
