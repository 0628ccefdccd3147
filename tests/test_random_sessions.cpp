// Long random user sessions on the plain model of the window: typing key by
// key, deleting, pasting, sliders, the keyboard ring and focus clicks, with the
// program's rules checked after every single action. A failing session is cut
// down, by replaying it on fresh windows, to a list that still breaks the same
// rule and from which no single action can be left out; that list is printed.

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/heat_sink.h"
#include "engine/number_text.h"
#include "form/heat_sink_form.h"
#include "form/window_table.h"
#include "plain/plain_window.h"

using namespace tevaro;

namespace {

const NumberFormat& german()
{
    static const NumberFormat format = NumberFormat::german();
    return format;
}

// The controls by their names, from the window table: the inputs in the
// order of the keyboard ring, their sliders, the results and their units.
std::vector<const char*> namesOfInputs(bool sliders)
{
    std::vector<const char*> names;
    for (const InputRow& row : inputRows()) names.push_back(sliders ? row.names.slider : row.names.field);
    return names;
}
std::vector<const char*> namesOfResults(bool units)
{
    std::vector<const char*> names;
    for (const ResultRow& row : resultRows()) {
        if (!units) names.push_back(row.name);
        else
            for (const LabelPart& unit : row.units)
                if (unit.name) names.push_back(unit.name);
    }
    return names;
}
const std::vector<const char*> kInputs = namesOfInputs(false);
const std::vector<const char*> kSliders = namesOfInputs(true);
const std::vector<const char*> kResultFields = namesOfResults(false);
const std::vector<const char*> kResultLabels = namesOfResults(true);
// Everything a click can give the focus to: the inputs, the sliders, the results.
const std::vector<const char*> kClickTargets = [] {
    std::vector<const char*> names = kInputs;
    names.insert(names.end(), kSliders.begin(), kSliders.end());
    names.insert(names.end(), kResultFields.begin(), kResultFields.end());
    return names;
}();
const int kInputCount = static_cast<int>(kInputs.size());
constexpr int slot(Quantity q) { return static_cast<int>(indexOf(q)); }

constexpr int kActionsPerSeed = 10000;
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kDepthLimit = 8;     // deepest nesting of change notifications allowed
constexpr int kRunawayDepth = 64;  // beyond this a session stops instead of overflowing the stack

// ---------------------------------------------------------------------------
// Actions, recorded as data so that a session can be replayed on a fresh window.

enum class Kind { Type, Backspace, Paste, Clear, Arrow, Track, Drop, Enter, Up, Tab, Click };

struct Action {
    Action(Kind k, int t = 0, int n = 0, std::string s = {}) : kind(k), target(t), amount(n), text(std::move(s)) {}

    Kind kind;
    int target;        // index into kInputs, kSliders or kClickTargets
    int amount;        // arrow/track direction or dropped position
    std::string text;  // the typed character (one UTF-8 character) or the pasted text
};

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string describe(const Action& a)
{
    const auto sign = [](int n) { return (n > 0 ? "+" : "") + std::to_string(n); };
    switch (a.kind) {
    case Kind::Type: return "type " + quoted(a.text) + " into " + kInputs[a.target];
    case Kind::Backspace: return std::string("backspace in ") + kInputs[a.target];
    case Kind::Paste: return "paste " + quoted(a.text) + " over " + kInputs[a.target];
    case Kind::Clear: return std::string("clear ") + kInputs[a.target];
    case Kind::Arrow: return std::string(kSliders[a.target]) + " arrow " + sign(a.amount);
    case Kind::Track: return std::string(kSliders[a.target]) + " track " + sign(a.amount);
    case Kind::Drop: return std::string(kSliders[a.target]) + " thumb dropped at " + std::to_string(a.amount);
    case Kind::Enter: return "Enter";
    case Kind::Up: return "Up";
    case Kind::Tab: return "Tab";
    case Kind::Click: return std::string("click ") + kClickTargets[a.target];
    }
    return "?";
}

// The text without its last UTF-8 character.
std::string withoutLastCharacter(std::string text)
{
    if (text.empty()) return text;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    return text;
}

// ---------------------------------------------------------------------------
// A window with the program's logic, counting how deeply change notifications nest.

struct Session {
    PlainWindow w{german()};
    HeatSinkForm logic{w.controls(), german()};
    int depth = 0;
    int maxDepth = 0;  // since the last reset, i.e. within one action

