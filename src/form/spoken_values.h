#pragma once
// What a screen reader is told of the window beyond the controls' own texts:
// each slider's value as its field shows it, with the unit, and the results
// (or the warning) in one sentence, to be announced after a change.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/window_controls.h"

namespace tevaro {

// "160 °C", "0,5 K/W"; for the power's trim slider the change it stands
// for, in whole watts: "+5 W", "-5 W", "0 W".
std::string sliderValueText(Quantity q, std::int16_t position, const NumberFormat& fmt);

// What the power's trim slider tells after it has moved: the power it gave,
// "Verlustleistung PV 49 Watt", from the power field's text.
std::string trimValueText(const std::string& powerText);

// What a slider tells as its value where it stands for the power it gave:
// the power's trim the power (powerText, as its field shows it), every other
// slider its own value.
std::string spokenSliderValue(Quantity q, std::int16_t position, const std::string& powerText, const NumberFormat& fmt);

// What a focused slider says once it has moved to `position` and the
// handlers have run: its value as spokenSliderValue tells it; nothing when
// the power's trim springs back to its rest, as it does after every move
// (the power it gave was said as it moved).
std::optional<std::string> sliderMoveSaid(Quantity q, std::int16_t position, const std::string& powerText,
                                          const NumberFormat& fmt);

// "Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt,
// Temperaturerhöhung 55 Grad Celsius, Kühlkörpertemperatur höchstens 85 Grad
// Celsius": each result's words, value and unit in words; or the warning's
// caption while the warning shows.
std::string resultsSentence(const WindowControls& c);

// How long the results must stand, after the last change, before they are
// said: typing, even slow typing, or a held arrow is read out once, where it
// ended.
inline constexpr int kResultsSettleMilliseconds = 1000;

// Tells a screen reader of the results once they have settled. After each
// calculation the front-end's wait (waitToSettle) starts again, and when it
// runs out (settled) the results sentence is said, unless it is what was
// said last (at first, the results the window opened with): a change that
// came back to where it was is not said again.
class ResultsAnnouncer {
public:
    ResultsAnnouncer(const WindowControls& controls, std::function<void(const std::string&)> say,
                     std::function<void()> waitToSettle);
    void calculated();
    void settled();

private:
    const WindowControls controls_;
    std::function<void(const std::string&)> say_;
    std::function<void()> waitToSettle_;
    std::string said_;
};

}  // namespace tevaro
