#include "calc/berechnung.h"

#include <array>
#include <cmath>

namespace tevaro {
namespace {

void showWarning(const Controls& c, bool warning)
{
    c.Label38.setVisible(warning);
    const std::array<Control*, 7> results{&c.RK, &c.TK, &c.MK, &c.Label42, &c.Label41, &c.Label40, &c.Label39};
    for (Control* result : results) result->setVisible(!warning);
}

}  // namespace

void Berechnung(const Controls& c, const NumberFormat& fmt)
{
    const double junction = c.HScroll1.position();
    const double ambient = c.HScroll4.position();
    const auto power = ReadNumber(c.PV.text(), fmt);
    if (!power) return;  // an emptied power field: keep what is shown
    const double caseToSink = c.HScroll5.position() / 10.0;
    const double junctionToCase = c.HScroll2.position() / 10.0;

    const double r = (junction - ambient) / *power - (junctionToCase + caseToSink);
    if (!std::isfinite(r)) {  // a power too small for the quotient
        showWarning(c, true);
        return;
    }
    c.RK.setText(WriteNumber(r, fmt));
    c.RK.setText(FormatTwoDecimals(c.RK.text(), fmt));
    // The rest goes on from the two-decimal value shown, not from r.
    const auto shown = ReadNumber(c.RK.text(), fmt);
    if (!shown) {  // r so close to the largest double that its text overflows
        showWarning(c, true);
        return;
    }
    c.TK.setText(WriteNumber(FloorWhole(*shown * *power), fmt));
    c.MK.setText(WriteNumber(FloorWhole(ambient + *shown * *power), fmt));
    showWarning(c, *shown <= 0);
}

}  // namespace tevaro