    Session()
    {
        for (const FieldRow& row : fieldRows()) watch(w.field(row.name).on.change);
        for (const char* name : kSliders) watch(w.slider(name).on.change);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void watch(std::function<void()>& change)
    {
        change = [this, handler = change] {
            struct Level {
                int& depth;
                explicit Level(int& d) : depth(d) { ++depth; }
                ~Level() { --depth; }
            } level(depth);
            maxDepth = std::max(maxDepth, depth);
            if (depth > kRunawayDepth) throw std::runtime_error("change notifications nest without end");
            if (handler) handler();
        };
    }

    PlainTextField& input(int i) { return w.field(kInputs[static_cast<std::size_t>(i)]); }
    PlainSlider& slider(int i) { return w.slider(kSliders[static_cast<std::size_t>(i)]); }

    PlainFocusable& clickTarget(int i)
    {
        const std::string name = kClickTargets[static_cast<std::size_t>(i)];
        if (i >= kInputCount && i < 2 * kInputCount) return w.slider(name);
        return w.field(name);
    }

    // The index of the input field holding the focus, or -1.
    int focusedInput()
    {
        for (int i = 0; i < kInputCount; ++i)
            if (input(i).hasFocus()) return i;
        return -1;
    }

    std::string focusName()
    {
        for (int i = 0; i < static_cast<int>(kClickTargets.size()); ++i)
            if (clickTarget(i).hasFocus()) return kClickTargets[static_cast<std::size_t>(i)];
        return "nothing";
    }

    std::string state()
    {
        std::string out;
        for (const FieldRow& row : fieldRows())
            out += std::string(row.name) + "=" + quoted(w.field(row.name).text()) + " ";
        for (const char* name : kSliders)
            out += std::string(name) + "=" + std::to_string(w.slider(name).position()) + " ";
        out += "warning=" + std::string(w.label(kWarningName).isVisible() ? "shown" : "hidden");
        out += " focus=" + focusName();
        return out;
    }
};

// Carries out one action the way a user does it: keys and edits go to a field
// after a click into it (nothing happens when it has the focus already).
void perform(Session& s, const Action& a)
{
    switch (a.kind) {
    case Kind::Type: {
        PlainTextField& f = s.input(a.target);
        f.takeFocus();
        if (a.text.size() == 1) f.typeChar(a.text[0]);
        else f.edit(f.text() + a.text);  // a non-ASCII character
        break;
    }
    case Kind::Backspace: {
        PlainTextField& f = s.input(a.target);
        f.takeFocus();
        f.edit(withoutLastCharacter(f.text()));
        break;
    }
    case Kind::Paste:  // the whole text selected and replaced
        s.input(a.target).takeFocus();
        s.input(a.target).edit(a.text);
        break;
    case Kind::Clear:
        s.input(a.target).takeFocus();
        s.input(a.target).edit("");
        break;
    case Kind::Arrow: s.slider(a.target).clickArrow(a.amount); break;
    case Kind::Track: s.slider(a.target).clickTrack(a.amount); break;
    case Kind::Drop: s.slider(a.target).dropThumb(static_cast<std::int16_t>(a.amount)); break;
    case Kind::Enter:
    case Kind::Up: {
        // The key goes to whatever holds the focus: a field (input or result)
        // gets it as a key; a focused slider takes Up as one small step down, as
        // the window's sliders do.
        const bool enter = a.kind == Kind::Enter;
        for (int i = 0; i < static_cast<int>(kClickTargets.size()); ++i) {
            if (!s.clickTarget(i).hasFocus()) continue;
            const std::string name = kClickTargets[static_cast<std::size_t>(i)];
            if (!name.starts_with("HScroll")) {
                PlainTextField& f = s.w.field(name);
                f.press(enter ? FieldKey::Next : FieldKey::Previous);
            } else if (!enter) {
                s.w.slider(name).clickArrow(-1);
            }
            break;
        }
        break;
    }
    case Kind::Tab: {
        // Only the input fields are Tab stops; from anything else Tab comes to the first.
        const int from = s.focusedInput();
        s.input(from < 0 ? 0 : (from + 1) % kInputCount).takeFocus();
        break;
    }
    case Kind::Click: s.clickTarget(a.target).takeFocus(); break;
    }
}

// ---------------------------------------------------------------------------
// The program's rules, checked after every action.

struct Violation {
    std::string rule;     // which rule; shrinking keeps to the same one
    std::string message;  // what was seen
};

struct CoupledRule {
    const char* field;
    int slider;  // index into kSliders
    double scale, lower, upper;
    bool checkedOnLeaving;  // its text is applied only when the field is left
};
const std::vector<CoupledRule> kCoupled = [] {
    std::vector<CoupledRule> rules;
    for (const InputRow& row : inputRows())
        if (const SliderBackedValue* value = operatingValue(row.quantity).sliderBacked())
            rules.push_back({row.names.field, slot(row.quantity), value->positionsPerUnit, value->lower, value->upper,
                             value->checked == CheckedWhen::OnLeavingField});
    return rules;
}();
const int kTrim = slot(Quantity::PowerLoss);

// An extra rule a test can plant to check the shrinking itself.
using PlantedRule = std::function<std::optional<std::string>(Session&)>;

std::optional<Violation> check(Session& s, const PlantedRule& planted)
{
    // 1. Every slider within its range; the trim back at zero.
    for (int i = 0; i < kInputCount; ++i) {
        const PlainSlider& b = s.slider(i);
        if (b.position() < b.minimum() || b.position() > b.maximum())
            return Violation{"slider range", std::string(kSliders[static_cast<std::size_t>(i)]) + " at " +
                                                 std::to_string(b.position()) + " outside its range"};
    }
    if (s.slider(kTrim).position() != 0)
        return Violation{"slider range", std::string("the trim ") + kSliders[kTrim] + " stands at " +
                                             std::to_string(s.slider(kTrim).position())};

    // 2. A field coupled to a slider holds a number within its bounds that reads back
    //    to the slider's place. A field checked on leaving (DJ) only once it is applied,
    //    when it has lost the focus; an emptied field is left alone.
    for (const CoupledRule& r : kCoupled) {
        PlainTextField& f = s.w.field(r.field);
        if (f.text().empty() || (r.checkedOnLeaving && f.hasFocus())) continue;
        const auto value = ReadNumber(f.text(), german());
        const int position = s.slider(r.slider).position();
        if (!value) return Violation{"read-back", std::string(r.field) + " holds no number"};
        if (*value < r.lower || *value > r.upper)
            return Violation{"read-back", std::string(r.field) + " holds a value outside its bounds"};
        if (ToPosition(*value * r.scale) != position)
            return Violation{"read-back", std::string(r.field) + " does not read back to " +
                                              kSliders[static_cast<std::size_t>(r.slider)] + " at " +
                                              std::to_string(position)};
    }

    // 3. The power is empty or a positive number; while it is a number, the results are
    //    what the formula gives for the inputs: the sliders' values and the power.
    //
    //    When are the results recomputed? The results come from the slider positions and
    //    the power only. Every change of a slider's position recalculates: HScroll1,
    //    HScroll4 and HScroll5 directly, HScroll2 through the text it writes into RJG
    //    (that text always differs from the old one, which read back to the old place,
    //    so RJG's handler runs and recalculates), and a field's validation only moves its
    //    slider from inside a handler that recalculates afterwards. Every non-empty new
    //    power text recalculates. What does not recalculate — an emptied field, text
    //    typed into DJ before it loses the focus — leaves the sliders and the power as
    //    they were. So the only stale results are those left while the power is empty
    //    (the calculation then keeps what is shown, even as sliders move); the power
    //    cannot turn into a number again without its handler recalculating. The initial
    //    results are those of the initial inputs. Hence the rule holds after every
    //    action in which the power holds a number.
    const std::string power = s.w.field("PV").text();
    if (!power.empty()) {
        const auto p = ReadNumber(power, german());
        if (!p || !(*p > 0)) return Violation{"results", "PV holds something other than a positive number"};
        const auto valueOf = [&](Quantity q) {
            const SliderBackedValue* value = operatingValue(q).sliderBacked();
            return value ? value->valueAt(static_cast<std::int16_t>(s.slider(slot(q)).position())) : *p;
        };
        const auto sink = sizeHeatSink(operatingPointOf(valueOf), german());
        const bool warning = !sink || !sink->possible;
        if (sink)
            for (const ResultRow& row : resultRows())
                if (s.w.field(row.name).text() != (*sink)[row.result])
                    return Violation{"results", std::string(row.name) + " should read " + quoted((*sink)[row.result])};
        if (s.w.label(kWarningName).isVisible() != warning)
            return Violation{"results", std::string("the warning should be ") + (warning ? "shown" : "hidden")};
        for (const char* name : kResultFields)
            if (s.w.field(name).isVisible() == warning)
                return Violation{"results", std::string(name) + " should be " + (warning ? "hidden" : "shown")};
        for (const char* name : kResultLabels)
            if (s.w.label(name).isVisible() == warning)
                return Violation{"results", std::string(name) + " should be " + (warning ? "hidden" : "shown")};
    }

    // 4. Change notifications nest only a few levels deep.
    if (s.maxDepth > kDepthLimit)
        return Violation{"nesting", "change notifications nested " + std::to_string(s.maxDepth) + " deep"};

    if (planted)
        if (auto message = planted(s)) return Violation{"planted", *message};
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Random sessions.

// A small generator of our own (splitmix64), so a seed means the same session with every compiler.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// Texts worth pasting: edges of the fields' ranges, of the number texts and of doubles.
constexpr const char* kPasteTexts[] = {
    "",          "0",       "-0",     ",5",    "1e3",   "1e308",    "1e-400",   "1,79769313486232E+308",
    "1,8E+308",  "abc",     "4,1",    "150,5", "25,5",  "1,25",     "99999999", "-7",
    "0,0000001", "160",     "80",     "79,5",  "160,5", "159,5",    "200",      "50",
    "4",         "4,04",    "3,96",   "0,04",  "0,05",  "0,45",     "1,15",     "2,225",
    "1.000",     "1.000,5", " 42 ",   "+3",    "1e-5",  "1E+15",    "4,9E-324", "1e-320",
    "8,9E-307",  "1e-306",  "1e307",  "-0,0",  "heiß",  "ä",        "−5",       "1e",
    "e5",        ",",       "-",      "∞",     "NaN",   "12,345.6", "1.2",      "0,00001",
    "1E-05",     "65535",   "-32769", "1,1"};

// One character as the user types it: digits mostly, separators, signs, exponent
// letters, blanks, other letters, '&' (whose character code equals the Up key's
// code and must not move the focus) and now and then a non-ASCII one. Enter is
// an action of its own.
Action typed(Random& rnd, int field)
{
    static const std::array<std::string, 3> foreign{"ä", "µ", "−"};
    static const std::string ascii = ",.-+eE xkq&";
    Action a(Kind::Type, field);
    const int roll = rnd.below(100);
    if (roll < 60) {
        a.text = std::string(1, static_cast<char>('0' + rnd.below(10)));
    } else if (roll < 95) {
        a.text = std::string(1, ascii[static_cast<std::size_t>(rnd.below(static_cast<int>(ascii.size())))]);
    } else {
        a.text = foreign[static_cast<std::size_t>(rnd.below(3))];
    }
    return a;
}

std::string digits(Random& rnd, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + rnd.below(10));
    return out;
}

// A random number text: one the program itself could write, or one put together
// from signs, digits, separators and an exponent, valid or not.
std::string randomNumberText(Random& rnd)
{
    switch (rnd.below(4)) {
    case 0: return WriteNumber(rnd.between(-200, 2000) / std::pow(10.0, rnd.below(4)), german());
    case 1: {
        const double unit = static_cast<double>(rnd.next() >> 11) / 9007199254740992.0;
        return WriteNumber(unit * rnd.between(1, 200) - rnd.between(0, 20), german());
    }
    case 2: {
        std::string out = rnd.chance(50) ? "1" : digits(rnd, 1);
        if (rnd.chance(50)) out += "," + digits(rnd, rnd.between(1, 3));
        out += rnd.chance(50) ? "e" : "E";
        out += rnd.chance(60) ? "-" : (rnd.chance(50) ? "+" : "");
        return out + std::to_string(rnd.between(290, 330));
    }
    default: {
        std::string out = rnd.chance(10) ? " " : "";
        out += rnd.chance(15) ? "-" : (rnd.chance(10) ? "+" : "");
        const int whole = rnd.between(0, 5);
        for (int i = 0; i < whole; ++i) {
            if (i > 0 && rnd.chance(15)) out += '.';
            out += digits(rnd, 1);
        }
        if (rnd.chance(50)) out += "," + digits(rnd, rnd.between(0, 4));
        if (rnd.chance(15))
            out += (rnd.chance(50) ? "e" : "E") + std::string(rnd.chance(40) ? "-" : "") +
                   std::to_string(rnd.between(0, 20));
        if (rnd.chance(10)) out += " ";
        return out;
    }
    }
}

// The next action of a session; typing and keys mostly go where the focus is.
Action nextAction(Random& rnd, Session& s)
{
    const int focused = s.focusedInput();
    const auto someInput = [&] { return focused >= 0 && rnd.chance(80) ? focused : rnd.below(kInputCount); };
    const int roll = rnd.below(100);
    if (roll < 30) return typed(rnd, someInput());
    if (roll < 38) return {Kind::Backspace, someInput()};
    if (roll < 44)
        return {Kind::Paste, someInput(), 0, kPasteTexts[rnd.below(static_cast<int>(std::size(kPasteTexts)))]};
    if (roll < 50) return {Kind::Paste, someInput(), 0, randomNumberText(rnd)};
    if (roll < 54) return {Kind::Clear, someInput()};
    if (roll < 63) return {Kind::Arrow, rnd.below(kInputCount), rnd.chance(50) ? 1 : -1};
    if (roll < 69) return {Kind::Track, rnd.below(kInputCount), rnd.chance(50) ? 1 : -1};
    if (roll < 77) {
        const int i = rnd.below(kInputCount);
        return {Kind::Drop, i, rnd.between(s.slider(i).minimum(), s.slider(i).maximum())};
    }
    if (roll < 83) return {Kind::Enter};
    if (roll < 87) return {Kind::Up};
    if (roll < 93) return {Kind::Tab};
    return {Kind::Click, rnd.below(static_cast<int>(kClickTargets.size()))};
}

// ---------------------------------------------------------------------------
// Running, replaying and shrinking.

struct Failure {
    std::size_t step;  // index of the action after which a rule was broken; actions.size() for the initial state
    Violation violation;
    std::string state;
};

// How often the sessions came by the situations the rules are about, so that a
// change to the generator cannot quietly leave them out.
struct Coverage {
    long long resultsShown = 0;       // the power a number, the results shown
    long long warningShown = 0;       // the power a number, the warning shown for a finite result
    long long notFinite = 0;          // the power so small that the quotient is not finite
    long long powerEmpty = 0;         // the power emptied: results kept as they were
    long long unappliedJunction = 0;  // DJ focused, its text not what its slider would write
    long long fieldOwnText = 0;       // RJG, DU or RGK holding a text of its own that reads back (e.g. "1,25")
    long long fieldEmpty = 0;         // RJG, DU or RGK emptied
};

struct Totals {
    long long actions = 0;
    int maxDepth = 0;
    Coverage seen;
};

void observe(Session& s, Coverage& seen)
{
    const std::string power = s.w.field("PV").text();
    if (power.empty()) {
        ++seen.powerEmpty;
    } else if (const auto p = ReadNumber(power, german())) {
        const double r = (s.slider(slot(Quantity::JunctionTemperature)).position() -
                          s.slider(slot(Quantity::AmbientTemperature)).position()) /
                         *p;
        if (!std::isfinite(r)) ++seen.notFinite;
        else if (s.w.label(kWarningName).isVisible()) ++seen.warningShown;
        else ++seen.resultsShown;
    }
    PlainTextField& dj = s.w.field("DJ");
    if (dj.hasFocus() && dj.text() != WriteNumber(s.slider(slot(Quantity::JunctionTemperature)).position(), german()))
        ++seen.unappliedJunction;
    for (const CoupledRule& r : kCoupled) {
        if (std::string(r.field) == "DJ") continue;
        const std::string text = s.w.field(r.field).text();
        if (text.empty()) ++seen.fieldEmpty;
        else if (text != WriteNumber(s.slider(r.slider).position() / r.scale, german())) ++seen.fieldOwnText;
    }
}

// Performs one action and checks the rules; exceptions count as broken rules.
std::optional<Violation> step(Session& s, const Action& a, const PlantedRule& planted)
{
    s.maxDepth = 0;
    const int focusedBefore = s.focusedInput();
    try {
        perform(s, a);
    } catch (const std::exception& e) {
        return Violation{"exception", e.what()};
    } catch (...) {
        return Violation{"exception", "an unknown exception"};
    }
    // Enter in an input field moves the focus to the next one of the ring, Up to the previous one.
    if ((a.kind == Kind::Enter || a.kind == Kind::Up) && focusedBefore >= 0) {
        const int expected = (focusedBefore + (a.kind == Kind::Enter ? 1 : kInputCount - 1)) % kInputCount;
        if (s.focusedInput() != expected)
            return Violation{"keyboard ring",
                             std::string("the focus should be in ") + kInputs[static_cast<std::size_t>(expected)]};
    }
    return check(s, planted);
}

// Replays a recorded list on a fresh window; the first broken rule, if any.
std::optional<Failure> replay(const std::vector<Action>& actions, const PlantedRule& planted)
{
    Session s;
    if (auto v = check(s, planted)) return Failure{actions.size(), *v, s.state()};
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (auto v = step(s, actions[i], planted)) return Failure{i, *v, s.state()};
    return std::nullopt;
}

// Cuts a failing list down while it still breaks the same rule: chunks of halving
// size are taken out as long as that keeps the failure, until no single action can go.
std::vector<Action> shrink(std::vector<Action> list, const std::string& rule, const PlantedRule& planted)
{
    int budget = 20000;  // replays; far more than a failure of a few dozen actions needs
    const auto failsAt = [&](const std::vector<Action>& candidate) -> std::optional<std::size_t> {
        --budget;
        const auto f = replay(candidate, planted);
        if (f && f->violation.rule == rule && f->step < candidate.size()) return f->step;
        return std::nullopt;
    };
    bool removed = true;
    while (removed && budget > 0) {
        removed = false;
        for (std::size_t chunk = std::max<std::size_t>(list.size() / 2, 1); chunk >= 1 && budget > 0; chunk /= 2) {
            for (std::size_t at = 0; at < list.size() && budget > 0;) {
                std::vector<Action> candidate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at));
                candidate.insert(candidate.end(),
                                 list.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, list.size())),
                                 list.end());
                if (const auto failing = failsAt(candidate)) {
                    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(*failing + 1), candidate.end());
                    list = std::move(candidate);
                    removed = true;
                } else {
                    at += chunk;
                }
            }
        }
    }
    return list;
}

