// Runs the table of user actions and expected window contents
// (form_cases.txt, which the browser test runs on the page too) on the plain
// model of the controls.
//   plain_cases FORM_CASES_TXT

#include <cstdio>
#include <memory>

#include "form/heat_sink_form.h"
#include "form_cases.h"
#include "plain/plain_window.h"

namespace {

using namespace tevaro;

// Carries out each action of the case table on a PlainWindow model, with a HeatSinkForm attached
// to that window's controls, and reads texts, slider positions, visibility and focus back from the
// same model.
class PlainDriver final : public cases::WindowDriver {
public:
    void click(const std::string& name) override { window_.field(name).takeFocus(); }
    void clear(const std::string& name) override
    {
        PlainTextField& field = window_.field(name);
        field.takeFocus();
        field.edit("");  // Backspace over the selected text
    }
    void type(const std::string& name, const std::string& text) override
    {
        PlainTextField& field = window_.field(name);
        // Focus is taken only when the field lacks it, so a second type action on the focused
        // field goes on from where the first stopped.
        if (!field.hasFocus()) field.takeFocus();
        for (char ch : text) field.typeChar(ch);
    }
    void key(const std::string& name, const std::string& keyName) override
    {
        // Any key name other than "Enter" is taken as FieldKey::Previous.
        window_.field(name).press(keyName == "Enter" ? FieldKey::Next : FieldKey::Previous);
    }
    void arrow(const std::string& name, int direction) override { window_.slider(name).clickArrow(direction); }
    void track(const std::string& name, int direction) override { window_.slider(name).clickTrack(direction); }
    void drop(const std::string& name, int position) override
    {
        // The table's position is narrowed to the 16-bit value that dropThumb takes.
        window_.slider(name).dropThumb(static_cast<std::int16_t>(position));
    }
    std::string text(const std::string& name) override { return window_.field(name).text(); }
    int position(const std::string& name) override { return window_.slider(name).position(); }
    bool shown(const std::string& name) override
    {
        // Names listed in fieldRows are looked up as fields; every other name is looked up as a
        // label.
        for (const FieldRow& row : fieldRows())
            if (row.name == name) return window_.field(name).isVisible();
        return window_.label(name).isVisible();
    }
    std::string focus() override
    {
        // Fields are searched before sliders, and the first focused control found is reported;
        // "(none)" matches what QtDriver reports when nothing has focus.
        for (const FieldRow& row : fieldRows())
            if (window_.field(row.name).hasFocus()) return row.name;
        for (const SliderRow& row : sliderRows())
            if (window_.slider(row.name).hasFocus()) return row.name;
        return "(none)";
    }

private:
    // window_ must stay declared before form_: members are built in order, so the window and its
    // controls exist when form_ is handed window_.controls().
    PlainWindow window_{NumberFormat::german()};
    HeatSinkForm form_{window_.controls(), NumberFormat::german()};
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FORM_CASES_TXT\n", argv[0]);
        return 2;
    }
    // runAll is given a factory, so each call to it gets a new driver with its own window and
    // form.
    return cases::runAll(argv[1], [] { return std::make_unique<PlainDriver>(); });
}
