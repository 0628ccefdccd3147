// The heat-sink calculation on the plain model of the controls.

#include <QtTest>

#include "calc/berechnung.h"
#include "ui/plain_window.h"

using namespace tevaro;

namespace {

// The three result fields, which the warning replaces when the calculation gives no usable heat
// sink figure.
const char* kResults[] = {"RK", "TK", "MK"};
// The unit labels beside the results, shown and hidden along with them.
const char* kUnits[] = {"Label39", "Label40", "Label41", "Label42"};

// Whether the results (and their units) are shown and the warning hidden, or the reverse.
void verifyShown(PlainWindow& w, bool results)
{
    // Label38 is the warning, so it is visible exactly when the results are not.
    QCOMPARE(w.label("Label38").isVisible(), !results);
    for (const char* name : kResults) QCOMPARE(w.field(name).isVisible(), results);
    for (const char* name : kUnits) QCOMPARE(w.label(name).isVisible(), results);
}

}  // namespace

class TestBerechnung : public QObject {
    Q_OBJECT

private slots:
    // Each row sets the five inputs and the texts expected in RK, TK and MK. For example, "rounds
    // half up" gives (150−25)/40 − 0,6 − 0,3 = 2,225, shown as 2,23. TK is 2,225·40 = 89 and MK is
    // 25 + 89 = 114.
    void table_data()
    {
        QTest::addColumn<int>("junction");
        QTest::addColumn<int>("ambient");
        QTest::addColumn<QString>("power");
        // Slider positions count tenths of a kelvin per watt, so 5 stands for 0,5 K/W.
        QTest::addColumn<int>("junctionToCase");  // tenths
        QTest::addColumn<int>("caseToSink");      // tenths
        QTest::addColumn<QString>("rk");
        QTest::addColumn<QString>("tk");
        QTest::addColumn<QString>("mk");
        QTest::addColumn<bool>("results");
        QTest::newRow("initial inputs") << 160 << 30 << "50" << 5 << 10 << "1,10"
                                        << "55"
                                        << "85" << true;
        QTest::newRow("rounds half up") << 150 << 25 << "40" << 6 << 3 << "2,23"
                                        << "89"
                                        << "114" << true;
        QTest::newRow("long quotient") << 120 << 45 << "17" << 7 << 11 << "2,61"
                                       << "44"
                                       << "89" << true;
        QTest::newRow("small margin") << 90 << 80 << "100" << 0 << 0 << "0,10"
                                      << "10"
                                      << "90" << true;
        QTest::newRow("whole result") << 160 << 0 << "10" << 40 << 40 << "8,00"
                                      << "80"
                                      << "80" << true;
        QTest::newRow("one watt") << 160 << 30 << "1" << 5 << 10 << "128,50"
                                  << "128"
                                  << "158" << true;
        // (100−40)/30 − 1,2 − 0,8 = 0 exactly, and this row expects the warning rather than the
        // results.
        QTest::newRow("exactly zero") << 100 << 40 << "30" << 12 << 8 << "0,00"
                                      << "0"
                                      << "40" << false;
        // 10/2001 ≈ 0,004998 shows as 0,00, and this row also expects the warning.
        QTest::newRow("below a half hundredth") << 80 << 70 << "2001" << 0 << 0 << "0,00"
                                                << "0"
                                                << "70" << false;
        // 130/50 − 4 − 4 = −5,40, which gives TK −270 and MK −240, all hidden behind the warning.
        QTest::newRow("negative") << 160 << 30 << "50" << 40 << 40 << "-5,40"
                                  << "-270"
                                  << "-240" << false;
    }

    void table()
    {
        QFETCH(int, junction);
        QFETCH(int, ambient);
        QFETCH(QString, power);
        QFETCH(int, junctionToCase);
        QFETCH(int, caseToSink);
        QFETCH(QString, rk);
        QFETCH(QString, tk);
        QFETCH(QString, mk);
        QFETCH(bool, results);

        PlainWindow w;  // no handlers connected: only the calculation runs
        // Positions are set directly on the plain sliders, so no handler copies them into their
        // fields.
        w.slider("HScroll1").setPosition(static_cast<std::int16_t>(junction));
        w.slider("HScroll4").setPosition(static_cast<std::int16_t>(ambient));
        w.field("PV").setText(power.toStdString());
        w.slider("HScroll2").setPosition(static_cast<std::int16_t>(junctionToCase));
        w.slider("HScroll5").setPosition(static_cast<std::int16_t>(caseToSink));
        // Reads the controls and writes the results, using the German decimal comma for the texts.
        Berechnung(w.controls(), NumberFormat::german());

        // Hidden results still hold the numbers of this calculation.
        QCOMPARE(QString::fromStdString(w.field("RK").text()), rk);
        QCOMPARE(QString::fromStdString(w.field("TK").text()), tk);
        QCOMPARE(QString::fromStdString(w.field("MK").text()), mk);
        verifyShown(w, results);
    }