std::string listing(const std::vector<Action>& actions)
{
    std::string out;
    for (std::size_t i = 0; i < actions.size(); ++i)
        out += "  " + std::to_string(i + 1) + ". " + describe(actions[i]) + "\n";
    return out;
}

struct SessionResult {
    std::vector<Action> actions;  // as far as the session went
    std::optional<Failure> failure;
};

// A fresh random session of the given length, the rules checked after every action.
SessionResult randomSession(std::uint64_t seed, int length, const PlantedRule& planted, Totals& totals)
{
    SessionResult result;
    Random rnd(seed);
    Session s;
    if (auto v = check(s, planted)) {  // the window as it opens
        result.failure = Failure{0, *v, s.state()};
        return result;
    }
    for (int i = 0; i < length; ++i) {
        result.actions.push_back(nextAction(rnd, s));
        auto v = step(s, result.actions.back(), planted);
        ++totals.actions;
        totals.maxDepth = std::max(totals.maxDepth, s.maxDepth);
        if (v) {
            result.failure = Failure{result.actions.size() - 1, *v, s.state()};
            break;
        }
        observe(s, totals.seen);
    }
    return result;
}

}  // namespace

class TestRandomSessions : public QObject {
    Q_OBJECT

    Totals totals_;
    QElapsedTimer timer_;
    bool sessionFailed_ = false;

private slots:
    void initTestCase() { timer_.start(); }

