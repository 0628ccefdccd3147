#include "qt/qt_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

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

}  // namespace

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
        // Up, with or without a modifier, and whatever types a carriage
        // return (Enter on either keyboard).
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up) raise(on.key, FieldKey::Previous);
        else if (key->text() == QStringLiteral("\r")) raise(on.key, FieldKey::Next);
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
    if (watched != bar_) return false;
    if (isFocusLost(event)) raise(on.focusLost);
    // The toolkit's horizontal scroll bar runs Left and Right inverted; here
    // they step as the arrow buttons do: Right raises, Left lowers.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Left) {
            bar_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return false;
}

void QtLabel::setVisible(bool visible) { label_->setVisible(visible); }
bool QtLabel::isVisible() const { return !label_->isHidden(); }

}  // namespace tevaro
