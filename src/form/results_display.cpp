/*
 * Reads the operating point from the controls, sizes the heat sink and writes the results. It then
 * shows either the results with their units or the warning.
 */
#include "form/results_display.h"

namespace tevaro {
namespace {

void showWarning(const WindowControls& c, bool warning)
{
    // The warning and the result fields with their units are switched as opposites, so this never
    // shows both.
    c.warning->setVisible(warning);
    for (TextField* result : c.results) result->setVisible(!warning);
    for (StaticLabel* unit : c.resultUnits) unit->setVisible(!warning);
}

}  // namespace

std::optional<OperatingPoint> operatingPointShown(const WindowControls& c, const NumberFormat& fmt)
{
    const auto power = ReadNumber(c.field(Quantity::PowerLoss).text(), fmt);
    if (!power) return std::nullopt;
    return operatingPointOf([&](Quantity q) {
        const SliderBackedValue* value = operatingValue(q).sliderBacked();
        // Every value that is not slider-backed takes the power read from its field.
        return value ? value->valueAt(c.slider(q).position()) : *power;
    });
}

void showHeatSink(const WindowControls& c, const NumberFormat& fmt)
{
    const auto point = operatingPointShown(c, fmt);
    if (!point) return;  // an emptied power field: keep what is shown
    const auto sink = sizeHeatSink(*point, fmt);
    if (!sink) {
        showWarning(c, true);
        return;
    }
    // The required resistance shows all of its digits first.
    c.results.front()->setText(sink->resistanceAllDigits);
    const auto rows = resultRows();
    // Field i takes row i's result, so resultRows and results must list their entries in the same
    // order, with one field for each row.
    for (std::size_t i = 0; i < rows.size(); ++i) c.results[i]->setText((*sink)[rows[i].result]);
    showWarning(c, !sink->possible);
}

}  // namespace tevaro
