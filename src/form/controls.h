#pragma once
// The three kinds of control that all of the program's logic talks to.
// Setting a text or a position from code raises that control's change
// notification at once, inside the set; a slider raises change only when its
// position really changes. Implemented on Qt widgets, on a plain in-memory
// model and on the browser page's elements.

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

// What a key pressed in a field means to the window: Enter goes on to the
// next input, Up back to the previous one. Each front-end knows its keys.
enum class FieldKey : std::uint8_t { Next, Previous };

class TextField : public Control {
public:
    struct Notifications {
        std::function<void()> change;
        std::function<void(FieldKey)> key;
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

// Calls a notification if one is connected.
template <typename F, typename... Args>
void raise(const F& notification, Args... args)
{
    if (notification) notification(args...);
}

}  // namespace tevaro
