#pragma once
// The controls bound to Qt widgets: QLineEdit, QScrollBar and QLabel.
// Qt already raises change inside setText and setValue; a scroll bar only when
// its value really changes. Keys and focus-lost come from an event filter.

#include <QObject>

#include "form/controls.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace tevaro {

class QtTextField final : public QObject, public TextField {
public:
    explicit QtTextField(QLineEdit* edit);

    std::string text() const override;
    void setText(const std::string& text) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

class QtSlider final : public QObject, public Slider {
public:
    explicit QtSlider(QScrollBar* bar);

    std::int16_t position() const override;
    void setPosition(std::int16_t position) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollBar* bar_;
};

class QtLabel final : public StaticLabel {
public:
    explicit QtLabel(QLabel* label) : label_(label) {}
    void setVisible(bool visible) override;
    bool isVisible() const override;

private:
    QLabel* label_;
};

}  // namespace tevaro