    void writesResultsInOrder()
    {
        // RK first gets all the digits of r, then its two-decimal form.
        PlainWindow w;
        std::vector<std::string> written;
        // Records every text written into RK, so intermediate writes are seen as well as the final
        // one.
        w.field("RK").on.change = [&] { written.push_back(w.field("RK").text()); };
        w.slider("HScroll1").setPosition(150);
        w.slider("HScroll4").setPosition(25);
        w.field("PV").setText("40");
        w.slider("HScroll2").setPosition(6);
        w.slider("HScroll5").setPosition(3);
        Berechnung(w.controls(), NumberFormat::german());
        // The full quotient 2,225 comes before its two-decimal rounding.
        QCOMPARE(written, (std::vector<std::string>{"2,225", "2,23"}));
    }

    void warningGoesAgain()
    {
        PlainWindow w;
        // 4 K/W makes the result negative and brings up the warning.
        w.slider("HScroll2").setPosition(40);
        Berechnung(w.controls(), NumberFormat::german());
        verifyShown(w, false);
        // Back at 0,5 K/W with the other start values, (160−30)/50 − 0,5 − 1 = 1,10 again. This
        // checks that the warning is hidden once more and the results return.
        w.slider("HScroll2").setPosition(5);
        Berechnung(w.controls(), NumberFormat::german());
        verifyShown(w, true);
        QCOMPARE(w.field("RK").text(), std::string("1,10"));
    }

    void emptyPowerChangesNothing()
    {
        PlainWindow w;
        // With no power to divide by, the calculation must leave every result and the visibility
        // as they were.
        w.field("PV").setText("");
        w.slider("HScroll2").setPosition(40);  // would give the warning
        Berechnung(w.controls(), NumberFormat::german());
        // These are the start results 1,10, 55 and 85, untouched despite the 4 K/W set above.
        QCOMPARE(w.field("RK").text(), std::string("1,10"));
        QCOMPARE(w.field("TK").text(), std::string("55"));
        QCOMPARE(w.field("MK").text(), std::string("85"));
        verifyShown(w, true);
    }

    void quotientBeyondDoubles()
    {
        // A subnormal power makes the quotient infinite: no heat sink figure, the warning.
        PlainWindow w;
        w.field("PV").setText("1e-320");
        Berechnung(w.controls(), NumberFormat::german());
        verifyShown(w, false);
        // RK keeps the value from before, since the infinite quotient is not written.
        QCOMPARE(w.field("RK").text(), std::string("1,10"));

        // A tiny but normal power still gives results, spelled out in full.
        w.field("PV").setText("1e-290");
        Berechnung(w.controls(), NumberFormat::german());
        verifyShown(w, true);
        // P·r comes back to 160 − 30 = 130 here, because the subtracted resistances are negligible
        // beside the quotient.
        QCOMPARE(w.field("TK").text(), std::string("130"));
        QCOMPARE(w.field("MK").text(), std::string("160"));
    }

    void dotLocale()
    {
        // Under a dot locale the stored texts are written with a dot and read back alike.
        const NumberFormat en = NumberFormat::english();
        // The window is built with the dot format, so even its start texts use a dot.
        PlainWindow w(en);
        QCOMPARE(w.field("RJG").text(), std::string("0.5"));
        QCOMPARE(w.field("RK").text(), std::string("1.10"));
        w.slider("HScroll1").setPosition(150);
        w.slider("HScroll4").setPosition(25);
        w.field("PV").setText("40");
        w.slider("HScroll2").setPosition(6);
        w.slider("HScroll5").setPosition(3);
        Berechnung(w.controls(), en);
        QCOMPARE(w.field("RK").text(), std::string("2.23"));
        QCOMPARE(w.field("TK").text(), std::string("89"));
    }
};

// Runs the tests without an application object, since only the plain window model is used.
QTEST_APPLESS_MAIN(TestBerechnung)
#include "test_berechnung.moc"
