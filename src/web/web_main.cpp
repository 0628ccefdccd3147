// The browser edition: attaches the program to the window that the page
// already shows (written from the window table at build time, page_markup.cpp)
// and connects the same handlers as the desktop window.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/heat_sink_form.h"
#include "form/spoken_values.h"
#include "form/window_controls.h"
#include "form/window_table.h"
#include "web/page_markup.h"
#include "web/web_controls.h"

extern "C" {
char* tevaro_dom_number_separator(int which);  // 0 decimal, 1 group; allocated with malloc
void tevaro_dom_attached();
}

namespace tevaro::web {
namespace {

std::string takeText(char* text)
{
    std::string out = text;
    std::free(text);
    return out;
}

// The number conventions of the browser's language; the texts stay German.
NumberFormat browserNumberFormat()
{
    return {takeText(tevaro_dom_number_separator(0)), takeText(tevaro_dom_number_separator(1))};
}

class WebWindow {
public:
    explicit WebWindow(const NumberFormat& fmt)
    {
        for (const LabelRow& row : labelRows()) labels_[row.name] = std::make_unique<WebLabel>(row.name);
        for (const SliderRow& row : sliderRows())
            sliders_[row.name] = std::make_unique<WebSlider>(
                row.name, sliderSpan(row.quantity), row.smallStep, row.largeStep,
                [q = row.quantity, fmt](std::int16_t position) { return sliderValueText(q, position, fmt); });

        // The page was written with the German conventions: each field that
        // still shows what the page brought gets its text in the browser's;
        // one the user already typed into keeps that text and is checked
        // once the handlers listen.
        std::vector<WebTextField*> typedEarly;
        for (const FieldRow& row : fieldRows()) {
            auto field = std::make_unique<WebTextField>(row.name);
            if (field->text() == initialText(row, NumberFormat::german())) field->setText(initialText(row, fmt));
            else if (row.input) typedEarly.push_back(field.get());
            fields_[row.name] = std::move(field);
        }

        const WindowControls controls =
            bindWindowControls([this](const char* n) -> TextField& { return *fields_.at(n); },
                               [this](const char* n) -> Slider& { return *sliders_.at(n); },
                               [this](const char* n) -> StaticLabel& { return *labels_.at(n); });
        // Only now, with every initial value in place, do the handlers listen.
        announcer_ = std::make_unique<ResultsAnnouncer>(
            controls, [this](const std::string& sentence) { liveRegion_.say(sentence); });
        form_ = std::make_unique<HeatSinkForm>(controls, fmt, [this] { announcer_->calculated(); });
        for (WebTextField* field : typedEarly) raise(field->on.change);
    }

private:
    std::map<std::string, std::unique_ptr<WebTextField>> fields_;
    std::map<std::string, std::unique_ptr<WebSlider>> sliders_;
    std::map<std::string, std::unique_ptr<WebLabel>> labels_;
    LiveRegion liveRegion_{kLiveRegionId};
    std::unique_ptr<ResultsAnnouncer> announcer_;
    std::unique_ptr<HeatSinkForm> form_;
};

}  // namespace
}  // namespace tevaro::web

int main()
{
    // Lives as long as the page: the runtime stays after main returns.
    static const tevaro::web::WebWindow window(tevaro::web::browserNumberFormat());
    tevaro_dom_attached();
    return 0;
}
