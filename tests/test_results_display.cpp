// The results step on the plain model of the controls: what it reads, the
// order in which it writes, and what it shows.

#include <QtTest>

#include "engine/heat_sink.h"
#include "form/results_display.h"
#include "form/window_table.h"
#include "plain/plain_window.h"
#include "stated_inputs.h"

using namespace tevaro;
using namespace tevaro::testing;

namespace {

// Whether every result (with its units) is shown and the warning hidden, or the reverse.
void verifyShown(PlainWindow& w, bool results)
{
    QCOMPARE(w.label(kWarningName).isVisible(), !results);
    for (const ResultRow& row : resultRows()) {
        QVERIFY2(w.field(row.name).isVisible() == results, row.name);
        for (const LabelPart& unit : row.units)
            if (unit.name) QVERIFY2(w.label(unit.name).isVisible() == results, unit.name);
    }
}

}  // namespace

class TestResultsDisplay : public QObject {
    Q_OBJECT

private slots:
    void storedResultsAreTheStartValuesResults()
    {
        // The window opens with the results stored, not computed: they must be
        // what the formula gives for the start values.
        const auto sink = sizeHeatSink(operatingPointOf(startValue), NumberFormat::german());
        QVERIFY(sink && sink->possible);
        PlainWindow w;
        for (const ResultRow& row : resultRows()) QCOMPARE(w.field(row.name).text(), (*sink)[row.result]);
        verifyShown(w, true);
    }

    void writesResultsInOrder()
    {
        // RK first gets all the digits of r, then its two-decimal form.
        PlainWindow w;
        std::vector<std::string> written;
        w.field("RK").on.change = [&] { written.push_back(w.field("RK").text()); };
        w.slider("HScroll1").setPosition(150);
        w.slider("HScroll4").setPosition(25);
        w.field("PV").setText("40");
        w.slider("HScroll2").setPosition(6);
        w.slider("HScroll5").setPosition(3);
        showHeatSink(w.controls(), NumberFormat::german());
        QCOMPARE(written, (std::vector<std::string>{"2,225", "2,23"}));
    }

    void warningGoesAgain()
    {
        PlainWindow w;
        setInputs(w, kTypicalInputs);
        w.slider("HScroll2").setPosition(40);
        showHeatSink(w.controls(), NumberFormat::german());
        verifyShown(w, false);
        w.slider("HScroll2").setPosition(5);
        showHeatSink(w.controls(), NumberFormat::german());
        verifyShown(w, true);
        QCOMPARE(QString::fromStdString(w.field("RK").text()), resultOf(kTypicalInputs, Result::Resistance));
    }

    void emptyPowerChangesNothing()
    {
        PlainWindow w;
        setInputs(w, kTypicalInputs);
        w.field("PV").setText("");
        w.slider("HScroll2").setPosition(40);  // would give the warning
        showHeatSink(w.controls(), NumberFormat::german());
        QCOMPARE(QString::fromStdString(w.field("RK").text()), resultOf(kTypicalInputs, Result::Resistance));
        QCOMPARE(QString::fromStdString(w.field("TK").text()), resultOf(kTypicalInputs, Result::TemperatureRise));
        QCOMPARE(QString::fromStdString(w.field("MK").text()), resultOf(kTypicalInputs, Result::MaximumTemperature));
        verifyShown(w, true);
    }

    void quotientBeyondDoubles()
    {
        // A subnormal power makes the quotient infinite: no heat sink figure, the warning.
        PlainWindow w;
        setInputs(w, kTypicalInputs);
        w.field("PV").setText("1e-320");
        showHeatSink(w.controls(), NumberFormat::german());
        verifyShown(w, false);
        QCOMPARE(QString::fromStdString(w.field("RK").text()), resultOf(kTypicalInputs, Result::Resistance));

        // A tiny but normal power still gives results, spelled out in full.
        w.field("PV").setText("1e-290");
        showHeatSink(w.controls(), NumberFormat::german());
        verifyShown(w, true);
        QCOMPARE(w.field("TK").text(), std::string("130"));
        QCOMPARE(w.field("MK").text(), std::string("160"));
    }

    void dotLocale()
    {
        // Under a dot locale the stored texts are written with a dot and read back alike.
        const NumberFormat en = NumberFormat::english();
        PlainWindow w(en);
        QCOMPARE(w.field("RJG").text(), std::string("0.5"));
        QCOMPARE(w.field("RK").text(), std::string("1.10"));
        w.slider("HScroll1").setPosition(150);
        w.slider("HScroll4").setPosition(25);
        w.field("PV").setText("40");
        w.slider("HScroll2").setPosition(6);
        w.slider("HScroll5").setPosition(3);
        showHeatSink(w.controls(), en);
        QCOMPARE(w.field("RK").text(), std::string("2.23"));
        QCOMPARE(w.field("TK").text(), std::string("89"));
    }
};

QTEST_APPLESS_MAIN(TestResultsDisplay)
#include "test_results_display.moc"
