// What a screen reader is told beyond the controls' texts, on the plain
// model: each slider's value with its unit, and the results announced once
// after a change.

#include <QtTest>

#include "form/heat_sink_form.h"
#include "form/spoken_values.h"
#include "form/window_table.h"
#include "opening_window.h"
#include "plain/plain_window.h"

using namespace tevaro;
using namespace tevaro::testing;

Q_DECLARE_METATYPE(tevaro::Quantity)

namespace {

// The window with its handlers and an announcer that writes down what it
// says; settle() runs its wait out, as the front-end's timer does.
struct AnnouncedWindow {
    PlainWindow w;
    std::vector<std::string> said;
    int waits = 0;  // waits started and not yet run out
    ResultsAnnouncer announcer{w.controls(), [this](const std::string& sentence) { said.push_back(sentence); },
                               [this] { ++waits; }};
    HeatSinkForm logic{w.controls(), NumberFormat::german(), [this] { announcer.calculated(); }};

    void settle()
    {
        if (waits == 0) return;
        waits = 0;
        announcer.settled();
    }
};

}  // namespace

class TestSpokenValues : public QObject {
    Q_OBJECT

private slots:
    void sliderValueTexts_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("pointDecimals");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("junction temperature") << Quantity::JunctionTemperature << 160 << false << "160 Grad Celsius";
        QTest::newRow("resistance, a tenth")
            << Quantity::JunctionToCaseResistance << 5 << false << "0,5 Kelvin pro Watt";
        QTest::newRow("resistance, whole") << Quantity::CaseToSinkResistance << 20 << false << "2 Kelvin pro Watt";
        QTest::newRow("resistance, decimal point")
            << Quantity::CaseToSinkResistance << 25 << true << "2.5 Kelvin pro Watt";
        QTest::newRow("ambient at zero") << Quantity::AmbientTemperature << 0 << false << "0 Grad Celsius";
        QTest::newRow("trim at rest") << Quantity::PowerLoss << 0 << false << "0 Watt";
        QTest::newRow("trim adding") << Quantity::PowerLoss << 5 << false << "+5 Watt";
        QTest::newRow("trim taking away") << Quantity::PowerLoss << -20 << false << "-20 Watt";
    }
    void sliderValueTexts()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, position);
        QFETCH(bool, pointDecimals);
        QFETCH(QString, spoken);
        const NumberFormat fmt = pointDecimals ? NumberFormat::english() : NumberFormat::german();
        QCOMPARE(QString::fromStdString(sliderValueText(quantity, static_cast<std::int16_t>(position), fmt)), spoken);
    }

    // The trim tells the power it gave, with the power's words and unit; an
    // emptied power is only named.
    void theTrimTellsThePower_data()
    {
        QTest::addColumn<QString>("powerText");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("whole watts") << "49"
                                     << "Verlustleistung PV 49 Watt";
        QTest::newRow("tenths") << "12,5"
                                << "Verlustleistung PV 12,5 Watt";
        QTest::newRow("emptied") << ""
                                 << "Verlustleistung PV";
    }
    void theTrimTellsThePower()
    {
        QFETCH(QString, powerText);
        QFETCH(QString, spoken);
        QCOMPARE(QString::fromStdString(trimValueText(powerText.toStdString())), spoken);
    }

    // What a focused slider says once moved: its value; the trim the power
    // it gave, and nothing as it springs back to its rest.
    void whatASliderSaysOnceMoved_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("powerText");
        QTest::addColumn<QString>("said");  // "-" for nothing
        QTest::newRow("resistance") << Quantity::JunctionToCaseResistance << 6 << "50"
                                    << "0,6 Kelvin pro Watt";
        QTest::newRow("ambient to zero") << Quantity::AmbientTemperature << 0 << "50"
                                         << "0 Grad Celsius";
        QTest::newRow("ambient back to its start")
            << Quantity::AmbientTemperature << int{sliderSpan(Quantity::AmbientTemperature).start} << "50"
            << "30 Grad Celsius";
        QTest::newRow("trim adding") << Quantity::PowerLoss << 1 << "51"
                                     << "Verlustleistung PV 51 Watt";
        QTest::newRow("trim taking away") << Quantity::PowerLoss << -20 << "30"
                                          << "Verlustleistung PV 30 Watt";
        QTest::newRow("trim springing back") << Quantity::PowerLoss << 0 << "51"
                                             << "-";
    }
    void whatASliderSaysOnceMoved()
    {
        QFETCH(Quantity, quantity);
        QFETCH(int, position);
        QFETCH(QString, powerText);
        QFETCH(QString, said);
        const auto sentence = sliderMoveSaid(quantity, static_cast<std::int16_t>(position), powerText.toStdString(),
                                             NumberFormat::german());
        QCOMPARE(sentence ? QString::fromStdString(*sentence) : QString("-"), said);
    }

    void theResultsAreSaidOnceWhenTheyChange()
    {
        AnnouncedWindow a;
        // What the window opens with is not said.
        QCOMPARE(a.said.size(), 0u);
        a.w.slider("HScroll4").setPosition(40);
        QCOMPARE(a.said.size(), 0u);  // not before the change has settled
        a.settle();
        QCOMPARE(
            a.said,
            std::vector<std::string>{
                "Wärmewiderstand des Kühlkörpers höchstens 0,90 Kelvin pro Watt, Temperaturerhöhung 45 Grad Celsius, "
                "Kühlkörpertemperatur höchstens 85 Grad Celsius"});
        // Leaving the slider recalculates the same results: nothing new is said.
        raise(a.w.slider("HScroll4").on.focusLost);
        a.settle();
        QCOMPARE(a.said.size(), 1u);
    }

    // The window opens showing its results; a calculation that leaves them as
    // they are says nothing, however early it comes.
    void theResultsTheWindowOpensWithAreNotSaid()
    {
        AnnouncedWindow a;
        raise(a.w.field("DJ").on.focusLost);  // checked when left, then calculated
        a.settle();
        a.w.field("RJG").setText("0,50");
        a.settle();
        QCOMPARE(QString::fromStdString(a.w.field("RK").text()), startResult(Result::Resistance));
        QStringList said;
        for (const std::string& sentence : a.said) said << QString::fromStdString(sentence);
        QCOMPARE(said.join(" | "), "");
    }

    void theWarningIsSaidInPlaceOfTheResults()
    {
        AnnouncedWindow a;
        a.w.field("PV").setText("500");
        a.settle();
        QCOMPARE(a.said, std::vector<std::string>{"Werte unrealistisch"});
        a.w.field("PV").setText("50");
        a.settle();
        QCOMPARE(QString::fromStdString(a.said.back()), resultsSentence(startResults()));
    }

    // Typing is read out once it has settled, with where it ended; a change
    // that came back to what was said last says nothing again, however it
    // went on the way.
    void whatIsSaidIsWhereTypingSettled()
    {
        AnnouncedWindow a;
        a.w.field("PV").setText("500");
        a.settle();
        for (const char* typed : {"50", "5", "50", "500"}) a.w.field("PV").setText(typed);
        a.settle();
        QCOMPARE(a.said, std::vector<std::string>{"Werte unrealistisch"});
        for (const char* typed : {"5", "50", "60"}) a.w.field("PV").setText(typed);
        a.settle();
        QCOMPARE(a.said.size(), 2u);
        QCOMPARE(a.said.back(), resultsSentence(a.w.controls()));
        QVERIFY(a.said.back().starts_with("Wärmewiderstand des Kühlkörpers höchstens 0,67 Kelvin pro Watt"));
    }
};

QTEST_APPLESS_MAIN(TestSpokenValues)
#include "test_spoken_values.moc"
