// The real window on the offscreen platform, driven with key and mouse events.

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "opening_window.h"
#include "program_facts.h"
#include "qt/application.h"
#include "qt/main_window.h"
#include "scroll_bar_parts.h"
#include "stated_inputs.h"

using namespace tevaro;
using namespace tevaro::testing;

namespace {

// Counts the focus-out events a widget receives, by reason.
class FocusOutSpy : public QObject {
public:
    // Installing the filter in the constructor means only focus-outs after construction are
    // recorded, so the test in contextMenuIsNoFocusLost builds the spy after typing and the click
    // that focused the field is not counted.
    explicit FocusOutSpy(QWidget* watched) { watched->installEventFilter(this); }
    // Reasons are appended in arrival order and repeats are kept, so a test can compare the whole
    // list and catch a second focus-out as well as a wrong reason.
    QList<Qt::FocusReason> reasons;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The static_cast holds because Qt delivers every QEvent::FocusOut as a QFocusEvent; other
        // event types are ignored.
        if (event->type() == QEvent::FocusOut) reasons.append(static_cast<QFocusEvent*>(event)->reason());
        // Returning false passes every event on to the watched widget, so the spy only observes
        // and never changes how the field reacts.
        return false;
    }
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window_;
    // Incremented by the callback handed to MainWindow in init; it is reset in init and again at
    // the end of startFrom, so each test sees only the calculations its own actions cause.
    int calculations_ = 0;

    // The lookup is by objectName and searches all descendants; it returns nullptr for a name the
    // window does not use, so the names here must match the window's object names exactly.
    QLineEdit* field(const char* name) { return window_->findChild<QLineEdit*>(name); }
    QScrollBar* slider(const char* name) { return window_->findChild<QScrollBar*>(name); }
    QLabel* label(const char* name) { return window_->findChild<QLabel*>(name); }
    // Returns an empty string when no widget has focus, so a focus comparison fails cleanly
    // instead of dereferencing null.
    QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // The order RK, TK, MK is the order used by startResults() and by every expected result list
    // in these tests.
    QStringList results() { return {field("RK")->text(), field("TK")->text(), field("MK")->text()}; }

    // Every operating value set as a user leaves it: a slider-backed value by
    // its slider, the power by its text; the calculations this takes are
    // not counted.
    void startFrom(const Inputs& inputs)
    {
        // Each row pairs a quantity with the names of its field and slider.
        for (const InputRow& row : inputRows()) {
            const double value = inputs.at(row.quantity);
            // A slider-backed quantity is set through its slider position, as a user would drag
            // it; the other values are written into the field as German text.
            if (const SliderBackedValue* held = operatingValue(row.quantity).sliderBacked())
                slider(row.names.slider)->setValue(held->positionOf(value));
            else field(row.names.field)->setText(QString::fromStdString(WriteNumber(value, NumberFormat::german())));
        }
        // Setting the controls above may trigger calculations; clearing the count here keeps them
        // out of the test's own comparisons.
        calculations_ = 0;
    }

