#include "form/power_input.h"

#include <cmath>

namespace tevaro {

PowerInput::PowerInput(TextField& power, Slider& trim, const PowerValue& value, const NumberFormat& fmt,
                       std::function<void()> recalculate)
    : power_(power), trim_(trim), fmt_(fmt), recalculate_(std::move(recalculate)),
      notNumberText_(WriteNumber(value.notANumber, fmt)), notAboveZeroText_(WriteNumber(value.notAboveZero, fmt))
{
    power_.on.change = [this] { powerChanged(); };
    trim_.on.change = [this] { trimmed(); };
    trim_.on.focusLost = [this] { trim_.setPosition(0); };
}

void PowerInput::powerChanged()
{
    if (power_.text().empty()) return;
    if (!IsNumber(power_.text(), fmt_)) power_.setText(notNumberText_);
    if (ReadNumber(power_.text(), fmt_).value_or(1.0) <= 0) power_.setText(notAboveZeroText_);
    recalculate_();
}

void PowerInput::trimmed()
{
    const double added = trim_.position();
    // An emptied power has nothing to trim; a power whose trim, read back from
    // its text and cut to tenths, would not be a finite number stays as it is.
    const auto watts = ReadNumber(power_.text(), fmt_);
    const auto trimmedText = watts ? ReadNumber(WriteNumber(*watts + added, fmt_), fmt_) : std::nullopt;
    if (trimmedText && std::isfinite(cutToTenths(*trimmedText))) {
        power_.setText(WriteNumber(*watts + added, fmt_));
        if (const auto now = ReadNumber(power_.text(), fmt_)) power_.setText(WriteNumber(cutToTenths(*now), fmt_));
        recalculate_();
    }
    trim_.setPosition(0);  // springs back; from a non-zero place this runs once more with 0
}

}  // namespace tevaro