    void sessions_data()
    {
        QTest::addColumn<quint64>("seed");
        for (std::uint64_t seed : kSeeds) QTest::newRow(("seed " + std::to_string(seed)).c_str()) << quint64{seed};
    }

    void sessions()
    {
        QFETCH(quint64, seed);
        const SessionResult run = randomSession(seed, kActionsPerSeed, {}, totals_);
        if (!run.failure) return;
        sessionFailed_ = true;
        const Failure& f = *run.failure;
        if (run.actions.empty()) QFAIL(("the window as it opens: " + f.violation.message + "\n" + f.state).c_str());

        const std::vector<Action> failing(run.actions.begin(),
                                          run.actions.begin() + static_cast<std::ptrdiff_t>(f.step + 1));
        const std::vector<Action> shortest = shrink(failing, f.violation.rule, {});
        const auto again = replay(shortest, {});
        QVERIFY2(again, "the shortened list no longer fails");
        qWarning("seed %llu: rule \"%s\" broken after action %zu: %s\n"
                 "shortened list (%zu actions, none of which can be left out):\n%s"
                 "then: %s\nstate: %s",
                 static_cast<unsigned long long>(seed), f.violation.rule.c_str(), f.step + 1,
                 f.violation.message.c_str(), shortest.size(), listing(shortest).c_str(),
                 again->violation.message.c_str(), again->state.c_str());
        QFAIL(("seed " + std::to_string(seed) + ": " + again->violation.message).c_str());
    }