    // The user selects a field's text and types over it, key by key.
    void typeInto(const char* name, const QString& typed)
    {
        // The click gives the field focus the way a user would, before any keys are sent.
        QLineEdit* edit = field(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        // Ctrl+A selects the whole text, so the typed characters replace it instead of being
        // appended.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // keyClicks sends one key event per character, so the window sees every intermediate text,
        // for example "4" and then "4x".
        QTest::keyClicks(edit, typed);
    }

private slots:
    // QtTest runs init before every test slot, so each test starts from a fresh window with the
    // stored start values.
    void init()
    {
        calculations_ = 0;
        // The German locale's number format makes the window read and write decimal commas; the
        // lambda is the calculation callback counted by calculations_.
        window_ = std::make_unique<MainWindow>(numberFormatOf(QLocale(QLocale::German, QLocale::Germany)),
                                               [this] { ++calculations_; });
        window_->show();
        // Key and mouse events only reach the widgets once the window is active; if activation
        // times out, init fails and the test slot is not run.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Destroying the window after each slot means no text, focus or warning state carries over
    // into the next test.
    void cleanup() { window_.reset(); }

    void initialState()
    {
        QCOMPARE(window_->windowTitle(), QString("Tevaro"));
        QCOMPARE(window_->size(), windowSize());
        // The window offers minimize but not maximize.
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!window_->windowIcon().isNull());

        // The start texts are in German format, with a decimal comma for RJG.
        const std::pair<const char*, QString> texts[] = {
            {"DJ", "160"}, {"RJG", "0,5"}, {"PV", "50"}, {"DU", "30"}, {"RGK", "1"}};
        for (const auto& [name, text] : texts) QCOMPARE(field(name)->text(), text);
        QCOMPARE(results(), startResults());
        // Read-only result fields with ClickFocus can be clicked into but not tabbed to, which
        // tabRing and keyRings depend on.
        for (const char* name : {"RK", "TK", "MK"}) {
            QVERIFY(field(name)->isReadOnly());
            QCOMPARE(field(name)->focusPolicy(), Qt::ClickFocus);
        }
        struct Bar {
            const char* name;
            int minimum, maximum, value, pageStep;
        };
        // HScroll3 is the only range centred on zero and the only one with page step 5; all the
        // others step by 1 for both arrows and pages.
        const Bar bars[] = {{"HScroll1", 80, 160, 160, 1},
                            {"HScroll2", 0, 40, 5, 1},
                            {"HScroll3", -20, 20, 0, 5},
                            {"HScroll4", 0, 80, 30, 1},
                            {"HScroll5", 0, 40, 10, 1}};
        for (const Bar& b : bars) {
            QScrollBar* bar = slider(b.name);
            QCOMPARE(bar->minimum(), b.minimum);
            QCOMPARE(bar->maximum(), b.maximum);
            QCOMPARE(bar->value(), b.value);
            QCOMPARE(bar->singleStep(), 1);
            QCOMPARE(bar->pageStep(), b.pageStep);
            QCOMPARE(bar->focusPolicy(), Qt::ClickFocus);
            // Without tracking, valueChanged is emitted only when the thumb is released, which
            // trimSpringsBack relies on when it drags.
            QVERIFY(!bar->hasTracking());
            QVERIFY(!bar->accessibleName().isEmpty());
        }
        QVERIFY(label("Label38")->isHidden());
        // The warning label already carries its text while hidden; only its visibility changes.
        QCOMPARE(label("Label38")->text(), QString("Werte unrealistisch"));
        for (const char* name : {"Label39", "Label40", "Label41", "Label42"}) QVERIFY(label(name)->isVisible());
        QCOMPARE(label("Label20")->text(), QString("ϑ"));
        QCOMPARE(label("Label40")->text(), QString("Δϑ"));

        QCOMPARE(field("DJ")->toolTip(), QString("Max. zulässige Sperrschichttemperatur"));
        // The symbol label and the RGK field share one tooltip text.
        QCOMPARE(label("Label13")->toolTip(), field("RGK")->toolTip());
        QCOMPARE(field("DU")->accessibleName(), QString("Umgebungstemperatur ϑu"));
        QCOMPARE(field("DU")->accessibleDescription(), QString("Umgebungstemperatur des Halbleiters"));
        QCOMPARE(field("RK")->accessibleDescription(), QString("Benötigter max. Wärmewiderstand des Kühlkörpers"));
        QCOMPARE(field("PV")->geometry(), QRect(48, 152, 57, 33));

        // The warning covers the captions of the results row; inputs lie in front of every label.
        const QObjectList stack = window_->children();
        for (const char* caption : {"Label44", "Label45", "Label46"})
            QVERIFY(stack.indexOf(label("Label38")) > stack.indexOf(label(caption)));
        QVERIFY(stack.indexOf(field("DJ")) > stack.indexOf(label("Label43")));
        QVERIFY(stack.indexOf(slider("HScroll1")) > stack.indexOf(label("Label43")));

        QCOMPARE(QCoreApplication::applicationVersion(), QString(kVersionText));
        // major.minor.patch with two and four digits, as the packages show it
        QVERIFY(QRegularExpression("^\\d+\\.\\d{2}\\.\\d{4}$").match(QString(kVersionText)).hasMatch());
        // DJ holds focus as soon as the window is active, with no click.
        QCOMPARE(focused(), QString("DJ"));
        QCOMPARE(calculations_, 0);  // the stored results are shown, nothing was computed
    }

    // Starting at DJ, five Tabs visit the five inputs and wrap back to DJ; sliders and result
    // fields, with ClickFocus, are skipped.
    void tabRing()
    {
        const QStringList order{"RJG", "PV", "DU", "RGK", "DJ"};
        for (const QString& next : order) {
            // Each key goes to the current focus widget, so the press lands wherever the previous
            // one left focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focused(), next);
        }
    }

    // The grab renders the window into an image on the offscreen platform; its size must equal
    // windowSize().
    void grab()
    {
        const QImage image = window_->grab().toImage();
        QCOMPARE(image.size(), windowSize());
        QSet<QRgb> bannerColours;
        // Every third pixel of the top 57 rows is sampled; more than 40 distinct colours can only
        // come from a detailed drawing, not from a plain fill.
        for (int y = 0; y < 57; y += 3)
            for (int x = 0; x < image.width(); x += 3) bannerColours.insert(image.pixel(x, y));
        QVERIFY2(bannerColours.size() > 40, "the banner is drawn at the top");
        for (const char* name : {"DJ", "RJG", "PV", "DU", "RGK"}) {
            const QRect r = field(name)->geometry();
            // The probe sits 4 pixels inside each input field's left edge at its vertical centre,
            // on the field background and clear of the right-aligned or short text.
            QCOMPARE(QColor(image.pixel(r.left() + 4, r.center().y())), QColor(224, 224, 224));
        }
        // A fixed point of the window must show 192,192,192, the grey this file also checks as the
        // window background behind the warning.
        QCOMPARE(QColor(image.pixel(366, 335)), QColor(192, 192, 192));
    }

    // With unrealistic values the warning covers the results row: of the
    // three result captions behind it nothing shows through, so the area
    // looks the same as with the captions gone.
    void warningHidesTheCaptions()
    {
        // Typing 7 into RJG makes the values unrealistic, which typingKeyByKey shows by the
        // warning appearing.
        typeInto("RJG", "7");
        QLabel* warning = label("Label38");
        QVERIFY(warning->isVisible());
        const QRect area = warning->geometry();
        const QImage withCaptions = window_->grab(area).toImage();

        const char* captions[] = {"Label44", "Label45", "Label46"};
        for (const char* name : captions) {
            QVERIFY2(label(name)->isVisible(), name);
            // Each caption must lie wholly inside the warning's rectangle, so the two grabs of
            // that area cover all of it.
            QVERIFY2(area.contains(label(name)->geometry()), name);
            label(name)->hide();
        }
        const QImage withoutCaptions = window_->grab(area).toImage();
        // The captions are shown again so the window is left as the warning found it.
        for (const char* name : captions) label(name)->show();

        int differing = 0;
        for (int y = 0; y < withCaptions.height(); ++y)
            for (int x = 0; x < withCaptions.width(); ++x)
                differing += withCaptions.pixel(x, y) != withoutCaptions.pixel(x, y);
        QVERIFY2(differing == 0,
                 qPrintable(QString("%1 pixels of the captions show through the warning").arg(differing)));
        // The warning itself is drawn there: its red text on the window's grey.
        QSet<QRgb> colours;
        for (int y = 0; y < withCaptions.height(); ++y)
            for (int x = 0; x < withCaptions.width(); ++x) colours.insert(withCaptions.pixel(x, y) | 0xFF000000);
        QVERIFY(colours.contains(qRgb(255, 0, 0)));
        QVERIFY(colours.contains(qRgb(192, 192, 192)));
    }

    void typingKeyByKey()
    {
        // kTypicalInputs leaves DU at 30, so typing 45 is a real change.
        startFrom(kTypicalInputs);
        typeInto("DU", "45");
        // The ambient slider's position is the temperature in whole degrees: 45 typed gives
        // position 45.
        QCOMPARE(slider("HScroll4")->value(), 45);
        QCOMPARE(results(), (QStringList{"0,80", "40", "85"}));

        typeInto("RGK", "1,26");
        // The RGK slider counts tenths: 1,26 gives 12.6 tenths, which rounds to position 13 and is
        // shown again as 1,3.
        QCOMPARE(field("RGK")->text(), QString("1,3"));
        QCOMPARE(slider("HScroll5")->value(), 13);

        typeInto("PV", "4x");  // "4", then "4x" is replaced by "50"
        QCOMPARE(field("PV")->text(), QString("50"));
        typeInto("PV", "40");
        QCOMPARE(results(), (QStringList{"1,08", "43", "88"}));  // 1.075 rounds up on its digits

        // HScroll2 tops out at 40 tenths, so the typed 7 becomes 4, and these values raise the
        // warning in place of RK and its label.
        typeInto("RJG", "7");
        QCOMPARE(field("RJG")->text(), QString("4"));
        QVERIFY(label("Label38")->isVisible());
        QVERIFY(field("RK")->isHidden());
        QVERIFY(label("Label39")->isHidden());
    }

    // Each row names a way of leaving DJ and where focus must land: Tab, Enter and keypad Enter go
    // forward to RJG, Up goes back and wraps to RGK, and a click focuses the clicked slider.
    void junctionAppliedOnLeaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Tab") << "tab"
                             << "RJG";
        QTest::newRow("Enter") << "enter"
                               << "RJG";
        QTest::newRow("keypad Enter") << "keypad"
                                      << "RJG";
        QTest::newRow("Up") << "up"
                            << "RGK";
        QTest::newRow("click on a slider") << "slider"
                                           << "HScroll4";
    }

