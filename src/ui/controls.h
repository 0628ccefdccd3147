#pragma once
// The three kinds of control that all of the program's logic talks to.
// Setting a text or a position from code raises that control's change
// notification at once, inside the set; a slider raises change only when its
// position really changes. Implemented on Qt widgets and on a plain in-memory model.

#include <cstdint>
#include <functional>
#include <string>

namespace tevaro {

// Anything that can be shown or hidden.
class Control {
public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

class TextField : public Control {
public:
    struct Notifications {
        std::function<void()> change;
        std::function<void(std::int16_t keyCode, std::int16_t shift)> keyDown;
        std::function<void(std::int16_t charCode)> keyPress;
        std::function<void()> focusLost;
    };
    Notifications on;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setFocus() = 0;
};

class Slider {
public:
    struct Notifications {
        std::function<void()> change;
        std::function<void()> focusLost;
    };
    Notifications on;

    virtual ~Slider() = default;
    virtual std::int16_t position() const = 0;
    // Kept within minimum and maximum, as a scroll bar does.
    virtual void setPosition(std::int16_t position) = 0;
};

class StaticLabel : public Control {};

// Key and character codes that the handlers look at.
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kCharEnter = 13;

// Calls a notification if one is connected.
template <typename F, typename... Args>
void raise(const F& notification, Args... args)
{
    if (notification) notification(args...);
}

// Every control the logic reads or writes, by its name in the window.
struct Controls {
    TextField& DJ;
    TextField& RJG;
    TextField& PV;
    TextField& DU;
    TextField& RGK;
    TextField& RK;
    TextField& TK;
    TextField& MK;
    Slider& HScroll1;
    Slider& HScroll2;
    Slider& HScroll3;
    Slider& HScroll4;
    Slider& HScroll5;
    StaticLabel& Label38;  // the warning "Werte unrealistisch"
    StaticLabel& Label39;  // with Label42: the degree sign
    StaticLabel& Label40;  // Δϑ
    StaticLabel& Label41;  // K/W
    StaticLabel& Label42;  // C
};

// Binds the named controls, each looked up by its name.
template <typename FieldOf, typename SliderOf, typename LabelOf>
Controls bindControls(FieldOf field, SliderOf slider, LabelOf label)
{
    return {field("DJ"),        field("RJG"),       field("PV"),        field("DU"),        field("RGK"),
            field("RK"),        field("TK"),        field("MK"),        slider("HScroll1"), slider("HScroll2"),
            slider("HScroll3"), slider("HScroll4"), slider("HScroll5"), label("Label38"),   label("Label39"),
            label("Label40"),   label("Label41"),   label("Label42")};
}

}  // namespace tevaro
