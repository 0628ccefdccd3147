#include "qt/main_window.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <map>

#include "form/heat_sink_form.h"
#include "form/spoken_values.h"
#include "form/window_table.h"
#include "qt/accessible_controls.h"
#include "qt/announcement_turns.h"
#include "qt/artwork.h"
#include "qt/qt_controls.h"
#include "qt/window_fonts.h"
#include "qt/window_palette.h"

namespace tevaro {
namespace {

QRect pixels(const Rect& twips)
{
    const Rect r = toPixels(twips);
    return {r.left, r.top, r.width, r.height};
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Says a sentence to a screen reader without moving the focus, in turn with
// the window's other sentences: announced where the toolkit can, otherwise by
// a notification that appears with it.
std::function<void(const std::string&)> announcerFor(QWidget* window, AnnouncementTurns* turns, const char* name)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(name);
    return turns->speaker([window](const std::string& sentence) {
        QAccessibleAnnouncementEvent announcement(window, QString::fromStdString(sentence));
        QAccessible::updateAccessibility(&announcement);
    });
#else
    auto* status = new SpokenStatus(window, QString::fromUtf8(name));
    return turns->speaker([status](const std::string& sentence) { status->say(QString::fromStdString(sentence)); });
#endif
}

}  // namespace

NumberFormat numberFormatOf(const QLocale& locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

MainWindow::MainWindow(const NumberFormat& fmt, std::function<void()> afterCalculation)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(kWindowTitle);
    setWindowTitle(kWindowTitle);
    setWindowIcon(windowIconArtwork(devicePixelRatioF()));
    setFixedSize(pixels(kClientArea).size());
    // Set before the controls exist, so that they take it on as they are made.
    setPalette(windowPalette());
    QToolTip::setPalette(windowPalette());
    setAutoFillBackground(true);

    installAccessibleControls();
    turns_ = new AnnouncementTurns(this);
    buildControls(fmt);
    // A changed result is announced politely, without moving the focus, once
    // the change has settled.
    auto* settling = new QTimer(this);
    settling->setSingleShot(true);
    settling->setInterval(kResultsSettleMilliseconds);
    announcer_ = std::make_unique<ResultsAnnouncer>(*controls_, announcerFor(this, turns_, kResultsStatusName),
                                                    [settling] { settling->start(); });
    connect(settling, &QTimer::timeout, this, [this] { announcer_->settled(); });
    // Only now, with every initial value in place, do the handlers listen.
    logic_ = std::make_unique<HeatSinkForm>(*controls_, fmt, [this, after = std::move(afterCalculation)] {
        nameSliders_();  // the trim's name follows the power, however it changed
        if (announcer_) announcer_->calculated();
        if (after) after();
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::changeEvent(QEvent* event)
{
    // A change of the desktop's theme gives the tooltips the theme's colours
    // again; they keep the window's.
    if (event->type() == QEvent::ThemeChange) QToolTip::setPalette(windowPalette());
    QWidget::changeEvent(event);
}

void MainWindow::buildControls(const NumberFormat& fmt)
{
    auto* banner = new Banner(this);
    banner->setObjectName(kBannerName);
    banner->setGeometry(pixels(kBanner));

    std::map<std::string, StaticLabel*> labels;
    for (const LabelRow& row : labelRows()) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setObjectName(row.name);
        label->setGeometry(pixels(row.place));
        label->setFont(fontOf(row.font));
        label->setAlignment(alignmentOf(row.align) | Qt::AlignTop);
        label->setWordWrap(true);
        if (row.tooltip) label->setToolTip(QString::fromUtf8(row.tooltip));
        if (row.textColor != kEnabledColours.text) label->setPalette(captionPalette(row.textColor));
        label->setAutoFillBackground(row.opaque);
        label->setVisible(!row.hidden);
        labels_.push_back(std::make_unique<QtLabel>(label));
        fileUnderName(labels, row.name, labels_.back().get());
    }

    std::map<std::string, TextField*> fields;
    std::map<int, QWidget*> tabOrder;
    for (const FieldRow& row : fieldRows()) {
        auto* edit = new QLineEdit(QString::fromStdString(initialText(row, fmt)), this);
        edit->setObjectName(row.name);
        edit->setGeometry(pixels(row.place));
        edit->setFont(fontOf(row.font));
        edit->setAlignment(alignmentOf(row.align));
        edit->setAccessibleName(QString::fromUtf8(row.accessibleName));
        edit->setAccessibleDescription(QString::fromUtf8(row.tooltip));
        if (row.input.has_value()) {
            edit->setToolTip(QString::fromUtf8(row.tooltip));
            edit->setPalette(inputFieldPalette());
        } else {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::ClickFocus);
        }
        tabOrder[row.tabIndex] = edit;
        fields_.push_back(std::make_unique<QtTextField>(edit));
        fileUnderName(fields, row.name, fields_.back().get());
    }

    std::map<std::string, Slider*> sliders;
    const auto sayValue = announcerFor(this, turns_, kSliderStatusName);
    const TextField* power = fields.at(namesOf(Quantity::PowerLoss).field);
    std::vector<std::function<void()>> namings;
    for (const SliderRow& row : sliderRows()) {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(row.name);
        bar->setGeometry(pixels(row.place));
        const SliderSpan span = sliderSpan(row.quantity);
        bar->setRange(span.minimum, span.maximum);
        bar->setValue(span.start);
        bar->setSingleStep(row.smallStep);
        bar->setPageStep(row.largeStep);
        bar->setTracking(false);  // a dragged thumb moves once, on release
        bar->setFocusPolicy(Qt::ClickFocus);
        bar->setAccessibleName(QString::fromUtf8(row.accessibleName));
        bar->setAccessibleDescription(QString::fromUtf8(row.description));
        tabOrder[row.tabIndex] = bar;
        sliders_.push_back(std::make_unique<QtSlider>(bar));
        fileUnderName(sliders, row.name, sliders_.back().get());
        // A screen reader names the slider with the value it tells, as its
        // field shows it (the trim: the power it gave), and hears what it
        // tells after a move while it has the focus. Connected after the
        // slider's handlers, so that it tells what they made of the move.
        const auto name = [bar, q = row.quantity, fmt, power] {
            const auto position = static_cast<std::int16_t>(bar->value());
            tellSliderValue(bar, QString::fromStdString(spokenSliderValue(q, position, power->text(), fmt)));
        };
        name();
        namings.emplace_back(name);
        QObject::connect(bar, &QScrollBar::valueChanged, bar,
                         [bar, q = row.quantity, fmt, power, name, say = sayValue](int position) {
                             name();
                             if (!bar->hasFocus()) return;
                             const auto moved = static_cast<std::int16_t>(position);
                             if (const auto sentence = sliderMoveSaid(q, moved, power->text(), fmt)) say(*sentence);
                         });
    }
    nameSliders_ = [namings = std::move(namings)] {
        for (const auto& name : namings) name();
    };

    // Only the input fields are Tab stops; the rest keep their place in the order.
    QWidget* previous = nullptr;
    for (const auto& [index, widget] : tabOrder) {
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }

    controls_.emplace(bindWindowControls([&](const char* n) -> TextField& { return *fields.at(n); },
                                         [&](const char* n) -> Slider& { return *sliders.at(n); },
                                         [&](const char* n) -> StaticLabel& { return *labels.at(n); }));
    findChild<QLineEdit*>(namesOf(Quantity::JunctionTemperature).field)->setFocus(Qt::OtherFocusReason);
}

}  // namespace tevaro
