#include "input/power_input.h"

#include <cmath>
#include <limits>

namespace tevaro {

PowerInput::PowerInput(TextField& power, Slider& trim, const NumberFormat& fmt, std::function<void()> recalculate)
    : power_(power), trim_(trim), fmt_(fmt), recalculate_(std::move(recalculate))
{
    power_.on.change = [this] { powerChanged(); };
    trim_.on.change = [this] { trimmed(); };
    trim_.on.focusLost = [this] { trim_.setPosition(0); };
}

void PowerInput::powerChanged()
{
    if (power_.text().empty()) return;
    if (!IsNumber(power_.text(), fmt_)) power_.setText(WriteInteger(50));
    if (ReadNumber(power_.text(), fmt_).value_or(1.0) <= 0) power_.setText(WriteInteger(1));
    recalculate_();
}

double PowerInput::cutToTenths(double watts) const
{
    const auto shown = ReadNumber(WriteNumber(watts, fmt_), fmt_);
    if (!shown) return std::numeric_limits<double>::quiet_NaN();
    return FloorWhole(*shown * 10) / 10;
}

void PowerInput::trimmed()
{
    const double added = trim_.position();
    // An emptied power has nothing to trim; a power whose trim would not be
    // a finite number stays as it is.
    if (const auto watts = ReadNumber(power_.text(), fmt_); watts && std::isfinite(cutToTenths(*watts + added))) {
        power_.setText(WriteNumber(*watts + added, fmt_));
        if (const auto now = ReadNumber(power_.text(), fmt_))
            power_.setText(WriteNumber(FloorWhole(*now * 10) / 10, fmt_));
        recalculate_();
    }
    trim_.setPosition(0);  // springs back; from a non-zero place this runs once more with 0
}

}  // namespace tevaro
