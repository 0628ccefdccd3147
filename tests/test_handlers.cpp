// The input handlers on the plain model: coupled inputs, the power and its
// trim, and the keyboard ring, with the handlers nesting as they do on screen.

#include <QtTest>

#include "form/heat_sink_form.h"
#include "plain/plain_window.h"
#include "stated_inputs.h"

using namespace tevaro;
using namespace tevaro::testing;

namespace {

// A window set to the given inputs, then given its handlers, counting the calculations.
struct Fixture {
    // Member order matters here: w is built first and stated is set next, so setInputs runs on a
    // window that has no handlers yet. Only then is logic constructed, so setting the inputs adds
    // nothing to calculations.
    explicit Fixture(const Inputs& inputs) : stated(setInputs(w, inputs)) {}
    PlainWindow w;
    bool stated;
    // This is declared ahead of logic, so it is already zero before any handler can run. The
    // callback given to HeatSinkForm adds one per calculation, and tests either compare this count
    // or reset it.
    int calculations = 0;
    HeatSinkForm logic{w.controls(), NumberFormat::german(), [this] { ++calculations; }};

    std::string text(const char* field) { return w.field(field).text(); }
    int position(const char* slider) { return w.slider(slider).position(); }
    QStringList results()
    {
        QStringList out;
        // The results come in the order resistance, temperature rise, maximum temperature, so the
        // tests' first() is always the resistance.
        for (const char* name : {"RK", "TK", "MK"}) out << QString::fromStdString(text(name));
        return out;
    }
    // The warning label; fieldsOnChange expects it visible exactly when the resistance is negative
    // or shows "0,00".
    bool warning() { return w.label("Label38").isVisible(); }
    // The user selects the whole field and types the text key by key.
    void type(const char* field, const std::string& typed)
    {
        PlainTextField& f = w.field(field);
        f.takeFocus();
        // The field is emptied first, then one typeChar is sent per character. The field's handler
        // therefore sees each intermediate text on its own, such as a lone "0" in PV before ",5"
        // follows.
        f.edit("");
        for (char c : typed) f.typeChar(c);
    }
};

}  // namespace

