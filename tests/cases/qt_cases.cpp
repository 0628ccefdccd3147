// Runs the table of user actions and expected window contents
// (form_cases.txt, which the browser test runs on the page too) on the real
// Qt window, with mouse and key events (offscreen).
//   qt_cases FORM_CASES_TXT

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <cstdio>
#include <memory>

#include "form_cases.h"
#include "qt/main_window.h"
#include "scroll_bar_parts.h"

namespace {

using namespace tevaro;

// Carries out the same table actions on a shown MainWindow through QTest mouse and key events,
// finding each control by its object name.
class QtDriver final : public cases::WindowDriver {
public:
    // The German locale's number format, so texts read and written here follow the same German
    // conventions that PlainDriver uses.
    QtDriver() : window_(numberFormatOf(QLocale(QLocale::German, QLocale::Germany)))
    {
        window_.show();
        // Key events and focus queries need the active window, so a window that never becomes
        // active throws before any case runs.
        if (!QTest::qWaitForWindowActive(&window_)) throw std::runtime_error("the window did not become active");
    }

    void click(const std::string& name) override { QTest::mouseClick(field(name), Qt::LeftButton); }
    void clear(const std::string& name) override
    {
        // Clicking gives the field focus, Ctrl+A selects all its text and Backspace deletes it.
        click(name);
        QTest::keyClick(field(name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field(name), Qt::Key_Backspace);
    }
    void type(const std::string& name, const std::string& text) override
    {
        // The field is clicked only when it lacks focus, and End puts the cursor after the text,
        // so typed characters are appended.
        if (focus() != name) click(name);
        QTest::keyClick(field(name), Qt::Key_End);
        QTest::keyClicks(field(name), QString::fromStdString(text));
    }
    void key(const std::string& name, const std::string& keyName) override
    {
        // Enter is sent as Key_Return, and any other key name as Key_Up.
        QTest::keyClick(field(name), keyName == "Enter" ? Qt::Key_Return : Qt::Key_Up);
    }
    void arrow(const std::string& name, int direction) override
    {
        QScrollBar* bar = slider(name);
        const auto part = direction < 0 ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
        QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, part).center());
    }
    void track(const std::string& name, int direction) override
    {
        QScrollBar* bar = slider(name);
        const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        // Clicks one pixel inside the groove's left or right end, on the track in the wanted
        // direction; only x depends on the direction, so the bar is taken as horizontal.
        const QPoint farEnd(direction < 0 ? groove.left() + 1 : groove.right() - 1, groove.center().y());
        QTest::mouseClick(bar, Qt::LeftButton, {}, farEnd);
    }
    void drop(const std::string& name, int position) override
    {
        QScrollBar* bar = slider(name);
        const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        // The distance the thumb's left edge can move. With a groove 200 wide and a thumb 40 wide,
        // travel is 160, and a position halfway along the range puts the left edge 80 pixels into
        // the groove.
        const int travel = groove.width() - thumb.width();
        const int left =
            groove.left() + QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, travel);
        const QPoint grabbed = thumb.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, grabbed);
        // The target keeps the grab point's offset from the thumb's left edge, so on release that
        // edge lands at left.
        const QPoint target(left + (grabbed.x() - thumb.left()), grabbed.y());
        // The drag goes first to the halfway point, then to the target.
        QTest::mouseMove(bar, (grabbed + target) / 2);
        QTest::mouseMove(bar, target);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, target);
    }
    std::string text(const std::string& name) override { return field(name)->text().toStdString(); }
    int position(const std::string& name) override { return slider(name)->value(); }
    bool shown(const std::string& name) override
    {
        // Any widget with that object name counts, whether a field, a slider or a label.
        return window_.findChild<QWidget*>(QString::fromStdString(name))->isVisible();
    }
    std::string focus() override
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName().toStdString() : "(none)";
    }

private:
    QLineEdit* field(const std::string& name) { return window_.findChild<QLineEdit*>(QString::fromStdString(name)); }
    QScrollBar* slider(const std::string& name) { return window_.findChild<QScrollBar*>(QString::fromStdString(name)); }

    MainWindow window_;
};

}  // namespace

int main(int argc, char** argv)
{
    // QApplication comes before the argument check because it removes the Qt options it recognises
    // from argv and lowers argc to match.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FORM_CASES_TXT\n", argv[0]);
        return 2;
    }
    return cases::runAll(argv[1], [] { return std::make_unique<QtDriver>(); });
}
