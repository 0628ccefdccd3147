// The window table against itself and the table of operating values: each
// scale runs over its slider's range and stands over its slider, each label
// belongs to a control that exists, and the warning covers every result's
// caption, so that a range, a place or a new row cannot silently disagree.

#include <QtTest>
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/window_controls.h"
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

std::vector<const LabelRow*> scaleLabelsOf(const SliderRow& slider)
{
    std::vector<const LabelRow*> labels;
    for (const LabelRow& label : labelRows())
        if (label.role == LabelRole::Scale && std::string_view(label.owner) == slider.name) labels.push_back(&label);
    return labels;
}

// The slider's scale, left to right.
std::vector<int> scaleOf(const SliderRow& slider)
{
    std::vector<const LabelRow*> labels = scaleLabelsOf(slider);
    std::sort(labels.begin(), labels.end(),
              [](const LabelRow* a, const LabelRow* b) { return a->place.left < b->place.left; });
    std::vector<int> scale;
    for (const LabelRow* label : labels) {
        const auto number = wholeNumber(label->caption);
        if (!number) qFatal("scale label %s reads \"%s\", no whole number", label->name, label->caption);
        scale.push_back(*number);
    }
    return scale;
}

// The values at the ends of a slider's travel, in the units its field shows.
std::pair<double, double> travelOf(const SliderRow& slider)
{
    const SliderSpan span = sliderSpan(slider.quantity);
    if (const SliderBackedValue* value = operatingValue(slider.quantity).sliderBacked())
        return {value->valueAt(span.minimum), value->valueAt(span.maximum)};
    return {span.minimum, span.maximum};  // the trim: watts added
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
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

    // The front-ends file their controls by name: a name given twice is
    // refused, and the first control keeps it.
    void aNameGivenTwiceIsRefused()
    {
        std::map<std::string, int> controls;
        fileUnderName(controls, "DJ", 1);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, fileUnderName(controls, "DJ", 2));
        QCOMPARE(controls.at("DJ"), 1);
    }

    // Below zero a scale says minus; only a trim's says plus above zero,
    // for the watts it adds.
    void scaleNumbersCarryTheirSigns_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("caption");
        QTest::newRow("value -20") << -20.0 << false << "-20";
        QTest::newRow("value 0") << 0.0 << false << "0";
        QTest::newRow("value 20") << 20.0 << false << "20";
        QTest::newRow("value 160") << 160.0 << false << "160";
        QTest::newRow("trim -20") << -20.0 << true << "-20";
        QTest::newRow("trim 0") << 0.0 << true << "0";
        QTest::newRow("trim +20") << 20.0 << true << "+20";
    }
    void scaleNumbersCarryTheirSigns()
    {
        QFETCH(double, value);
        QFETCH(bool, trim);
        QFETCH(QString, caption);
        QCOMPARE(QString(scaleCaption(value, trim).text), caption);
    }

    // A scale number stands above its own slider, within its length, less
    // than two of its own heights above the slider's top edge.
    void eachScaleStandsOverItsSlider()
    {
        for (const SliderRow& slider : sliderRows())
            for (const LabelRow* label : scaleLabelsOf(slider)) {
                const Rect& l = label->place;
                const Rect& s = slider.place;
                const int middle = l.left + l.width / 2;
                QVERIFY2(middle >= s.left && middle <= s.left + s.width && l.top < s.top &&
                             l.top + 2 * l.height > s.top,
                         label->name);
            }
    }

    void everyLabelBelongsToAControlThatExists()
    {
        const auto isField = [](std::string_view name) {
            const auto rows = fieldRows();
            return std::any_of(rows.begin(), rows.end(), [name](const FieldRow& row) { return row.name == name; });
        };
        const auto isSlider = [](std::string_view name) {
            const auto rows = sliderRows();
            return std::any_of(rows.begin(), rows.end(), [name](const SliderRow& row) { return row.name == name; });
        };
        for (const LabelRow& label : labelRows()) {
            switch (label.role) {
            case LabelRole::Scale: QVERIFY2(label.owner && isSlider(label.owner), label.name); break;
            case LabelRole::Symbol:
            case LabelRole::Unit:
            case LabelRole::Caption: QVERIFY2(label.owner && isField(label.owner), label.name); break;
            case LabelRole::Warning:
            case LabelRole::Banner: QVERIFY2(!label.owner, label.name); break;
            }
        }
    }

    // The warning hides the result fields and their units and lies in front
    // of the results' captions, so it must cover each of them.
    void theWarningCoversEveryResultsCaption()
    {
        const auto labels = labelRows();
        const auto warning = std::find_if(labels.begin(), labels.end(),
                                          [](const LabelRow& row) { return row.role == LabelRole::Warning; });
        QVERIFY(warning != labels.end());
        for (const ResultRow& result : resultRows()) {
            const auto caption = std::find_if(labels.begin(), labels.end(), [&](const LabelRow& row) {
                return std::string_view(row.name) == result.caption.name;
            });
            QVERIFY(caption != labels.end());
            QVERIFY2(contains(warning->place, caption->place), result.caption.name);
            QVERIFY2(caption < warning, "the warning lies in front of the caption");
        }
    }

    // The trim's spoken name says how far it reaches, as its range does.
    void theTrimSaysItsReach()
    {
        const std::string reach = "um bis zu " + std::to_string(kPowerLoss.trimReach) + " Watt";
        const char* name = sliderRows()[indexOf(Quantity::PowerLoss)].accessibleName;
        QVERIFY2(std::string_view(name).find(reach) != std::string_view::npos, name);
    }

    // A screen reader hears what each control is in German words first, the
    // symbol last (a synthesiser reads symbols in another language or letter
    // by letter), and units in words.
    void everyControlIsNamedInGermanWordsFirst()
    {
        QStringList names;
        for (const FieldRow& row : fieldRows()) names << QString::fromUtf8(row.accessibleName);
        for (const SliderRow& row : sliderRows()) names << QString::fromUtf8(row.accessibleName);
        QCOMPARE(
            names,
            QStringList({"Sperrschichttemperatur ϑj", "Wärmewiderstand Sperrschicht–Gehäuse RthjG",
                         "Verlustleistung PV", "Umgebungstemperatur ϑu", "Wärmewiderstand Gehäuse–Kühlkörper RthGK",
                         "Wärmewiderstand des Kühlkörpers höchstens RthK", "Temperaturerhöhung Δϑ",
                         "Kühlkörpertemperatur höchstens ϑK", "Sperrschichttemperatur ϑj Schieberegler",
                         "Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler",
                         "Verlustleistung PV Feinabgleich um bis zu 20 Watt", "Umgebungstemperatur ϑu Schieberegler",
                         "Wärmewiderstand Gehäuse–Kühlkörper RthGK Schieberegler"}));
    }

    // Tab indices follow the rows: every control has one of its own.
    void everyControlHasATabIndexOfItsOwn()
    {
        std::vector<int> indices;
        for (const FieldRow& row : fieldRows()) indices.push_back(row.tabIndex);
        for (const SliderRow& row : sliderRows()) indices.push_back(row.tabIndex);
        std::sort(indices.begin(), indices.end());
        QVERIFY(std::adjacent_find(indices.begin(), indices.end()) == indices.end());
        for (std::size_t i = 0; i < kQuantityCount; ++i) QCOMPARE(fieldRows()[i].tabIndex, int(i));
    }
};

QTEST_APPLESS_MAIN(TestWindowTable)
#include "test_window_table.moc"
