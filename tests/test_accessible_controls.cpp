// What the window tells a screen reader through the toolkit's accessibility
// interfaces, on the offscreen platform: whole text runs for the fields,
// sliders named with their values and offering them, and the sentences said
// after a change.

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

#include "form/spoken_values.h"
#include "form/window_table.h"
#include "opening_window.h"
#include "qt/announcement_turns.h"
#include "qt/main_window.h"

using namespace tevaro;
using namespace tevaro::testing;

namespace {

// Writes down each time a watched notification appears, with the name its
// accessible object has then and when (milliseconds since the spy was made);
// then runs whenAppeared, if set.
class AppearingSpy : public QObject {
public:
    QStringList appeared;
    QList<qint64> when;
    std::function<void()> whenAppeared;
    AppearingSpy() { clock_.start(); }
    void watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
        if (shown && shown->role() == QAccessible::Notification) {
            appeared << watched->objectName() + ": " + shown->text(QAccessible::Name);
            when << clock_.elapsed();
            if (whenAppeared) whenAppeared();
        }
        return false;
    }

private:
    QElapsedTimer clock_;
};

// A pause between two sentences, as the two were written down: each time is
// read a moment after the sentence was said, so a millisecond or two less
// than the pause kept.
bool pauseBetween(qint64 earlier, qint64 later) { return later - earlier >= kAnnouncementGapMilliseconds - 2; }

// A clock the test moves on itself, a millisecond at a time, waking the
// turns when their wake-up is due.
class TestClock final : public TurnClock {
public:
    std::int64_t time = 0;
    std::int64_t now() const override { return time; }
    void wakeAfter(std::int64_t milliseconds, std::function<void()> wake) override
    {
        wakeAt_ = time + milliseconds;
        wake_ = std::move(wake);
    }
    bool waking() const override { return wake_ != nullptr; }
    void advance(std::int64_t milliseconds)
    {
        for (const std::int64_t end = time + milliseconds; time < end;) {
            ++time;
            if (wake_ && time >= wakeAt_) std::exchange(wake_, nullptr)();
        }
    }

private:
    std::int64_t wakeAt_ = 0;
    std::function<void()> wake_;
};

// The least pause after which a screen reader surely says the next
// sentence: beyond the time within which it drops one, by as much again for
// the way each sentence takes to it.
constexpr std::int64_t kLeastPauseHeard = 2 * kScreenReaderDropsWithinMilliseconds;

}  // namespace

class TestAccessibleControls : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window_;

    QAccessibleInterface* accessibleOf(const char* name)
    {
        return QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(name));
    }

