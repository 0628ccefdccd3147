/*
 * In-memory controls that behave like the widgets do. A text field and a slider raise change only
 * when their value really differs, and user actions go through focus first. A shared focus object
 * tells the control that loses the focus.
 */
#include "ui/plain_controls.h"

#include <algorithm>

namespace tevaro {

void PlainFocus::moveTo(PlainFocusable* control)
{
    // Moving to the control that already has the focus raises no focus-lost. current_ is changed
    // before lostFocus is called, so the handler already sees the new owner.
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

void PlainTextField::pressKey(std::int16_t keyCode, std::int16_t charCode, std::int16_t shift)
{
    raise(on.keyDown, keyCode, shift);
    // A charCode of 0 stands for a key that types no character, so only keyDown fires.
    if (charCode != 0) raise(on.keyPress, charCode);
}

void PlainTextField::typeChar(char c)
{
    pressKey(static_cast<std::int16_t>(c), static_cast<std::int16_t>(c));
    setText(text_ + c);
}

void PlainSlider::setPosition(std::int16_t position)
{
    const std::int16_t kept = std::clamp(position, minimum_, maximum_);
    if (kept == position_) return;
    position_ = kept;
    raise(on.change);
}

void PlainSlider::userMove(int target)
{
    takeFocus();
    // The target is clamped as an int before it is narrowed, so a step past the range cannot wrap
    // around in int16. For example, HScroll1 at 160 with a track click of +1 clamps to 160 and
    // raises no change.
    setPosition(static_cast<std::int16_t>(std::clamp(target, int{minimum_}, int{maximum_})));
}

void PlainSlider::clickArrow(int direction) { userMove(position_ + direction * smallStep_); }
void PlainSlider::clickTrack(int direction) { userMove(position_ + direction * largeStep_); }
void PlainSlider::dropThumb(std::int16_t position) { userMove(position); }

}  // namespace tevaro
