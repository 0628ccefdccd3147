/*
 * Builds the texts a screen reader is given: a slider's value as its field shows it, with the unit
 * in words; the power trim as a signed whole-watt change or as the power it gave; and the results
 * as one sentence. ResultsAnnouncer says that sentence once the front-end's wait runs out, and
 * only when it differs from the last one said.
 */
#include "form/spoken_values.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "form/coupled_input.h"
#include "form/window_table.h"

namespace tevaro {

std::string sliderValueText(Quantity q, std::int16_t position, const NumberFormat& fmt)
{
    const std::string unit = std::string(" ") + unitOf(q).words;
    // to_string already supplies the minus sign, so only a positive trim needs a "+": 5 gives
    // "+5", -5 gives "-5" and 0 gives "0".
    if (q == Quantity::PowerLoss) return (position > 0 ? "+" : "") + std::to_string(position) + unit;
    return sliderFieldText(sliderBackedValue(q), position, fmt) + unit;
}

std::string trimValueText(const std::string& powerText)
{
    const InputRow& power = inputRow(Quantity::PowerLoss);
    std::string text = std::string(power.words) + " " + power.symbolText;
    // An emptied power field leaves only the words and the symbol.
    if (!powerText.empty()) text += " " + powerText + " " + power.unit.words;
    return text;
}

std::string spokenSliderValue(Quantity q, std::int16_t position, const std::string& powerText, const NumberFormat& fmt)
{
    if (q == Quantity::PowerLoss) return trimValueText(powerText);
    return sliderValueText(q, position, fmt);
}

std::optional<std::string> sliderMoveSaid(Quantity q, std::int16_t position, const std::string& powerText,
                                          const NumberFormat& fmt)
{
    if (q == Quantity::PowerLoss && position == sliderSpan(q).start) return std::nullopt;
    return spokenSliderValue(q, position, powerText, fmt);
}

std::string resultsSentence(const WindowControls& c)
{
    if (c.warning->isVisible()) return warningLabel().caption;
    std::string sentence;
    const auto rows = resultRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) sentence += ", ";
        sentence += std::string(rows[i].words) + " " + c.results[i]->text() + " " + rows[i].unit.words;
    }
    return sentence;
}

ResultsAnnouncer::ResultsAnnouncer(const WindowControls& controls, std::function<void(const std::string&)> say,
                                   std::function<void()> waitToSettle)
    : controls_(controls), say_(std::move(say)), waitToSettle_(std::move(waitToSettle)),
      said_(resultsSentence(controls))
{
}

// This only restarts the wait; the sentence is built when settled runs, from the texts shown at
// that moment.
void ResultsAnnouncer::calculated() { waitToSettle_(); }

void ResultsAnnouncer::settled()
{
    std::string sentence = resultsSentence(controls_);
    if (sentence == said_) return;
    said_ = std::move(sentence);
    say_(said_);
}

}  // namespace tevaro
