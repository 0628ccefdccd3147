#pragma once
// The main window's controls as a plain in-memory model, built from the same
// tables as the Qt window and holding the same initial values.

#include <map>
#include <memory>
#include <string>

#include "engine/number_text.h"
#include "form/window_controls.h"
#include "plain/plain_controls.h"

namespace tevaro {

class PlainWindow {
public:
    explicit PlainWindow(const NumberFormat& fmt = NumberFormat::german());

    PlainTextField& field(const std::string& name) { return *fields_.at(name); }
    PlainSlider& slider(const std::string& name) { return *sliders_.at(name); }
    PlainLabel& label(const std::string& name) { return *labels_.at(name); }
    PlainFocus& focus() { return focus_; }
    const WindowControls& controls() const { return controls_; }

private:
    PlainFocus focus_;
    std::map<std::string, std::unique_ptr<PlainTextField>> fields_;
    std::map<std::string, std::unique_ptr<PlainSlider>> sliders_;
    std::map<std::string, std::unique_ptr<PlainLabel>> labels_;
    WindowControls controls_;
};

}  // namespace tevaro
