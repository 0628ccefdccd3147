#pragma once
// The main window "Tevaro": every control built from the window's tables,
// bound to the toolkit-neutral controls, and the input handlers connected.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calc/number_text.h"
#include "ui/controls.h"

class QLocale;

namespace tevaro {

class Tevaro;

// The number conventions of a Qt locale.
NumberFormat numberFormatOf(const QLocale& locale);

class MainWindow final : public QWidget {
public:
    explicit MainWindow(const NumberFormat& fmt, std::function<void()> afterCalculation = {});
    ~MainWindow() override;

private:
    void buildControls(const NumberFormat& fmt);

    std::vector<std::unique_ptr<TextField>> fields_;
    std::vector<std::unique_ptr<Slider>> sliders_;
    std::vector<std::unique_ptr<StaticLabel>> labels_;
    std::optional<Controls> controls_;
    std::unique_ptr<Tevaro> logic_;
};

}  // namespace tevaro
