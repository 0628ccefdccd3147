#pragma once
// The controls bound to the page's elements. The texts live in the elements;
// the page's script (dom_library.js) reports the user's typing, keys, focus
// changes and scroll-bar actions, and these classes raise the notifications
// by the same rules as the desktop's widgets:
//  - a text set from code raises change at once, inside the set, and only
//    when the text really changes; typing raises key-down and key-press and
//    then change;
//  - a slider raises change only when its position really changes, whether
//    set from code or moved by the user (arrows, track, a thumb dropped);
//  - focus-lost comes when the focus moves from the control to another one,
//    not when the browser window or tab as a whole loses the focus.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/operating_values.h"
#include "form/controls.h"

namespace tevaro::web {

// An element of the page by its id, known to the page's script by a handle.
class PageElement {
public:
    explicit PageElement(const char* id);
    int handle() const { return handle_; }
    void setHidden(bool hidden);
    bool isHidden() const;

private:
    int handle_;
};

class WebTextField final : public TextField {
public:
    explicit WebTextField(const char* id);
    // From now on the page reports the user's typing, keys and focus changes.
    void listen();

    std::string text() const override;
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { element_.setHidden(!visible); }
    bool isVisible() const override { return !element_.isHidden(); }
    void setFocus() override;

    // What the page reports of the user.
    void userEdited() { raise(on.change); }
    void userKey(FieldKey key) { raise(on.key, key); }
    void userLeft() { raise(on.focusLost); }

    int handle() const { return element_.handle(); }

private:
    PageElement element_;
};

class WebSlider final : public Slider {
public:
    // valueText says a position as a screen reader is to read it.
    using ValueText = std::function<std::string(std::int16_t position)>;
    WebSlider(const char* id, SliderSpan span, std::int16_t smallStep, std::int16_t largeStep, ValueText valueText);
    // From now on the page reports the user's moves and focus changes.
    void listen();

    std::int16_t position() const override { return position_; }
    void setPosition(std::int16_t position) override;

    // A user's move to a new position (already within the range): applied as
    // setPosition is; the thumb is drawn again either way, since a drag may
    // have left it elsewhere.
    void userMoved(std::int16_t position);
    void userLeft() { raise(on.focusLost); }

    // Draws the thumb and tells its value text again: for a value text that
    // follows more than the position.
    void show() const;

    int handle() const { return element_.handle(); }

private:
    PageElement element_;
    std::int16_t minimum_, maximum_, position_;
    std::int16_t smallStep_, largeStep_;
    ValueText valueText_;
};

class WebLabel final : public StaticLabel {
public:
    explicit WebLabel(const char* id) : element_(id) {}
    void setVisible(bool visible) override { element_.setHidden(!visible); }
    bool isVisible() const override { return !element_.isHidden(); }

private:
    PageElement element_;
};

// The page's polite live region: what is said into it a screen reader
// reads out without moving the focus.
class LiveRegion {
public:
    explicit LiveRegion(const char* id) : element_(id) {}
    void say(const std::string& sentence);

private:
    PageElement element_;
};

}  // namespace tevaro::web
