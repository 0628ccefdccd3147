/*
 * Builds the window as plain objects: every field, slider and label is made from its table row and
 * filed under the row's name in its own map, then controls_ is bound through field(), slider() and
 * label(). focus_ is declared first and controls_ last, so every control is made before binding.
 */
#include "plain/plain_window.h"

#include "form/window_table.h"

namespace tevaro {

PlainWindow::PlainWindow(const NumberFormat& fmt)
    : fields_([&] {
          std::map<std::string, std::unique_ptr<PlainTextField>> made;
          // Each field starts with its row's text in fmt and shares focus_ with every slider.
          for (const FieldRow& row : fieldRows())
              fileUnderName(made, row.name, std::make_unique<PlainTextField>(focus_, initialText(row, fmt)));
          return made;
      }()),
      sliders_([&] {
          std::map<std::string, std::unique_ptr<PlainSlider>> made;
          for (const SliderRow& row : sliderRows()) {
              // The range and start position come from the row's quantity.
              const SliderSpan span = sliderSpan(row.quantity);
              fileUnderName(made, row.name,
                            std::make_unique<PlainSlider>(focus_, span.minimum, span.maximum, span.start, row.smallStep,
                                                          row.largeStep));
          }
          return made;
      }()),
      labels_([] {
          std::map<std::string, std::unique_ptr<PlainLabel>> made;
          for (const LabelRow& row : labelRows())
              fileUnderName(made, row.name, std::make_unique<PlainLabel>(!row.hidden));
          return made;
      }()),
      controls_(bindWindowControls([this](const char* n) -> TextField& { return field(n); },
                                   [this](const char* n) -> Slider& { return slider(n); },
                                   [this](const char* n) -> StaticLabel& { return label(n); }))
{
    // field() uses map::at, so a missing name throws std::out_of_range.
    field(namesOf(Quantity::JunctionTemperature).field).takeFocus();  // the first Tab stop
}

}  // namespace tevaro
