#include "input/coupled_input.h"

namespace tevaro {

CoupledInput::CoupledInput(CoupledInputRow row, const NumberFormat& fmt, std::function<void()> recalculate)
    : row_(std::move(row)), fmt_(fmt), recalculate_(std::move(recalculate))
{
    if (row_.validation == Validation::OnChange) row_.field.on.change = [this] { fieldChanged(); };
    else row_.field.on.focusLost = [this] { fieldLeft(); };
    row_.slider.on.change = [this] { sliderChanged(); };
}

void CoupledInput::fieldChanged()
{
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
    if (!IsNumber(field.text(), fmt_)) field.setText(row_.notNumberText);
    if (ReadNumber(field.text(), fmt_).value_or(row_.lower) > row_.upper) field.setText(row_.aboveText);
    if (ReadNumber(field.text(), fmt_).value_or(row_.lower) < row_.lower) field.setText(row_.belowText);
    if (const auto value = ReadNumber(field.text(), fmt_)) row_.slider.setPosition(ToPosition(*value * row_.scale));
}

void CoupledInput::sliderChanged()
{
    row_.field.setText(WriteNumber(row_.slider.position() / row_.scale, fmt_));
    if (row_.sliderRecalculates) recalculate_();
}

}  // namespace tevaro
