#include "qt/accessible_controls.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace tevaro {
namespace {

// A line edit as editable text whose attributes run over the whole text.
class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One run over the whole text, whichever offset is asked for.
        *startOffset = 0;
        *endOffset = offset > characterCount() ? offset : characterCount();
        return {};
    }

    // The cursor and the selection.
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Places on the screen: the text is measured in the field's font from the
    // left of its contents.
    QRect characterRect(int offset) const override
    {
        const QString t = edit()->text();
        if (offset < 0 || offset >= t.size()) return {};
        const QFontMetrics metrics(edit()->font());
        const QRect contents = edit()->contentsRect();
        const int left = metrics.horizontalAdvance(t.left(offset));
        const QRect local(contents.left() + left, contents.top(), metrics.horizontalAdvance(t.at(offset)),
                          contents.height());
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int /*endIndex*/) override { edit()->setCursorPosition(startIndex); }

    // Editing, for a field that takes input.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        QString t = edit()->text();
        t.replace(startOffset, endOffset - startOffset, text);
        edit()->setText(t);
    }
};

constexpr const char* kSpokenValue = "spokenValue";

// A slider named with its value: a screen reader says the name on arrival.
// (The toolkit's bridge before 6.8 carries no value text, and a changed name
// or description reaches the screen reader without its text.) Its position,
// range and step are offered as its value too, for every other assistive
// tool, and a position set there moves the slider as a dropped thumb does.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString value = widget()->property(kSpokenValue).toString();
        if (t == QAccessible::Name && !value.isEmpty()) return widget()->accessibleName() + ", " + value;
        if (t == QAccessible::Value) return value;
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool isNumber = false;
        const double wanted = value.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(wanted)) return;
        // The thumb taken to the nearest position within the range, and let go.
        const double kept = std::clamp(std::round(wanted), static_cast<double>(bar()->minimum()),
                                       static_cast<double>(bar()->maximum()));
        bar()->setSliderPosition(static_cast<int>(kept));
        bar()->triggerAction(QAbstractSlider::SliderMove);
    }
};

class StatusAccessible final : public QAccessibleWidget {
public:
    explicit StatusAccessible(SpokenStatus* status) : QAccessibleWidget(status, QAccessible::Notification) {}
};

QAccessibleInterface* accessibleControl(const QString& key, QObject* object)
{
    if (key == QLatin1String("QLineEdit")) return new FieldAccessible(static_cast<QLineEdit*>(object));
    if (key == QLatin1String("QScrollBar")) return new SliderAccessible(static_cast<QScrollBar*>(object));
    if (auto* status = dynamic_cast<SpokenStatus*>(object)) return new StatusAccessible(status);
    return nullptr;
}

// What the toolkit tells assistive technology, less a field's selection
// changing while the field is not the focus a screen reader knows of: on Tab
// the field selects its text before the toolkit reports the focus, and on
// leaving it drops the selection after the focus has gone. A screen reader
// would say the value once for the selection and again for the focus, and
// "unselected" on leaving. Arriving, it reads the selection with the focus.
QPointer<QObject> focusTold;

void tellAssistiveTechnology(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus) focusTold = event->object();
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* edit = qobject_cast<QLineEdit*>(event->object());
        if (edit && (edit != focusTold || !edit->hasFocus())) return;
    }
    // A slider tells its value by its name alone: a change of its position
    // is not passed on.
    if (event->type() == QAccessible::ValueChanged && qobject_cast<QScrollBar*>(event->object())) return;
    // Passed on as if no handler were installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellAssistiveTechnology);
}

}  // namespace

void tellSliderValue(QScrollBar* bar, const QString& value) { bar->setProperty(kSpokenValue, value); }

void installAccessibleControls()
{
    QAccessible::installFactory(accessibleControl);
    QAccessible::installUpdateHandler(tellAssistiveTechnology);
}

SpokenStatus::SpokenStatus(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SpokenStatus::say(const QString& sentence)
{
    // Appearing again is what a screen reader hears of a notification.
    hide();
    setAccessibleName(sentence);
    show();
}

}  // namespace tevaro
