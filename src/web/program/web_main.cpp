// The browser edition: attaches the program to the window that the page
// already shows (written from the window table at build time, page_markup.cpp)
// and connects the same handlers as the desktop window.

#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "form/design_link.h"
#include "form/heat_sink_form.h"
#include "form/spoken_values.h"
#include "form/window_controls.h"
#include "form/window_table.h"
#include "web/page/page_markup.h"
#include "web/page/start_failure.h"
#include "web/program/web_controls.h"

extern "C" {
void tevaro_dom_when_number_conventions_known();    // answered by tevaro_number_conventions_known
void tevaro_dom_next_step();                        // runs tevaro_start_step in a task of its own
void tevaro_dom_attached(const char* reload_text);  // the text of the button that takes a new release
void tevaro_dom_wait_to_settle(int milliseconds);   // then calls tevaro_results_settled
char* tevaro_dom_address_fragment();                // the page's address's fragment, without "#" (malloc)
void tevaro_dom_show_design(const char* fragment);  // written into the address, without "#"
void tevaro_dom_listen_address();                   // a changed fragment calls tevaro_address_changed
}

namespace tevaro::web {
namespace {

std::string takeText(char* text)
{
    std::string out = text;
    std::free(text);
    return out;
}

// The window's controls, bound to the page's elements one part at a time:
// each part is a task of its own, so that the page's thread is never held
// long while the program starts (on a slow phone the whole start at once
// held it for a few hundred milliseconds).
class WebWindow {
public:
    explicit WebWindow(NumberFormat fmt) : fmt_(std::move(fmt)) {}

    // Binds the next part; false once every part is bound and the handlers listen.
    bool bindNextPart()
    {
        (this->*kParts[next_])();
        return ++next_ < std::size(kParts);
    }

    // The page's wait after the last calculation has run out.
    void resultsSettled()
    {
        if (announcer_) announcer_->settled();
    }

    // The address's fragment changed under the open page (a link pasted into
    // its address bar): the window shows what a page opened with it shows.
    void addressChanged()
    {
        takeLink(ValuesNotNamed::BackToStart, [](Quantity) { return false; });
    }

private:
    void bindLabels()
    {
        for (const LabelRow& row : labelRows()) fileUnderName(labels_, row.name, std::make_unique<WebLabel>(row.name));
    }

    void bindSliders()
    {
        for (const SliderRow& row : sliderRows())
            fileUnderName(sliders_, row.name,
                          std::make_unique<WebSlider>(
                              row.name, sliderSpan(row.quantity), row.smallStep, row.largeStep,
                              [this, q = row.quantity](std::int16_t position) { return valueText(q, position); }));
    }

    // What a slider tells as its value: the power's trim the power it gave,
    // which its field shows; every other slider its own value.
    std::string valueText(Quantity q, std::int16_t position) const
    {
        return spokenSliderValue(q, position, fields_.at(namesOf(Quantity::PowerLoss).field)->text(), fmt_);
    }

    // The page was written with the German conventions: each field that still
    // shows what the page brought gets its text in the browser's; one the user
    // already typed into keeps that text.
    void bindFields()
    {
        for (const FieldRow& row : fieldRows()) {
            auto field = std::make_unique<WebTextField>(row.name);
            if (field->text() == initialText(row, NumberFormat::german())) field->setText(initialText(row, fmt_));
            fileUnderName(fields_, row.name, std::move(field));
        }
    }