    // The machinery itself: a planted fault is found, its list replays to the same
    // failure, and the shortened list is minimal — no single action can be left out.
    void shrinkingFindsAShortestList()
    {
        // A power field left empty while the ambient slider stands high and the junction
        // slider low: an emptied power and two slider moves at least are needed.
        const PlantedRule planted = [](Session& s) -> std::optional<std::string> {
            if (s.w.field("PV").text().empty() && s.w.slider("HScroll4").position() >= 60 &&
                s.w.slider("HScroll1").position() <= 100)
                return std::string("empty power, the ambient at 60 or more, the junction at 100 or less");
            return std::nullopt;
        };
        Totals ignored;
        std::optional<SessionResult> found;
        for (std::uint64_t seed = 100; seed < 120 && !found; ++seed) {
            SessionResult run = randomSession(seed, kActionsPerSeed, planted, ignored);
            if (run.failure && run.failure->violation.rule == "planted") found = std::move(run);
        }
        QVERIFY2(found, "no session ran into the planted fault");
        QVERIFY(!found->actions.empty());
        const Failure& f = *found->failure;
        const std::vector<Action> failing(found->actions.begin(),
                                          found->actions.begin() + static_cast<std::ptrdiff_t>(f.step + 1));
        const auto replayed = replay(failing, planted);
        QVERIFY(replayed);
        QCOMPARE(replayed->step, f.step);
        QCOMPARE(replayed->state, f.state);

        const std::vector<Action> shortest = shrink(failing, "planted", planted);
        qInfo("planted fault after action %zu, shortened to:\n%s", f.step + 1, listing(shortest).c_str());
        QVERIFY2(shortest.size() >= 3 && shortest.size() <= 8, listing(shortest).c_str());
        QVERIFY(replay(shortest, planted));
        for (std::size_t i = 0; i < shortest.size(); ++i) {
            std::vector<Action> less = shortest;
            less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
            const auto f2 = replay(less, planted);
            QVERIFY2(!f2 || f2->violation.rule != "planted", listing(less).c_str());
        }
        const bool emptiesPower = std::any_of(shortest.begin(), shortest.end(), [](const Action& a) {
            return (a.kind == Kind::Clear || a.kind == Kind::Backspace || (a.kind == Kind::Paste && a.text.empty())) &&
                   std::string(kInputs[static_cast<std::size_t>(a.target)]) == "PV";
        });
        QVERIFY2(emptiesPower, listing(shortest).c_str());
    }

    void cleanupTestCase()
    {
        qInfo("%lld actions in %zu random sessions, deepest nesting of change notifications: %d, %lld ms",
              totals_.actions, std::size(kSeeds), totals_.maxDepth, static_cast<long long>(timer_.elapsed()));
        const Coverage& c = totals_.seen;
        qInfo("after an action: results shown %lld, warning shown %lld, quotient not finite %lld, power empty %lld, "
              "DJ un-applied %lld, a field's own text %lld, a field empty %lld",
              c.resultsShown, c.warningShown, c.notFinite, c.powerEmpty, c.unappliedJunction, c.fieldOwnText,
              c.fieldEmpty);
        if (sessionFailed_) return;  // reported already
        QCOMPARE(totals_.actions, static_cast<long long>(std::size(kSeeds)) * kActionsPerSeed);
        for (long long count : {c.resultsShown, c.warningShown, c.notFinite, c.powerEmpty, c.unappliedJunction,
                                c.fieldOwnText, c.fieldEmpty})
            QVERIFY2(count > 0, "the sessions left out a situation the rules are about");
    }
};

QTEST_APPLESS_MAIN(TestRandomSessions)
#include "test_random_sessions.moc"
