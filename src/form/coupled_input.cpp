/*
 * Couples a slider-backed value's field to its slider. The field's handler rewrites a text that
 * cannot stand and moves the slider, and the slider's handler writes its value back into the
 * field; each write raises the next handler, nested.
 */
#include "form/coupled_input.h"

namespace tevaro {

std::string sliderFieldText(const SliderBackedValue& value, std::int16_t position, const NumberFormat& fmt)
{
    return WriteNumber(value.valueAt(position), fmt);
}

CoupledInput::CoupledInput(CoupledInputRow row, const NumberFormat& fmt, std::function<void()> recalculate)
    : row_(row), fmt_(fmt), recalculate_(std::move(recalculate)),
      notNumberText_(WriteNumber(row.value.notANumber, fmt)), aboveText_(WriteNumber(row.value.upper, fmt)),
      belowText_(WriteNumber(row.value.lower, fmt))
{
    // Only one field notification is connected here: an OnChange field is checked as it is typed,
    // and any other only when the focus leaves it.
    if (row_.value.checked == CheckedWhen::OnChange) row_.field.on.change = [this] { fieldChanged(); };
    else row_.field.on.focusLost = [this] { fieldLeft(); };
    row_.slider.on.change = [this] { sliderChanged(); };
}

void CoupledInput::fieldChanged()
{
    // An emptied field is left alone while it is being edited: it is neither checked nor
    // recalculated.
    if (row_.field.text().empty()) return;
    validate();
    recalculate_();
}

void CoupledInput::fieldLeft()
{
    if (!row_.field.text().empty()) validate();
    recalculate_();
}

// Every step reads the field anew: a text set by one step (which runs this
// field's handler again, nested) is what the next step sees.
void CoupledInput::validate()
{
    TextField& field = row_.field;
    const SliderBackedValue& v = row_.value;
    if (!IsNumber(field.text(), fmt_)) field.setText(notNumberText_);
    // Because of value_or(v.lower), a text that still reads as no number passes both range checks,
    // so no range text is written over it.
    if (ReadNumber(field.text(), fmt_).value_or(v.lower) > v.upper) field.setText(aboveText_);
    if (ReadNumber(field.text(), fmt_).value_or(v.lower) < v.lower) field.setText(belowText_);
    if (const auto value = ReadNumber(field.text(), fmt_))
        row_.slider.setPosition(ToPosition(*value * v.positionsPerUnit));
}

void CoupledInput::sliderChanged()
{
    row_.field.setText(sliderFieldText(row_.value, row_.slider.position(), fmt_));
    if (row_.value.sliderRecalculates) recalculate_();
}

}  // namespace tevaro