class TestHandlers : public QObject {
    Q_OBJECT

private slots:
    void fieldsOnChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("rk");
        // Each row gives the field, the pasted text, what the field then shows, its slider's
        // position, and the resistance. For DU 45 with ϑj 160, P_V 50 and 0,5 + 1 K/W: (160 − 45)
        // / 50 − 1,5 = 0,80.
        QTest::newRow("DU accepted") << "DU"
                                     << "45"
                                     << "45" << 45 << "0,80";
        // Text that is no number puts the slider's own value back into the field, so the
        // resistance stays that of the typical inputs.
        QTest::newRow("DU letters") << "DU"
                                    << "abc"
                                    << "30" << 30 << resultOf(kTypicalInputs, Result::Resistance);
        // A value out of range is clamped to its bound. Here 95 becomes 80, and (160 − 80) / 50 −
        // 1,5 = 0,10.
        QTest::newRow("DU above") << "DU"
                                  << "95"
                                  << "80" << 80 << "0,10";
        QTest::newRow("DU below") << "DU"
                                  << "-5"
                                  << "0" << 0 << "1,70";
        // Halves round to even, so 25,5 becomes 26 and 24,5 becomes 24.
        QTest::newRow("DU half to even, up") << "DU"
                                             << "25,5"
                                             << "26" << 26 << "1,18";
        QTest::newRow("DU half to even, down") << "DU"
                                               << "24,5"
                                               << "24" << 24 << "1,22";
        // RGK and RJG hold tenths, and their sliders sit at ten times the value. So 1,26 becomes
        // 1,3 at position 13, and 130 / 50 − 0,5 − 1,3 = 0,80.
        QTest::newRow("RGK second decimal") << "RGK"
                                            << "1,26"
                                            << "1,3" << 13 << "0,80";
        QTest::newRow("RGK above") << "RGK"
                                   << "7"
                                   << "4" << 40 << "-1,90";
        QTest::newRow("RGK letters") << "RGK"
                                     << "x"
                                     << "1" << 10 << resultOf(kTypicalInputs, Result::Resistance);
        QTest::newRow("RJG second decimal") << "RJG"
                                            << "0,35"
                                            << "0,4" << 4 << "1,20";
        QTest::newRow("RJG above") << "RJG"
                                   << "7"
                                   << "4" << 40 << "-2,40";
        QTest::newRow("RJG letters") << "RJG"
                                     << "?"
                                     << "0,5" << 5 << resultOf(kTypicalInputs, Result::Resistance);
        QTest::newRow("RJG below") << "RJG"
                                   << "-1"
                                   << "0" << 0 << "1,60";
    }

    void fieldsOnChange()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, position);
        QFETCH(QString, rk);
        // Maps each field to the slider it drives, so each row can check the slider it moved.
        static const std::map<QString, const char*> sliderOf{
            {"DU", "HScroll4"}, {"RGK", "HScroll5"}, {"RJG", "HScroll2"}};
        Fixture f{kTypicalInputs};
        const std::string name = field.toStdString();
        f.w.field(name).edit(typed.toStdString());  // pasted whole
        QCOMPARE(QString::fromStdString(f.text(name.c_str())), shown);
        QCOMPARE(f.position(sliderOf.at(field)), position);
        QCOMPARE(f.results().first(), rk);
        QCOMPARE(f.warning(), rk.startsWith('-') || rk == "0,00");
    }

    void typedKeyByKey()
    {
        Fixture f{kTypicalInputs};
        f.type("DU", "45");
        QCOMPARE(f.text("DU"), std::string("45"));
        QCOMPARE(f.position("HScroll4"), 45);
        // Here the resistance is 115 / 50 − 1,5 = 0,80, the rise is 0,80 · 50 = 40, and the
        // maximum is 45 + 40 = 85.
        QCOMPARE(f.results(), (QStringList{"0,80", "40", "85"}));
        // Emptying a field changes nothing else; the calculation keeps the slider.
        const int before = f.calculations;
        // An emptied field runs no calculation and leaves its slider alone. The results stay those
        // computed with the slider's 45.
        f.w.field("DU").edit("");
        QCOMPARE(f.position("HScroll4"), 45);
        QCOMPARE(f.calculations, before);
        f.w.field("RGK").edit("");
        f.w.field("RJG").edit("");
        QCOMPARE(f.calculations, before);
        QCOMPARE(f.results(), (QStringList{"0,80", "40", "85"}));
    }

    void fractionTheSliderAlreadyHolds()
    {
        // "1,25" rounds to the slider's own 12: nothing rewrites the field.
        Fixture f{kTypicalInputs};
        f.w.slider("HScroll5").setPosition(12);
        QCOMPARE(f.text("RGK"), std::string("1,2"));
        f.w.field("RGK").edit("1,25");
        QCOMPARE(f.text("RGK"), std::string("1,25"));
        QCOMPARE(f.position("HScroll5"), 12);
        QCOMPARE(f.results().first(), QString("0,90"));  // computed with 1.2
    }

    void clampRunsNested()
    {
        // "7" in RGK: the clamp text "4" runs the handler again, which moves the
        // slider; the slider's handler and both runs of the field's handler recalculate.
        Fixture f{kTypicalInputs};
        f.w.field("RGK").edit("7");
        QCOMPARE(f.calculations, 3);
        QCOMPARE(f.text("RGK"), std::string("4"));
        QVERIFY(f.warning());
        // Computed with RGK clamped to 4: 2,6 − 0,5 − 4 = −1,90, then −1,90 · 50 = −95, then 30 −
        // 95 = −65.
        QCOMPARE(f.results(), (QStringList{"-1,90", "-95", "-65"}));
    }

    void junctionOnFocusLost_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("position");
        // The rows show DJ's range as 80 to 160. A half rounds to even (150,5 becomes 150), and
        // letters give 160 rather than the slider's 120.
        QTest::newRow("fraction") << "150,5"
                                  << "150" << 150;
        QTest::newRow("above") << "200"
                               << "160" << 160;
        QTest::newRow("below") << "50"
                               << "80" << 80;
        QTest::newRow("letters") << "heiß"
                                 << "160" << 160;
        QTest::newRow("accepted") << "140"
                                  << "140" << 140;
    }

    void junctionOnFocusLost()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, position);
        Fixture f{kTypicalInputs};
        f.w.slider("HScroll1").setPosition(120);  // somewhere else than every outcome
        // The counter is reset so the calculation from the slider move just above is not counted;
        // only what typing and leaving cause is measured.
        f.calculations = 0;
        f.type("DJ", typed.toStdString());
        QCOMPARE(f.calculations, 0);  // typing alone changes nothing
        QCOMPARE(f.position("HScroll1"), 120);
        // Moving the focus to PV is what applies DJ's text. Until then, typing neither calculates
        // nor moves the slider.
        f.w.field("PV").takeFocus();
        QCOMPARE(QString::fromStdString(f.text("DJ")), shown);
        QCOMPARE(f.position("HScroll1"), position);
        QVERIFY(f.calculations > 0);
    }

    void sliderClickAppliesJunctionFirst()
    {
        // The press on the arrow takes the focus: DJ applies "120", then the step follows.
        Fixture f{kTypicalInputs};
        f.type("DJ", "120");
        // A result of 121 shows the step was taken from the applied 120, not from the slider's
        // earlier 160.
        f.w.slider("HScroll1").clickArrow(+1);
        QCOMPARE(f.position("HScroll1"), 121);
        QCOMPARE(f.text("DJ"), std::string("121"));
    }

    void emptyJunctionRecalculatesOnLeaving()
    {
        Fixture f{kTypicalInputs};
        f.w.slider("HScroll4").setPosition(45);
        f.type("DJ", "");
        const int before = f.calculations;
        f.w.field("RJG").takeFocus();
        // Leaving an empty DJ calculates once with the slider's 160: (160 − 45) / 50 − 1,5 = 0,80.
        // The field stays empty.
        QCOMPARE(f.calculations, before + 1);
        QCOMPARE(f.text("DJ"), std::string());
        QCOMPARE(f.position("HScroll1"), 160);
        QCOMPARE(f.results(), (QStringList{"0,80", "40", "85"}));
    }

    void slidersWriteTheirFields()
    {
        Fixture f{kTypicalInputs};
        // Dropping at 12 gives RJG 1,2, so the resistance is 2,6 − 1,2 − 1 = 0,40.
        f.w.slider("HScroll2").dropThumb(12);
        QCOMPARE(f.text("RJG"), std::string("1,2"));
        QCOMPARE(f.results().first(), QString("0,40"));
        // Each click moves its slider by one here, and the slider writes its field. The final
        // results: (159 − 31) / 50 − 1,2 − 1,1 = 0,26, a rise of 13 and a maximum of 44.
        f.w.slider("HScroll5").clickArrow(+1);
        QCOMPARE(f.text("RGK"), std::string("1,1"));
        f.w.slider("HScroll1").clickArrow(-1);
        QCOMPARE(f.text("DJ"), std::string("159"));
        f.w.slider("HScroll4").clickTrack(+1);
        QCOMPARE(f.text("DU"), std::string("31"));
        QCOMPARE(f.results(), (QStringList{"0,26", "13", "44"}));
    }

    void power_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("calculations");
        // A text the handler rewrites (letters to 50, zero or less to 1) runs the handler a second
        // time, giving 2 calculations. A text kept as typed gives 1, and an empty one gives none.
        // The value 1e-400 reads as zero and is treated like zero.
        QTest::newRow("letters") << "abc"
                                 << "50" << 2;
        QTest::newRow("zero") << "0"
                              << "1" << 2;
        QTest::newRow("negative") << "-3"
                                  << "1" << 2;
        QTest::newRow("no integer digits") << ",5"
                                           << ",5" << 1;
        QTest::newRow("exponent kept as typed") << "1e3"
                                                << "1e3" << 1;
        QTest::newRow("underflow is zero") << "1e-400"
                                           << "1" << 2;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }

    void power()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, calculations);
        Fixture f{kTypicalInputs};
        f.w.field("PV").edit(typed.toStdString());
        QCOMPARE(QString::fromStdString(f.text("PV")), shown);
        QCOMPARE(f.calculations, calculations);
    }

    void zeroTypedIntoEmptyPower()
    {
        Fixture f{kTypicalInputs};
        f.type("PV", "0,5");  // "0" becomes "1" at once; ",5" follows it
        QCOMPARE(f.text("PV"), std::string("1,5"));
        f.w.field("PV").edit(",5");  // typed key by key, the lone "," would be no number
        QCOMPARE(f.text("PV"), std::string(",5"));
        // With 0,5 W: 130 / 0,5 − 1,5 = 258,50. The rise is 258,5 · 0,5 = 129,25, shown as 129,
        // and 30 + 129 = 159.
        QCOMPARE(f.results(), (QStringList{"258,50", "129", "159"}));
    }

    void trim_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("action");  // arrow, track or drop
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("results");
        // From the rows, an arrow moves the power by 1 W, a track click by 5 W, and a drop by its
        // position. The sum is cut to one decimal, and anything under 1 becomes 1. For 51 W: 130 /
        // 51 − 1,5 ≈ 1,05.
        QTest::newRow("arrow right") << "50"
                                     << "arrow" << 1 << "51" << QStringList{"1,05", "53", "83"};
        QTest::newRow("track left") << "50"
                                    << "track" << -1 << "45" << QStringList{"1,39", "62", "92"};
        QTest::newRow("cut to a decimal") << "50,37"
                                          << "arrow" << 1 << "51,3" << QStringList{"1,03", "52", "82"};
        QTest::newRow("below zero") << "10"
                                    << "drop" << -20 << "1" << QStringList{"128,50", "128", "158"};
        // 4,1 − 4 is just under 0,1, cuts to 0, and so becomes 1.
        QTest::newRow("difference cut to zero") << "4,1"
                                                << "drop" << -4 << "1" << QStringList{"128,50", "128", "158"};
        QTest::newRow("dropped at the end") << "50"
                                            << "drop" << 20 << "70" << QStringList{"0,36", "25", "55"};
    }

    void trim()
    {
        QFETCH(QString, power);
        QFETCH(QString, action);
        QFETCH(int, amount);
        QFETCH(QString, shown);
        QFETCH(QStringList, results);
        Fixture f{kTypicalInputs};
        f.w.field("PV").edit(power.toStdString());
        std::vector<std::string> written;
        // The wrapper logs the text each run of PV's change handler sees, then calls the original.
        // The handler is captured by value, so the wrapper never calls itself.
        f.w.field("PV").on.change = [&, handler = f.w.field("PV").on.change] {
            written.push_back(f.text("PV"));
            handler();
        };
        PlainSlider& trim = f.w.slider("HScroll3");
        if (action == "arrow") trim.clickArrow(amount);
        else if (action == "track") trim.clickTrack(amount);
        else trim.dropThumb(static_cast<std::int16_t>(amount));
        QCOMPARE(QString::fromStdString(f.text("PV")), shown);
        QCOMPARE(f.position("HScroll3"), 0);  // springs back
        QCOMPARE(f.results(), results);
        // The trim writes 51,37 first. Cutting it to 51,3 rewrites the field, and that runs the
        // handler a second time.
        if (power == "50,37") QCOMPARE(written, (std::vector<std::string>{"51,37", "51,3"}));
        // In doubles, 4,1 − 4 is 0,0999999999999996. That text is written before the cut replaces
        // it.
        if (power == "4,1") QCOMPARE(written.front(), std::string("0,0999999999999996"));
    }

    void trimWithoutANumber()
    {
        // An emptied power: the trim only springs back.
        Fixture f{kTypicalInputs};
        f.w.field("PV").edit("");
        f.w.slider("HScroll3").clickTrack(+1);
        QCOMPARE(f.text("PV"), std::string());
        QCOMPARE(f.position("HScroll3"), 0);
        // With no number in PV, the results are left as they were, those of the typical inputs.
        QCOMPARE(f.results(), resultsOf(kTypicalInputs));

        // A power whose trim would not be finite stays as typed.
        f.w.field("PV").edit("1e308");
        f.w.slider("HScroll3").clickArrow(+1);
        QCOMPARE(f.text("PV"), std::string("1e308"));
        QCOMPARE(f.position("HScroll3"), 0);
    }

    void trimSpringsBackOnFocusLost()
    {
        // Held away from zero (as a drag in progress would leave it), the trim
        // returns to zero when it loses the focus, without trimming the power.
        Fixture f{kTypicalInputs};
        PlainSlider& trim = f.w.slider("HScroll3");
        trim.takeFocus();
        // The change handler is removed so that moving to 7 trims nothing. It is then restored, so
        // only the focus loss can act.
        const auto handler = std::exchange(trim.on.change, {});
        trim.setPosition(7);
        trim.on.change = handler;
        f.w.field("DU").takeFocus();
        QCOMPARE(f.position("HScroll3"), 0);
        QCOMPARE(f.text("PV"), std::string("50"));
    }

    void keyboardRing()
    {
        Fixture f{kTypicalInputs};
        // The order the Next key follows. On the fifth press, i % 5 wraps from RGK back to DJ.
        // Previous then walks from DJ to RGK and down to DJ again.
        const QStringList order{"DJ", "RJG", "PV", "DU", "RGK"};
        auto focused = [&] {
            for (const QString& name : order)
                if (f.w.field(name.toStdString()).hasFocus()) return name;
            return QString();
        };
        QCOMPARE(focused(), QString("DJ"));
        for (int i = 1; i <= 5; ++i) {
            f.w.field(focused().toStdString()).press(FieldKey::Next);
            QCOMPARE(focused(), order[i % 5]);
        }
        for (int i = 4; i >= 0; --i) {
            f.w.field(focused().toStdString()).press(FieldKey::Previous);
            QCOMPARE(focused(), order[i]);
        }
    }

    void enterAppliesJunction()
    {
        Fixture f{kTypicalInputs};
        f.type("DJ", "140");
        // Next applies DJ as leaving it does. With ϑj 140: 110 / 50 − 1,5 = 0,70, then 0,70 · 50 =
        // 35, then 30 + 35 = 65.
        f.w.field("DJ").press(FieldKey::Next);
        QVERIFY(f.w.field("RJG").hasFocus());
        QCOMPARE(f.position("HScroll1"), 140);
        QCOMPARE(f.results(), (QStringList{"0,70", "35", "65"}));
    }
};

QTEST_APPLESS_MAIN(TestHandlers)
#include "test_handlers.moc"
