#include "form/results_display.h"

#include "engine/heat_sink.h"

namespace tevaro {
namespace {

double valueOf(const WindowControls& c, Quantity q)
{
    return kSliderBacked[indexOf(q)]->valueAt(c.slider(q).position());
}

void showWarning(const WindowControls& c, bool warning)
{
    c.warning.setVisible(warning);
    c.sinkResistance.setVisible(!warning);
    c.temperatureRise.setVisible(!warning);
    c.sinkTemperature.setVisible(!warning);
    for (StaticLabel* unit : c.resultUnits) unit->setVisible(!warning);
}

}  // namespace

void showHeatSink(const WindowControls& c, const NumberFormat& fmt)
{
    const double junction = valueOf(c, Quantity::JunctionTemperature);
    const double ambient = valueOf(c, Quantity::AmbientTemperature);
    const auto power = ReadNumber(c.field(Quantity::PowerLoss).text(), fmt);
    if (!power) return;  // an emptied power field: keep what is shown
    const double caseToSink = valueOf(c, Quantity::CaseToSinkResistance);
    const double junctionToCase = valueOf(c, Quantity::JunctionToCaseResistance);

    const auto sink = sizeHeatSink({junction, ambient, *power, caseToSink, junctionToCase}, fmt);
    if (!sink) {
        showWarning(c, true);
        return;
    }
    c.sinkResistance.setText(sink->resistanceAllDigits);
    c.sinkResistance.setText(sink->resistance);
    c.temperatureRise.setText(sink->temperatureRise);
    c.sinkTemperature.setText(sink->maximumTemperature);
    showWarning(c, !sink->possible);
}

}  // namespace tevaro
