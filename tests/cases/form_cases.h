#pragma once
// The table of user actions and expected window contents (form_cases.txt),
// read and run on a front-end through a driver of its own. The browser test
// (window.test.mjs) runs the same table on the page.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "form/window_table.h"

namespace tevaro::cases {

struct Step {
    int line;
    std::string verb, name, argument;
};

struct Case {
    std::string title;
    std::vector<Step> steps;
};

// The user's actions in a window and what it shows, on one front-end.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    virtual void click(const std::string& field) = 0;
    virtual void clear(const std::string& field) = 0;                            // focus, select all, Backspace
    virtual void type(const std::string& field, const std::string& text) = 0;    // at the end, key by key
    virtual void key(const std::string& field, const std::string& keyName) = 0;  // Enter or ArrowUp
    virtual void arrow(const std::string& slider, int direction) = 0;
    virtual void track(const std::string& slider, int direction) = 0;  // at the far end of the track
    virtual void drop(const std::string& slider, int position) = 0;
    virtual std::string text(const std::string& field) = 0;
    virtual int position(const std::string& slider) = 0;
    virtual bool shown(const std::string& control) = 0;
    virtual std::string focus() = 0;
};

// The text a field opens with, from the window table: an input's start
// value, a result's stored text (which the calculation gives for the start
// values; the results step's tests hold it to that).
inline std::string openingText(const std::string& field)
{
    for (const FieldRow& row : fieldRows())
        if (row.name == field) return initialText(row, NumberFormat::german());
    throw std::runtime_error("no field named " + field);
}

// The steps as the table writes them; "opening NAME" expects the field's
// opening text.
inline std::vector<Case> readCases(const char* path)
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
            cases.push_back({text.substr(5), {}});
            continue;
        }
        words >> step.name >> step.argument;
        if (step.verb == "opening") step = {line, "expect", step.name, openingText(step.name)};
        if (cases.empty()) throw std::runtime_error("a step before the first case at line " + std::to_string(line));
        cases.back().steps.push_back(step);
    }
    return cases;
}

// One case on a freshly opened window; the first failed expectation, or "" when all held.
inline std::string runCase(WindowDriver& window, const Case& c)
{
    for (const Step& s : c.steps) {
        const std::string at = "line " + std::to_string(s.line) + ": ";
        if (s.verb == "click") {
            window.click(s.name);
        } else if (s.verb == "clear") {
            window.clear(s.name);
        } else if (s.verb == "type") {
            window.type(s.name, s.argument);
        } else if (s.verb == "key") {
            if (window.focus() != s.name) return at + s.name + " does not hold the focus";
            if (s.argument != "Enter" && s.argument != "ArrowUp") return at + "unknown key " + s.argument;
            window.key(s.name, s.argument);
        } else if (s.verb == "arrow") {
            window.arrow(s.name, std::stoi(s.argument));
        } else if (s.verb == "track") {
            window.track(s.name, std::stoi(s.argument));
        } else if (s.verb == "drop") {
            window.drop(s.name, std::stoi(s.argument));
        } else if (s.verb == "expect") {
            const std::string text = window.text(s.name);
            if (text != s.argument) return at + s.name + " shows \"" + text + "\", not \"" + s.argument + "\"";
        } else if (s.verb == "position") {
            const int position = window.position(s.name);
            if (position != std::stoi(s.argument))
                return at + s.name + " stands at " + std::to_string(position) + ", not " + s.argument;
        } else if (s.verb == "shown" || s.verb == "hidden") {
            if (window.shown(s.name) != (s.verb == "shown")) return at + s.name + " is not " + s.verb;
        } else if (s.verb == "focus") {
            const std::string focus = window.focus();
            if (focus != s.name) return at + "the focus is in " + focus + ", not " + s.name;
        } else {
            return at + "unknown step " + s.verb;
        }
    }
    return {};
}

// Runs every case of the file, each on a window that openWindow() makes;
// prints the failures and a closing count. The process's exit status.
template <typename OpenWindow>
int runAll(const char* path, OpenWindow openWindow)
{
    int passed = 0, failed = 0;
    try {
        for (const Case& c : readCases(path)) {
            auto window = openWindow();
            const std::string failure = runCase(*window, c);
            if (failure.empty()) {
                ++passed;
            } else {
                ++failed;
                std::printf("FAIL %s\n     %s\n", c.title.c_str(), failure.c_str());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace tevaro::cases
