// Runs the table of user actions and expected window contents
// (form_cases.txt, which the browser test runs on the page too) on the plain
// model of the controls, so that both front-ends answer to the same cases.
//   plain_cases FORM_CASES_TXT

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/heat_sink_form.h"
#include "form/key_codes.h"
#include "plain/plain_window.h"

namespace {

using namespace tevaro;

// One line of the table: the verb, then the name and the argument as the next two
// whitespace-separated words, either left empty when the line has fewer; the line number is kept
// only to place failure messages.
struct Step {
    int line;
    std::string verb, name, argument;
};

struct Case {
    std::string title;
    std::vector<Step> steps;
};

// Blank lines and lines that begin with '#' are skipped; a "case" line opens a new case, and every
// other line is a step of the latest case, so a step before any case throws.
std::vector<Case> readCases(const char* path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::vector<Case> cases;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        Step step{line, {}, {}, {}};
        words >> step.verb;
        if (step.verb == "case") {
            // The title is whatever follows the five characters of "case " on that line.
            cases.push_back({text.substr(5), {}});
            continue;
        }
        // Only the third word becomes the argument, so a typed text or expected text cannot hold a
        // space.
        words >> step.name >> step.argument;
        if (cases.empty()) throw std::runtime_error("a step before the first case at line " + std::to_string(line));
        cases.back().steps.push_back(step);
    }
    return cases;
}

// One case on a fresh window; the first failed expectation, or "" when all held.
std::string run(const Case& c)
{
    // Each case starts from a fresh window and form with the German conventions, so the table
    // writes its expected texts in German number format.
    PlainWindow window(NumberFormat::german());
    HeatSinkForm form(window.controls(), NumberFormat::german());

    // Fields are searched before sliders, each in table order; "(none)" when no control reports
    // the focus.
    auto focusName = [&window]() -> std::string {
        for (const FieldRow& row : fieldRows())
            if (window.field(row.name).hasFocus()) return row.name;
        for (const SliderRow& row : sliderRows())
            if (window.slider(row.name).hasFocus()) return row.name;
        return "(none)";
    };
    // A name found among the fields asks that field; any other name is looked up as a label.
    auto isShown = [&window](const std::string& name) {
        for (const FieldRow& row : fieldRows())
            if (row.name == name) return window.field(name).isVisible();
        return window.label(name).isVisible();
    };
    // The focus is taken only when the field lacks it, so typing into the field that already holds
    // it does not move the focus first.
    auto typeInto = [&](const std::string& name, const std::string& text) {
        PlainTextField& field = window.field(name);
        if (!field.hasFocus()) field.takeFocus();
        for (char ch : text) field.typeChar(ch);
    };

    for (const Step& s : c.steps) {
        const std::string at = "line " + std::to_string(s.line) + ": ";
        if (s.verb == "click") {
            window.field(s.name).takeFocus();
        } else if (s.verb == "clear") {
            PlainTextField& field = window.field(s.name);
            field.takeFocus();
            // Then edit("") leaves the field with no text.
            field.pressKey(8, 8);  // Backspace over the selected text
            field.edit("");
        } else if (s.verb == "type") {
            typeInto(s.name, s.argument);
        } else if (s.verb == "key") {
            PlainTextField& field = window.field(s.name);
            // A key is pressed only in the field that holds the focus, as a user can; otherwise
            // the case fails here.
            if (!field.hasFocus()) return at + s.name + " does not hold the focus";
            // Enter is given as both key code and character; ArrowUp only as a key code.
            if (s.argument == "Enter") field.pressKey(kCharEnter, kCharEnter);
            else if (s.argument == "ArrowUp") field.pressKey(kKeyUp);
            else return at + "unknown key " + s.argument;
        } else if (s.verb == "arrow") {
            // The argument goes through std::stoi, so a non-number throws and ends the whole run
            // with status 1.
            window.slider(s.name).clickArrow(std::stoi(s.argument));
        } else if (s.verb == "track") {
            window.slider(s.name).clickTrack(std::stoi(s.argument));
        } else if (s.verb == "drop") {
            window.slider(s.name).dropThumb(static_cast<std::int16_t>(std::stoi(s.argument)));
        } else if (s.verb == "expect") {
            const std::string text = window.field(s.name).text();
            if (text != s.argument) return at + s.name + " shows \"" + text + "\", not \"" + s.argument + "\"";
        } else if (s.verb == "position") {
            const int position = window.slider(s.name).position();
            if (position != std::stoi(s.argument))
                return at + s.name + " stands at " + std::to_string(position) + ", not " + s.argument;
        } else if (s.verb == "shown" || s.verb == "hidden") {
            if (isShown(s.name) != (s.verb == "shown")) return at + s.name + " is not " + s.verb;
        } else if (s.verb == "focus") {
            if (focusName() != s.name) return at + "the focus is in " + focusName() + ", not " + s.name;
        } else {
            return at + "unknown step " + s.verb;
        }
    }
    // An empty text means every step held.
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FORM_CASES_TXT\n", argv[0]);
        // Status 2 for a wrong call, apart from 1 for failures.
        return 2;
    }
    int passed = 0, failed = 0;
    // Any exception, from reading the file or from a step, stops the run before the count is
    // printed.
    try {
        for (const Case& c : readCases(argv[1])) {
            const std::string failure = run(c);
            if (failure.empty()) {
                ++passed;
            } else {
                ++failed;
                std::printf("FAIL %s\n     %s\n", c.title.c_str(), failure.c_str());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plain_cases: %s\n", error.what());
        return 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A file with no cases fails too, so an empty or all-comment table never passes.
    return failed == 0 && passed > 0 ? 0 : 1;
}
