#include "plain/plain_controls.h"

#include <algorithm>

namespace tevaro {

void PlainFocus::moveTo(PlainFocusable* control)
{
    if (control == current_) return;
    PlainFocusable* previous = current_;
    current_ = control;
    if (previous) previous->lostFocus();
}

void PlainTextField::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    raise(on.change);
}

void PlainTextField::typeChar(char c) { setText(text_ + c); }

void PlainSlider::setPosition(std::int16_t position)
{
    const std::int16_t kept = std::clamp(position, minimum_, maximum_);
    if (kept == position_) return;
    position_ = kept;
    raise(on.change);
}

// The press takes the focus first; what that sets off (a field that
// applies its text on leaving) may move this slider before the step.
void PlainSlider::userStep(int steps)
{
    takeFocus();
    setPosition(static_cast<std::int16_t>(std::clamp(position_ + steps, int{minimum_}, int{maximum_})));
}

void PlainSlider::clickArrow(int direction) { userStep(direction * smallStep_); }
void PlainSlider::clickTrack(int direction) { userStep(direction * largeStep_); }

void PlainSlider::dropThumb(std::int16_t position)
{
    takeFocus();
    setPosition(position);
}

}  // namespace tevaro
