#include "qt/qt_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "form/key_codes.h"

namespace tevaro {
namespace {

// Focus-lost is for the focus moving to another control of the window, not for
// the window losing activation or a field's own context menu opening.
bool isFocusLost(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return static_cast<std::int16_t>(state);
}

}  // namespace

std::int16_t keyCodeOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<std::int16_t>(qtKey);  // the same codes as ASCII
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

QtTextField::QtTextField(QLineEdit* edit) : edit_(edit)
{
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] { raise(on.change); });
    edit_->installEventFilter(this);
}

std::string QtTextField::text() const { return edit_->text().toStdString(); }
void QtTextField::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }
void QtTextField::setVisible(bool visible) { edit_->setVisible(visible); }
bool QtTextField::isVisible() const { return !edit_->isHidden(); }
void QtTextField::setFocus() { edit_->setFocus(Qt::OtherFocusReason); }

bool QtTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        raise(on.keyDown, keyCodeOf(key->key()), shiftStateOf(key->modifiers()));
        if (const QString typed = key->text(); typed.size() == 1 && typed.at(0).unicode() < 0x8000)
            raise(on.keyPress, static_cast<std::int16_t>(typed.at(0).unicode()));
    } else if (isFocusLost(event)) {
        raise(on.focusLost);
    }
    return false;  // the field handles every key itself as well
}

QtSlider::QtSlider(QScrollBar* bar) : bar_(bar)
{
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this] { raise(on.change); });
    bar_->installEventFilter(this);
}

std::int16_t QtSlider::position() const { return static_cast<std::int16_t>(bar_->value()); }
void QtSlider::setPosition(std::int16_t position) { bar_->setValue(position); }

bool QtSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && isFocusLost(event)) raise(on.focusLost);
    return false;
}

void QtLabel::setVisible(bool visible) { label_->setVisible(visible); }
bool QtLabel::isVisible() const { return !label_->isHidden(); }

}  // namespace tevaro
