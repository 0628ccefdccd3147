#pragma once
// A text field and the slider that holds its value: what is typed is checked,
// forced into the value's range and moves the slider; a slider move writes
// its value back into the field. Either way the results are recalculated.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/controls.h"

namespace tevaro {

// The text a field shows for its slider's position, as a slider move writes it.
std::string sliderFieldText(const SliderBackedValue& value, std::int16_t position, const NumberFormat& fmt);

struct CoupledInputRow {
    TextField& field;
    Slider& slider;
    const SliderBackedValue& value;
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
    // Written over a text that cannot stand.
    std::string notNumberText_, aboveText_, belowText_;
};

}  // namespace tevaro
