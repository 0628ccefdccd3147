#pragma once
// The main window "Tevaro": every control built from the window's tables,
// bound to the toolkit-neutral controls, and the input handlers connected.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/number_text.h"
#include "form/window_controls.h"

class QLocale;

namespace tevaro {

class AnnouncementTurns;
class HeatSinkForm;
class ResultsAnnouncer;

// Before Qt 6.8, the objects whose appearing says a sentence to a screen
// reader: the results (or the warning) after a calculation, and a focused
// slider's new value.
inline constexpr const char* kResultsStatusName = "ResultsStatus";
inline constexpr const char* kSliderStatusName = "SliderStatus";

// The number conventions of a Qt locale.
NumberFormat numberFormatOf(const QLocale& locale);

class MainWindow final : public QWidget {
public:
    explicit MainWindow(const NumberFormat& fmt, std::function<void()> afterCalculation = {});
    ~MainWindow() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls(const NumberFormat& fmt);

    std::vector<std::unique_ptr<TextField>> fields_;
    std::vector<std::unique_ptr<Slider>> sliders_;
    std::vector<std::unique_ptr<StaticLabel>> labels_;
    std::optional<WindowControls> controls_;
    std::function<void()> nameSliders_;            // names each slider with the value it tells, as it now stands
    AnnouncementTurns* turns_ = nullptr;           // the sentences said to a screen reader, one at a time
    std::unique_ptr<ResultsAnnouncer> announcer_;  // where the toolkit can announce
    std::unique_ptr<HeatSinkForm> logic_;
};

}  // namespace tevaro
