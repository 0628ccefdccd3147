// The window table against the table of operating values: the scale above
// each slider runs from its value's lower bound to its upper bound, so that
// a range is changed in one place and the scales cannot silently disagree.

#include <QtTest>
#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "form/window_table.h"

using namespace tevaro;

Q_DECLARE_METATYPE(tevaro::SliderRow)

namespace {

// A caption that is a whole number ("80", "-20", "+20"), as a number.
std::optional<int> wholeNumber(std::string_view caption)
{
    if (!caption.empty() && caption.front() == '+') caption.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
    if (error != std::errc() || end != caption.data() + caption.size()) return std::nullopt;
    return value;
}

// The slider's scale, left to right.
std::vector<int> scaleOf(const SliderRow& slider)
{
    std::vector<const LabelRow*> labels;
    for (const LabelRow& label : labelRows())
        if (isScaleOf(label, slider) && wholeNumber(label.caption)) labels.push_back(&label);
    std::sort(labels.begin(), labels.end(),
              [](const LabelRow* a, const LabelRow* b) { return a->place.left < b->place.left; });
    std::vector<int> scale;
    for (const LabelRow* label : labels) scale.push_back(*wholeNumber(label->caption));
    return scale;
}

// The values at the ends of a slider's travel, in the units its field shows.
std::pair<double, double> travelOf(const SliderRow& slider)
{
    const SliderSpan span = sliderSpan(slider.quantity);
    if (slider.quantity == Quantity::PowerLoss) return {span.minimum, span.maximum};  // watts added
    const SliderBackedValue& value = *kSliderBacked[indexOf(slider.quantity)];
    return {value.valueAt(span.minimum), value.valueAt(span.maximum)};
}

}  // namespace

class TestWindowTable : public QObject {
    Q_OBJECT

private slots:
    void eachScaleRunsOverItsSlidersRange_data()
    {
        QTest::addColumn<SliderRow>("slider");
        for (const SliderRow& row : sliderRows()) QTest::newRow(row.name) << row;
    }
    void eachScaleRunsOverItsSlidersRange()
    {
        QFETCH(SliderRow, slider);
        const std::vector<int> scale = scaleOf(slider);
        QVERIFY2(scale.size() >= 2, "a scale has at least its two ends");
        QVERIFY2(std::is_sorted(scale.begin(), scale.end()) &&
                     std::adjacent_find(scale.begin(), scale.end()) == scale.end(),
                 "the numbers grow from left to right");
        const auto [lower, upper] = travelOf(slider);
        QCOMPARE(double(scale.front()), lower);
        QCOMPARE(double(scale.back()), upper);
    }

    void everyNumberBelongsToOneScale()
    {
        for (const LabelRow& label : labelRows()) {
            if (!wholeNumber(label.caption)) continue;
            const auto sliders = sliderRows();
            const auto count = std::count_if(sliders.begin(), sliders.end(),
                                             [&label](const SliderRow& slider) { return isScaleOf(label, slider); });
            QVERIFY2(count == 1, label.name);
        }
    }
};

QTEST_APPLESS_MAIN(TestWindowTable)
#include "test_window_table.moc"