    // Only now, with every initial value in place, do the handlers listen. A
    // field the user typed into before (its text is no longer the initial one)
    // is checked as if typed now.
    void connectHandlers()
    {
        controls_ = bindWindowControls([this](const char* n) -> TextField& { return *fields_.at(n); },
                                       [this](const char* n) -> Slider& { return *sliders_.at(n); },
                                       [this](const char* n) -> StaticLabel& { return *labels_.at(n); });
        announcer_ = std::make_unique<ResultsAnnouncer>(
            controls_, [this](const std::string& sentence) { liveRegion_.say(sentence); },
            [] { tevaro_dom_wait_to_settle(kResultsSettleMilliseconds); });
        // After each calculation the trim tells the power as it now stands,
        // whether the trim or the typing changed it, and the page's address
        // takes the values computed with.
        form_ = std::make_unique<HeatSinkForm>(controls_, fmt_, [this] {
            sliders_.at(namesOf(Quantity::PowerLoss).slider)->show();
            announcer_->calculated();
            if (const auto fragment = designFragment(controls_, fmt_)) tevaro_dom_show_design(fragment->c_str());
        });
        for (auto& [name, slider] : sliders_) slider->listen();
        for (auto& [name, field] : fields_) field->listen();
        std::array<bool, kQuantityCount> typedBefore{};
        for (const FieldRow& row : fieldRows()) {
            WebTextField& field = *fields_.at(row.name);
            if (!row.input || field.text() == initialText(row, fmt_)) continue;
            typedBefore[indexOf(*row.input)] = true;
            raise(field.on.change);
        }
        takeLink(ValuesNotNamed::Kept, [&](Quantity q) { return typedBefore[indexOf(q)]; });
        tevaro_dom_listen_address();
    }

    // The values of the link in the page's address, each typed into its field
    // (unless skipField refuses it); a link that could not be read whole is
    // not taken, and the page says so.
    template <typename SkipField>
    void takeLink(ValuesNotNamed notNamed, SkipField skipField)
    {
        const DesignLink link = readDesignFragment(takeText(tevaro_dom_address_fragment()));
        linkNotice_.say(designLinkNotice(link));
        typeDesignLink(controls_, link, fmt_, notNamed, skipField);
    }

    using Part = void (WebWindow::*)();
    static constexpr std::array<Part, 4> kParts{&WebWindow::bindLabels, &WebWindow::bindFields, &WebWindow::bindSliders,
                                                &WebWindow::connectHandlers};

    const NumberFormat fmt_;
    std::size_t next_ = 0;
    std::map<std::string, std::unique_ptr<WebTextField>> fields_;
    std::map<std::string, std::unique_ptr<WebSlider>> sliders_;
    std::map<std::string, std::unique_ptr<WebLabel>> labels_;
    LiveRegion liveRegion_{kLiveRegionId};
    LiveRegion linkNotice_{kLinkNoticeId};
    WindowControls controls_{};
    std::unique_ptr<ResultsAnnouncer> announcer_;
    std::unique_ptr<HeatSinkForm> form_;
};

// Lives as long as the page: the runtime stays after main returns.
std::unique_ptr<WebWindow> theWindow;

}  // namespace
}  // namespace tevaro::web

extern "C" {

// The browser's number conventions, or none when the page could not tell
// them: then the numbers keep the page's German ones.
EMSCRIPTEN_KEEPALIVE void tevaro_number_conventions_known(char* decimal, char* group)
{
    using tevaro::NumberFormat;
    NumberFormat fmt = decimal && group ? NumberFormat{tevaro::web::takeText(decimal), tevaro::web::takeText(group)}
                                        : NumberFormat::german();
    tevaro::web::theWindow = std::make_unique<tevaro::web::WebWindow>(std::move(fmt));
    tevaro_dom_next_step();
}

EMSCRIPTEN_KEEPALIVE void tevaro_results_settled() { tevaro::web::theWindow->resultsSettled(); }

EMSCRIPTEN_KEEPALIVE void tevaro_address_changed() { tevaro::web::theWindow->addressChanged(); }

EMSCRIPTEN_KEEPALIVE void tevaro_start_step()
{
    if (tevaro::web::theWindow->bindNextPart()) tevaro_dom_next_step();
    else tevaro_dom_attached(tevaro::web::kReloadText);
}

}  // extern "C"

int main()
{
    tevaro_dom_when_number_conventions_known();
    return 0;
}