private slots:
    void init()
    {
        window_ = std::make_unique<MainWindow>(NumberFormat::german());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // Every field, input or result, reports one run of text attributes over
    // its whole text, whichever offset is asked about.
    void fieldsReportOneRunOverTheirText()
    {
        for (const FieldRow& row : fieldRows()) {
            QAccessibleInterface* field = accessibleOf(row.name);
            QVERIFY2(field && field->textInterface(), row.name);
            const int length = field->textInterface()->characterCount();
            QVERIFY2(length > 0, row.name);
            QCOMPARE(field->textInterface()->text(0, length), field->text(QAccessible::Value));
            for (int offset = 0; offset < length; ++offset) {
                int start = -1, end = -1;
                field->textInterface()->attributes(offset, &start, &end);
                QCOMPARE(std::pair(start, end), std::pair(0, length));
            }
        }
    }

    // A slider is a slider named with its value as the field shows it.
    void slidersAreNamedWithTheirValue()
    {
        QAccessibleInterface* slider = accessibleOf("HScroll2");
        QCOMPARE(slider->role(), QAccessible::Slider);
        QCOMPARE(slider->text(QAccessible::Name),
                 QString("Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler, 0,5 Kelvin pro Watt"));
        window_->findChild<QScrollBar*>("HScroll2")->setValue(6);
        QCOMPARE(slider->text(QAccessible::Name),
                 QString("Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler, 0,6 Kelvin pro Watt"));
        // The trim is named with the power it gave, however the power changed.
        QCOMPARE(accessibleOf("HScroll3")->text(QAccessible::Name),
                 QString("Verlustleistung PV Feinabgleich um bis zu 20 Watt, Verlustleistung PV 50 Watt"));
        window_->findChild<QLineEdit*>("PV")->setText("60");
        QCOMPARE(accessibleOf("HScroll3")->text(QAccessible::Name),
                 QString("Verlustleistung PV Feinabgleich um bis zu 20 Watt, Verlustleistung PV 60 Watt"));
    }

    // Every slider offers its position, range and small step as its value.
    void slidersOfferTheirValue()
    {
        for (const SliderRow& row : sliderRows()) {
            QAccessibleValueInterface* value = accessibleOf(row.name)->valueInterface();
            QVERIFY2(value, row.name);
            const SliderSpan span = sliderSpan(row.quantity);
            QCOMPARE(value->currentValue().toInt(), span.start);
            QCOMPARE(value->minimumValue().toInt(), span.minimum);
            QCOMPARE(value->maximumValue().toInt(), span.maximum);
            QCOMPARE(value->minimumStepSize().toInt(), row.smallStep);
        }
    }

    // A value set through the interface moves the slider as the user does,
    // to the nearest position within its range: its field and the results
    // follow, and the trim adds its watts and springs back.
    void aValueSetMovesTheSlider_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("requiredResistance");
        QTest::newRow("RthjG 6") << "HScroll2" << 6.0 << 6 << "RJG"
                                 << "0,6"
                                 << "1,00";
        QTest::newRow("ϑu 40") << "HScroll4" << 40.0 << 40 << "DU"
                               << "40"
                               << "0,90";
        QTest::newRow("ϑu below its range") << "HScroll4" << -5.0 << 0 << "DU"
                                            << "0"
                                            << "1,70";
        // Past the integer range, as an assistive tool may send: bounded
        // before it is made a position.
        QTest::newRow("ϑu far past its range") << "HScroll4" << 1e12 << 80 << "DU"
                                               << "80"
                                               << "0,10";
        QTest::newRow("RthGK between positions") << "HScroll5" << 2.4 << 2 << "RGK"
                                                 << "0,2"
                                                 << "1,90";
        QTest::newRow("trim adding 1") << "HScroll3" << 1.0 << 0 << "PV"
                                       << "51"
                                       << "1,05";
        QTest::newRow("trim taking 5") << "HScroll3" << -5.0 << 0 << "PV"
                                       << "45"
                                       << "1,39";
    }
    void aValueSetMovesTheSlider()
    {
        QFETCH(QString, slider);
        QFETCH(double, value);
        QFETCH(int, position);
        QFETCH(QString, field);
        QFETCH(QString, fieldText);
        QFETCH(QString, requiredResistance);
        QAccessibleValueInterface* accessible = accessibleOf(qPrintable(slider))->valueInterface();
        QVERIFY(accessible);
        accessible->setCurrentValue(value);
        QCOMPARE(accessible->currentValue().toInt(), position);
        QCOMPARE(window_->findChild<QScrollBar*>(slider)->value(), position);
        QCOMPARE(window_->findChild<QLineEdit*>(field)->text(), fieldText);
        QCOMPARE(window_->findChild<QLineEdit*>("RK")->text(), requiredResistance);
    }

    // Sentences asked for at once keep a pause between them that a screen
    // reader hears, on the turns' own clock; after a pause a sentence is
    // said at once.
    void sentencesKeepAPauseAScreenReaderHears()
    {
        auto owned = std::make_unique<TestClock>();
        TestClock& clock = *owned;
        AnnouncementTurns turns(nullptr, std::move(owned));
        QStringList said;
        QList<std::int64_t> when;
        const auto writeDown = [&](const QString& speaker) {
            return [&, speaker](const std::string& sentence) {
                said << speaker + ": " + QString::fromStdString(sentence);
                when << clock.time;
            };
        };
        const auto results = turns.speaker(writeDown("results"));
        const auto slider = turns.speaker(writeDown("slider"));
        results("Werte unrealistisch");
        slider("0,4 Kelvin pro Watt");
        clock.advance(1);
        results("Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt");
        clock.advance(10 * kLeastPauseHeard);
        QCOMPARE(said, QStringList({"results: Werte unrealistisch", "slider: 0,4 Kelvin pro Watt",
                                    "results: Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt"}));
        for (qsizetype i = 1; i < when.size(); ++i)
            QVERIFY2(when[i] - when[i - 1] >= kLeastPauseHeard, qPrintable(QString::number(when[i] - when[i - 1])));
        const std::int64_t asked = clock.time;
        slider("0,5 Kelvin pro Watt");
        QCOMPARE(when.size(), 4);
        QCOMPARE(when.back(), asked);
    }

    // Sentences asked for together are said one at a time, with a pause
    // between them; a newer sentence of a speaker that still waits takes the
    // place of its own; after a pause a sentence is said at once.
    void sentencesAreSaidInTurn()
    {
        AnnouncementTurns turns(nullptr);
        QElapsedTimer clock;
        clock.start();
        QStringList said;
        QList<qint64> when;
        const auto writeDown = [&](const QString& speaker) {
            return [&, speaker](const std::string& sentence) {
                said << speaker + ": " + QString::fromStdString(sentence);
                when << clock.elapsed();
            };
        };
        const auto results = turns.speaker(writeDown("results"));
        const auto slider = turns.speaker(writeDown("slider"));
        results("Werte unrealistisch");
        QCOMPARE(said.size(), 1);
        slider("0,4 Kelvin pro Watt");
        slider("0,5 Kelvin pro Watt");
        results("Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt");
        QCOMPARE(said.size(), 1);
        QTRY_COMPARE(said.size(), 3);
        QCOMPARE(said, QStringList({"results: Werte unrealistisch", "slider: 0,5 Kelvin pro Watt",
                                    "results: Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt"}));
        QVERIFY2(pauseBetween(when[0], when[1]), qPrintable(QString::number(when[1] - when[0])));
        QVERIFY2(pauseBetween(when[1], when[2]), qPrintable(QString::number(when[2] - when[1])));
        QTest::qWait(kAnnouncementGapMilliseconds);
        slider("0,6 Kelvin pro Watt");
        QCOMPARE(said.size(), 4);
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before announcements, the results, the warning and a focused slider's
    // new value appear as notifications named with what is to be said.
    void sentencesAppearAsNotifications()
    {
        AppearingSpy spy;
        spy.watch(window_->findChild<QWidget*>(kResultsStatusName));
        spy.watch(window_->findChild<QWidget*>(kSliderStatusName));
        const auto settled = [&spy](qsizetype heard) {
            QTRY_COMPARE_WITH_TIMEOUT(spy.appeared.size(), heard, 5 * kResultsSettleMilliseconds);
        };
        auto* pv = window_->findChild<QLineEdit*>("PV");
        pv->setText("5");  // on the way to 500: not said
        pv->setText("500");
        settled(1);
        pv->setText("50");
        settled(2);
        auto* bar = window_->findChild<QScrollBar*>("HScroll2");
        bar->setValue(4);  // not focused: only the results are said
        settled(3);
        window_->activateWindow();
        bar->setFocus();
        QVERIFY(bar->hasFocus());
        bar->setValue(5);  // its value at once, the results once settled
        settled(5);
        QCOMPARE(spy.appeared, QStringList({
                                   "ResultsStatus: Werte unrealistisch",
                                   "ResultsStatus: " + resultsSentence(startResults()),
                                   "ResultsStatus: Wärmewiderstand des Kühlkörpers höchstens 1,20 Kelvin pro Watt, "
                                   "Temperaturerhöhung 60 Grad Celsius, Kühlkörpertemperatur höchstens 90 Grad Celsius",
                                   "SliderStatus: 0,5 Kelvin pro Watt",
                                   "ResultsStatus: " + resultsSentence(startResults()),
                               }));
    }

    // A focused slider stepped just as the results are said is still heard:
    // its value follows them after a pause, not on top of them.
    void aSliderSteppedAsTheResultsAreSaidIsHeard()
    {
        auto* bar = window_->findChild<QScrollBar*>("HScroll2");
        window_->activateWindow();
        bar->setFocus();
        QVERIFY(bar->hasFocus());
        AppearingSpy spy;
        spy.watch(window_->findChild<QWidget*>(kResultsStatusName));
        spy.watch(window_->findChild<QWidget*>(kSliderStatusName));
        spy.whenAppeared = [&spy, bar] {
            if (spy.appeared.size() == 2) bar->setValue(5);  // as the results appear
        };
        bar->setValue(4);  // its value, then the results once settled, then the step
        QTRY_COMPARE_WITH_TIMEOUT(spy.appeared.size(), 4, 5 * kResultsSettleMilliseconds);
        QCOMPARE(spy.appeared[1], QString("ResultsStatus: Wärmewiderstand des Kühlkörpers höchstens 1,20 Kelvin pro "
                                          "Watt, Temperaturerhöhung 60 Grad Celsius, Kühlkörpertemperatur "
                                          "höchstens 90 Grad Celsius"));
        QCOMPARE(spy.appeared[2], QString("SliderStatus: 0,5 Kelvin pro Watt"));
        QVERIFY2(pauseBetween(spy.when[1], spy.when[2]), qPrintable(QString::number(spy.when[2] - spy.when[1])));
    }

    // The focused trim, stepped, says the power it gave, then the results
    // once settled, and nothing as it springs back to zero.
    void theTrimSaysThePowerItGave()
    {
        auto* trim = window_->findChild<QScrollBar*>("HScroll3");
        window_->activateWindow();
        trim->setFocus();
        QVERIFY(trim->hasFocus());
        AppearingSpy spy;
        spy.watch(window_->findChild<QWidget*>(kResultsStatusName));
        spy.watch(window_->findChild<QWidget*>(kSliderStatusName));
        QTest::keyClick(trim, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(!spy.appeared.isEmpty() && spy.appeared.back().startsWith(kResultsStatusName),
                                 5 * kResultsSettleMilliseconds);
        QCOMPARE(spy.appeared, QStringList({
                                   "SliderStatus: Verlustleistung PV 51 Watt",
                                   "ResultsStatus: Wärmewiderstand des Kühlkörpers höchstens 1,05 Kelvin pro Watt, "
                                   "Temperaturerhöhung 53 Grad Celsius, Kühlkörpertemperatur höchstens 83 Grad Celsius",
                               }));
        QCOMPARE(trim->value(), 0);
    }
#endif
};

QTEST_MAIN(TestAccessibleControls)
#include "test_accessible_controls.moc"
