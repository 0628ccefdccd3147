#pragma once
// An in-memory model of the window's controls that raises the same
// notifications at the same moments as the real widgets. The logic's tests
// and benchmarks run on it; the user's actions are methods of its own.

#include <cstdint>
#include <string>

#include "form/controls.h"

namespace tevaro {

class PlainFocusable;

// Which control of the window holds the keyboard focus.
class PlainFocus {
public:
    PlainFocusable* current() const { return current_; }
    // Moves the focus; the control that loses it is told afterwards.
    void moveTo(PlainFocusable* control);

private:
    PlainFocusable* current_ = nullptr;
};

class PlainFocusable {
public:
    explicit PlainFocusable(PlainFocus& focus) : focus_(focus) {}
    virtual ~PlainFocusable() = default;
    bool hasFocus() const { return focus_.current() == this; }
    // A click into the control or a set-focus call.
    void takeFocus() { focus_.moveTo(this); }
    virtual void lostFocus() = 0;

protected:
    PlainFocus& focus_;
};

class PlainTextField final : public TextField, public PlainFocusable {
public:
    PlainTextField(PlainFocus& focus, std::string text) : PlainFocusable(focus), text_(std::move(text)) {}

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void setFocus() override { takeFocus(); }
    void lostFocus() override { raise(on.focusLost); }

    // The user's actions: Enter or Up, as the window takes them; typing,
    // deleting or pasting replaces the text.
    void press(FieldKey key) { raise(on.key, key); }
    void typeChar(char c);
    void edit(const std::string& text) { setText(text); }

private:
    std::string text_;
    bool visible_ = true;
};

class PlainSlider final : public Slider, public PlainFocusable {
public:
    PlainSlider(PlainFocus& focus, std::int16_t minimum, std::int16_t maximum, std::int16_t position,
                std::int16_t smallStep, std::int16_t largeStep)
        : PlainFocusable(focus), minimum_(minimum), maximum_(maximum), position_(position), smallStep_(smallStep),
          largeStep_(largeStep)
    {
    }

    std::int16_t position() const override { return position_; }
    void setPosition(std::int16_t position) override;
    void lostFocus() override { raise(on.focusLost); }

    std::int16_t minimum() const { return minimum_; }
    std::int16_t maximum() const { return maximum_; }

    // The user's actions; each takes the focus first, as a mouse press does.
    void clickArrow(int direction);  // -1 left, +1 right: the small step
    void clickTrack(int direction);  // the large step
    void dropThumb(std::int16_t position);

private:
    void userStep(int steps);

    std::int16_t minimum_, maximum_, position_, smallStep_, largeStep_;
};

class PlainLabel final : public StaticLabel {
public:
    explicit PlainLabel(bool visible = true) : visible_(visible) {}
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

private:
    bool visible_;
};

}  // namespace tevaro