    void junctionAppliedOnLeaving()
    {
        QFETCH(QString, how);
        QFETCH(QString, focusAfter);
        startFrom(kTypicalInputs);
        // Typing 150,5 into DJ starts from 160, the value kTypicalInputs leaves on HScroll1.
        typeInto("DJ", "150,5");
        QCOMPARE(slider("HScroll1")->value(), 160);  // nothing happens while typing
        QCOMPARE(calculations_, 0);
        QLineEdit* dj = field("DJ");
        if (how == "tab") QTest::keyClick(dj, Qt::Key_Tab);
        else if (how == "enter") QTest::keyClick(dj, Qt::Key_Return);
        else if (how == "keypad") QTest::keyClick(dj, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == "up") QTest::keyClick(dj, Qt::Key_Up);
        else
            QTest::mouseClick(slider("HScroll4"), Qt::LeftButton, {},
                              scrollBarPart(slider("HScroll4"), QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(focused(), focusAfter);
        // 150,5 is rounded half to even, as ToPosition rounds, giving 150; text and slider both
        // show that value.
        QCOMPARE(dj->text(), QString("150"));
        QCOMPARE(slider("HScroll1")->value(), 150);
        if (how == "slider") QCOMPARE(slider("HScroll4")->value(), 31);  // then the click itself
    }

    void keyRings()
    {
        int returns = 0;
        // Counts DJ's own returnPressed signals, to show Return is not swallowed by the focus
        // move.
        connect(field("DJ"), &QLineEdit::returnPressed, this, [&] { ++returns; });
        const QStringList ring{"DJ", "RJG", "PV", "DU", "RGK"};
        // Five Returns from DJ visit RJG, PV, DU, RGK and DJ; i % 5 wraps index 5 back to DJ.
        for (int i = 1; i <= 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(focused(), ring[i % 5]);
        }
        QCOMPARE(returns, 1);  // the key still reached the field it left
        // Shift+Up walks the ring backwards from DJ: RGK, DU, PV, RJG, then DJ again.
        for (int i = 4; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);
            QCOMPARE(focused(), ring[i]);
        }
        // A plain Down on DJ leaves focus where it is.
        QTest::keyClick(field("DJ"), Qt::Key_Down);
        QCOMPARE(focused(), QString("DJ"));
        // setFocus reaches a ClickFocus field even though Tab never does.
        field("TK")->setFocus();
        QTest::keyClick(field("TK"), Qt::Key_Return);  // a result field is no part of the ring
        QCOMPARE(focused(), QString("TK"));
    }

    // A focused slider steps as its arrow buttons do: Right raises it, Left
    // lowers it; Up and PageUp lower it, Down and PageDown raise it, Home and
    // End take it to its ends.
    void sliderKeys_data()
    {
        // The key is stored as an int and turned back into Qt::Key when the event is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        // Right gives 31 and Left 29, so the ambient slider starts at 30; its page step is 1, so
        // PageUp and PageDown move as far as the arrows.
        QTest::newRow("Right") << int(Qt::Key_Right) << 31;
        QTest::newRow("Left") << int(Qt::Key_Left) << 29;
        QTest::newRow("Up") << int(Qt::Key_Up) << 29;
        QTest::newRow("Down") << int(Qt::Key_Down) << 31;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 29;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 31;
        // Home and End go to the range ends 0 and 80 from initialState.
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 80;
    }
    void sliderKeys()
    {
        QFETCH(int, key);
        QFETCH(int, position);
        startFrom(kTypicalInputs);
        QScrollBar* ambient = slider("HScroll4");
        ambient->setFocus();
        QTest::keyClick(ambient, Qt::Key(key));
        QCOMPARE(ambient->value(), position);
        // The DU field follows the slider with the plain integer text of its position.
        QCOMPARE(field("DU")->text(), QString::number(position));
    }

    void focusLeavingTheWindowIsNoFocusLost()
    {
        startFrom(kTypicalInputs);
        typeInto("DJ", "150");
        // A focus-out for the window becoming inactive is built and sent directly to DJ; with that
        // reason the typed 150 is not applied and HScroll1 keeps 160.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field("DJ"), &away);
        QCOMPARE(slider("HScroll1")->value(), 160);
    }

    void contextMenuIsNoFocusLost()
    {
        // The user right-clicks into a half-typed junction temperature to paste:
        // opening and closing the field's menu must not apply (and clamp) the text.
        startFrom(kTypicalInputs);
        typeInto("DJ", "15");
        // The spy is installed after typing, so only the focus-outs caused by the menu are
        // recorded.
        FocusOutSpy focusOut(field("DJ"));
        const QPoint at = field("DJ")->rect().center();
        // The event is aimed at the field's centre, with the matching global position for where
        // the menu opens.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, field("DJ")->mapToGlobal(at));
        QApplication::sendEvent(field("DJ"), &rightClick);
        // A non-null active popup proves the field's menu opened; QVERIFY stops the test if it did
        // not.
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        // Opening the menu takes focus exactly once, with PopupFocusReason, the reason that must
        // not apply the text.
        QCOMPARE(focusOut.reasons, QList<Qt::FocusReason>{Qt::PopupFocusReason});
        menu->close();
        // Processing events after closing the menu lets focus return to the field before the
        // checks.
        QCoreApplication::processEvents();
        // If 15 had been applied it would have been clamped, since HScroll1 starts at 80; the text
        // and slider prove it was not.
        QCOMPARE(field("DJ")->text(), QString("15"));
        QCOMPARE(slider("HScroll1")->value(), 160);
        QCOMPARE(calculations_, 0);
    }

    // The data tag is the slider's objectName, which scaleCaptions looks up with currentDataTag.
    void scaleCaptions_data()
    {
        QTest::addColumn<QString>("captions");  // left to right, over the slider
        QTest::newRow("HScroll1") << "80 100 120 140 160";
        QTest::newRow("HScroll2") << "0 1 2 3 4";
        QTest::newRow("HScroll3") << "-20 0 +20";
        QTest::newRow("HScroll4") << "0 10 20 30 40 50 60 70 80";
        QTest::newRow("HScroll5") << "0 1 2 3 4";
    }

    void scaleCaptions()
    {
        // The labels standing just above a slider, within its width, read as its scale.
        QFETCH(QString, captions);
        const QRect bar = slider(QTest::currentDataTag())->geometry();
        QList<QLabel*> scale;
        // Only labels parented directly to the window are scanned, and only visible ones whose top
        // lies less than 20 pixels above the slider and that fit within its width count as its
        // scale.
        for (QLabel* l : window_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = l->geometry();
            if (l->isVisible() && r.top() < bar.top() && r.top() >= bar.top() - 20 && r.left() >= bar.left() &&
                r.right() <= bar.right())
                scale.append(l);
        }
        // Sorting by x makes the joined texts read left to right, matching the expected strings.
        std::sort(scale.begin(), scale.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList seen;
        for (QLabel* l : scale) seen.append(l->text());
        QCOMPARE(seen.join(' '), captions);
    }

    void trimSpringsBack()
    {
        startFrom(kTypicalInputs);
        QScrollBar* trim = slider("HScroll3");
        // One click on the add-line arrow raises PV by 1, from 50 to 51, and the trim returns to
        // 0.
        QTest::mouseClick(trim, Qt::LeftButton, {}, scrollBarPart(trim, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(field("PV")->text(), QString("51"));
        QCOMPARE(trim->value(), 0);
        QCOMPARE(results(), (QStringList{"1,05", "53", "83"}));

        // A click in the sub-page area moves by the page step of 5: 51 minus 5 gives 46.
        QTest::mouseClick(trim, Qt::LeftButton, {}, scrollBarPart(trim, QStyle::SC_ScrollBarSubPage).center());
        QCOMPARE(field("PV")->text(), QString("46"));
        QCOMPARE(trim->value(), 0);

        // The thumb dragged to the right end and dropped there adds 20 W once.
        const QPoint from = scrollBarPart(trim, QStyle::SC_ScrollBarSlider).center();
        // The drop point is 2 pixels inside the right edge, so the thumb reaches the trim's
        // maximum of 20.
        const QPoint to(trim->width() - 2, from.y());
        QTest::mousePress(trim, Qt::LeftButton, {}, from);
        // The move carries no changing button, but LeftButton held, as a drag does.
        QMouseEvent move(QEvent::MouseMove, to, trim->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(trim, &move);
        QCOMPARE(field("PV")->text(), QString("46"));  // nothing while dragging
        QTest::mouseRelease(trim, Qt::LeftButton, {}, to);
        // The 20 is applied once on release: 46 plus 20 gives 66, and the trim is back at 0.
        QCOMPARE(field("PV")->text(), QString("66"));
        QCOMPARE(trim->value(), 0);
    }
};

int main(int argc, char* argv[])
{
    // Called before the QApplication exists; initialState expects applicationVersion to equal
    // kVersionText.
    describeApplication();
    QApplication app(argc, argv);
    TestMainWindow test;
    // qExec runs each private slot in turn, with init before and cleanup after every one.
    return QTest::qExec(&test, argc, argv);
}
#include "test_main_window.moc"
