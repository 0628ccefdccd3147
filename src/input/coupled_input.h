#pragma once
// A text field and the slider that holds its value: what is typed is checked,
// forced into the slider's range and moves the slider; a slider move writes
// its value back into the field. Either way the results are recalculated.

#include <functional>
#include <string>

#include "calc/number_text.h"
#include "ui/controls.h"

namespace tevaro {

enum class Validation { OnChange, OnFocusLost };

struct CoupledInputRow {
    TextField& field;
    Slider& slider;
    double scale;  // slider position per unit of the value
    double lower, upper;
    std::string notNumberText;
    std::string aboveText, belowText;
    Validation validation;
    bool sliderRecalculates;  // otherwise the field's own change does it
};

class CoupledInput {
public:
    CoupledInput(CoupledInputRow row, const NumberFormat& fmt, std::function<void()> recalculate);
    CoupledInput(const CoupledInput&) = delete;
    CoupledInput& operator=(const CoupledInput&) = delete;

private:
    void fieldChanged();
    void fieldLeft();
    void validate();
    void sliderChanged();

    CoupledInputRow row_;
    const NumberFormat& fmt_;
    std::function<void()> recalculate_;
};

}  // namespace tevaro
