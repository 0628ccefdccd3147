// How the window looks whatever the desktop: its own colours under a dark
// or garish desktop palette in the Fusion and Windows styles, readable field
// texts, and the banner and icon drawn for the screen's device pixel ratio,
// also after the window has moved to a screen of another ratio.
// CTest runs this program at several device pixel ratios (QT_SCALE_FACTOR),
// and its desktopLook case under Xvfb with a light and a GTK dark theme
// (look_desktop.sh).

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "qt/main_window.h"
#include "qt/pixel_file.h"
#include "qt/window_fonts.h"

using namespace tevaro;

namespace {

constexpr std::array kGroups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The contrast ratio of two colours after WCAG 2: 1 (none) to 21 (black on white).
double contrastRatio(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a field's text in a grab: its background is the commonest
// colour inside the frame, its text the pixel that stands out most from it.
double textContrast(const QImage& grab, const QRect& field)
{
    const qreal ratio = grab.devicePixelRatio();
    const QRect inside = QRect(field.topLeft() * ratio, field.size() * ratio).adjusted(4, 4, -4, -4);
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[grab.pixel(x, y)];
    const QColor background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, count] : counts) best = std::max(best, contrastRatio(background, QColor(colour)));
    return best;
}

// How far two grabs of the window differ: the share of pixels that have no
// pixel of like colour (each channel within a rounding step of antialiasing)
// at their place or next to it in the other grab. An edge that rounds to the
// next device pixel is the same look; a colour that changed is not. At a
// fractional device pixel ratio the style may also draw a bevel line one
// device pixel further on from one window to the next, so there only changed
// areas count: a changed pixel whose eight neighbours have changed too.
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    const auto alike = [](QRgb p, QRgb q) {
        const int largest =
            std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        return largest <= 24;
    };
    const auto matchedNearby = [&](const QImage& in, int col, int row, QRgb colour) {
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, in.height() - 1); ++r)
            for (int c = std::max(col - 1, 0); c <= std::min(col + 1, in.width() - 1); ++c)
                if (alike(in.pixel(c, r), colour)) return true;
        return false;
    };
    const int width = x.width(), height = x.height();
    std::vector<char> changed(std::size_t(width) * height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            changed[std::size_t(row) * width + col] =
                !alike(p, q) && (!matchedNearby(y, col, row, p) || !matchedNearby(x, col, row, q));
        }
    const qreal ratio = std::max(a.devicePixelRatio(), b.devicePixelRatio());
    const bool fractional = std::abs(ratio - std::round(ratio)) > 0.01;
    const auto counted = [&](int col, int row) {
        if (!fractional) return bool(changed[std::size_t(row) * width + col]);
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = col - 1; c <= col + 1; ++c)
                if (r < 0 || c < 0 || r >= height || c >= width || !changed[std::size_t(r) * width + c]) return false;
        return true;
    };
    qint64 differing = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) differing += counted(col, row);
    return double(differing) / (double(width) * height);
}

// The mean absolute difference of two pictures of the same size, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8), y = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(x.constScanLine(row)[col] - y.constScanLine(row)[col]);
    return sum / (double(x.width()) * x.height());
}

// Detail: the mean square of the steps in grey between neighbouring pixels.
// An enlarged picture spreads each edge over more, smaller steps.
double detail(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            const int across = line[x + 1] - line[x], down = below[x] - line[x];
            sum += across * across + down * down;
        }
    }
    return sum / (double(grey.width() - 1) * (grey.height() - 1));
}

// A desktop palette in which every role has a colour of its own.
QPalette desktopPalette(QColor windowText, QColor button, QColor light, QColor dark, QColor mid, QColor text,
                        QColor base, QColor window)
{
    QPalette palette(windowText, button, light, dark, mid, text, light, base, window);
    palette.setColor(QPalette::Highlight, mid.darker());
    palette.setColor(QPalette::HighlightedText, text.lighter());
    palette.setColor(QPalette::ToolTipBase, base.darker());
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, mid);
    palette.setColor(QPalette::AlternateBase, base.lighter());
    palette.setColor(QPalette::Link, light.darker());
    palette.setColor(QPalette::LinkVisited, dark.lighter());
    return palette;
}

// A light desktop, a dark one (the colours of a GTK dark theme), and a
// garish colour scheme that gives away any colour the window takes from it.
QPalette lightDesktop()
{
    return desktopPalette(Qt::black, QColor(0xefefef), Qt::white, QColor(0x9f9f9f), QColor(0xb8b8b8), Qt::black,
                          Qt::white, QColor(0xefefef));
}
QPalette darkDesktop()
{
    return desktopPalette(QColor(0xf0f0f0), QColor(0x323232), QColor(0x4b4b4b), QColor(0x212121), QColor(0x262626),
                          QColor(0xf0f0f0), QColor(0x242424), QColor(0x323232));
}
QPalette garishDesktop()
{
    return desktopPalette(QColor(0xffff00), QColor(0x800080), QColor(0x00ff00), QColor(0x000080), QColor(0xff8000),
                          QColor(0x00ffff), QColor(0x8000ff), QColor(0xff0080));
}

// The palettes of a window and its widgets, in the order in which they were made.
QList<QPalette> palettesOf(QWidget& window)
{
    QList<QPalette> palettes{window.palette()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) palettes.append(widget->palette());
    return palettes;
}

// The first colour in which a window's widgets differ from the palettes
// recorded of another, or an empty string.
QString firstPaletteDifference(const QList<QPalette>& expected, QWidget& window)
{
    const QList<QPalette> got = palettesOf(window);
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    if (expected.size() != got.size()) return "the windows have different widgets";
    for (qsizetype i = 0; i < expected.size(); ++i)
        for (const QPalette::ColorGroup group : kGroups)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole) continue;
                const auto r = QPalette::ColorRole(role);
                const QColor want = expected[i].color(group, r), have = got[i].color(group, r);
                if (want != have)
                    return QString("%1, group %2, role %3: %4 instead of %5")
                        .arg(widgets[i]->objectName())
                        .arg(group)
                        .arg(role)
                        .arg(have.name(QColor::HexArgb), want.name(QColor::HexArgb));
            }
    return {};
}

}  // namespace

class TestWindowLook : public QObject {
    Q_OBJECT

    QPalette desktop_;
    QString desktopStyle_;

    static std::unique_ptr<MainWindow> openWindow()
    {
        auto window = std::make_unique<MainWindow>(NumberFormat{",", "."});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

    // A banner as drawn at a device pixel ratio holds the drawing made for
    // that ratio: its own at 1, 2 and 3, the next larger one reduced in
    // between (above 3 the largest); never the 1x picture enlarged.
    static void checkBannerDrawnFor(qreal ratio, const QImage& grab)
    {
        const QImage small = compiledPicture(":/tevaro/banner.pixels");
        QCOMPARE(grab.deviceIndependentSize().toSize(), small.size());
        if (ratio == 1) {
            QCOMPARE(meanDifference(grab, small), 0.0);
            return;
        }
        const auto drawing = [](int r) { return QString(":/tevaro/banner@%1x.pixels").arg(r); };
        int drawn = int(std::ceil(ratio - 0.01));
        while (drawn > 1 && !QFile::exists(drawing(drawn))) --drawn;  // above the largest drawing: that one
        const QImage artwork =
            compiledPicture(drawing(drawn)).scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage enlarged = small.scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double fromArtwork = meanDifference(grab, artwork), fromEnlarged = meanDifference(grab, enlarged);
        const double detailRatio = detail(grab) / detail(enlarged);
        qInfo("ratio %.2f: banner %dx%d, differs from the %dx drawing by %.2f and from the 1x picture enlarged by "
              "%.2f grey levels; detail %.2f times the enlarged picture's",
              ratio, grab.width(), grab.height(), drawn, fromArtwork, fromEnlarged, detailRatio);
        QVERIFY(fromArtwork < 0.5);
        QVERIFY(fromEnlarged > 4 * fromArtwork + 1);
        QVERIFY(detailRatio > 1.3);
    }

    // Every input and result field's text against its background, at least 4.5:1.
    static void checkFieldContrast(QWidget& window, const QImage& grab, const char* desktop)
    {
        QStringList figures;
        for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
            const double ratio = textContrast(grab, field->geometry());
            figures << QString("%1 %2:1").arg(field->objectName()).arg(ratio, 0, 'f', 1);
            QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: text contrast %2:1").arg(field->objectName()).arg(ratio)));
        }
        qInfo("%s: %s", desktop, qPrintable(figures.join(", ")));
    }

public:
    // Before the application exists: on the offscreen platform, which has one
    // screen, the program gets a desktop of three monitors with device pixel
    // ratios 1, 2 and 1.5 (each times QT_SCALE_FACTOR), scaled by Qt as a
    // desktop's monitors are; the first, where windows open, is the same as
    // the platform's own screen.
    static void initMain()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != "offscreen") return;
        static QTemporaryFile config(QDir::tempPath() + "/tevaro-screens-XXXXXX.json");
        if (!config.open()) qFatal("cannot write the offscreen screens' configuration");
        config.write(R"({"screens": [
            {"name": "Screen 1", "x": 0, "y": 0, "width": 800, "height": 800},
            {"name": "Screen 2", "x": 4000, "y": 0, "width": 2400, "height": 2400},
            {"name": "Screen 3", "x": 8000, "y": 0, "width": 2400, "height": 2400}]})");
        config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        qputenv("QT_SCREEN_SCALE_FACTORS", "1;2;1.5");
    }

private slots:
    void initTestCase()
    {
        desktop_ = QApplication::palette();
        desktopStyle_ = QApplication::style()->name();
        QApplication::setCursorFlashTime(0);  // the text cursor stays on, in every grab alike
    }

    void cleanup()
    {
        QApplication::setStyle(desktopStyle_);
        QApplication::setPalette(desktop_);
    }

    // Under another desktop palette the window keeps every colour and looks
    // as it does on a light desktop, whether the palette is there at its
    // start or comes while it is open (the desktop switches its theme).
    void coloursHoldOnEveryDesktop_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("whileOpen");
        for (const char* style : {"Fusion", "Windows"}) {
            QTest::addRow("%s, dark desktop", style) << style << darkDesktop() << false;
            QTest::addRow("%s, dark desktop while open", style) << style << darkDesktop() << true;
            QTest::addRow("%s, garish colour scheme", style) << style << garishDesktop() << false;
        }
    }

    void coloursHoldOnEveryDesktop()
    {
        QFETCH(QString, style);
        QFETCH(QPalette, desktop);
        QFETCH(bool, whileOpen);
        QApplication::setStyle(QStyleFactory::create(style));
        QApplication::setPalette(lightDesktop());
        QList<QPalette> lightPalettes;
        QImage light;
        {
            const auto reference = openWindow();
            QVERIFY(reference);
            lightPalettes = palettesOf(*reference);
            light = reference->grab().toImage();
        }

        if (!whileOpen) QApplication::setPalette(desktop);
        const auto window = openWindow();
        QVERIFY(window);
        if (whileOpen) QApplication::setPalette(desktop);
        QCOMPARE(QApplication::palette().color(QPalette::Window), desktop.color(QPalette::Window));

        const QString difference = firstPaletteDifference(lightPalettes, *window);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const QImage grab = window->grab().toImage();
        checkFieldContrast(*window, grab, QTest::currentDataTag());
        const double share = differingShare(light, grab);
        QVERIFY2(share < 0.001,
                 qPrintable(QString("%1 % of the pixels differ from the light desktop's window").arg(share * 100)));
    }

    // The tooltips keep the window's colours too, also after the desktop's
    // theme has changed (which gives them the theme's colours again).
    void toolTipsKeepTheWindowsColours_data()
    {
        QTest::addColumn<bool>("themeChange");
        QTest::newRow("dark desktop") << false;
        QTest::newRow("dark desktop after a theme change") << true;
    }

    void toolTipsKeepTheWindowsColours()
    {
        QFETCH(bool, themeChange);
        const auto window = openWindow();
        QVERIFY(window);
        const QPalette own = window->palette();
        QApplication::setPalette(darkDesktop());
        if (themeChange) {
            QToolTip::setPalette(darkDesktop());  // as the toolkit does on a theme change
            QEvent change(QEvent::ThemeChange);
            QApplication::sendEvent(window.get(), &change);
        }
        QLineEdit* field = window->findChild<QLineEdit*>("DJ");
        QToolTip::showText(field->mapToGlobal(QPoint(4, 4)), field->toolTip(), field);
        QWidget* tip = nullptr;
        const auto shownTip = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "qtooltip_label" && w->isVisible()) tip = w;
            return tip != nullptr;
        };
        QTRY_VERIFY(shownTip());
        for (const QPalette::ColorRole role : {QPalette::ToolTipBase, QPalette::ToolTipText})
            QCOMPARE(tip->palette().color(role), own.color(role));
        const QImage grab = tip->grab().toImage();
        const double contrast = textContrast(grab, tip->rect().adjusted(-2, -2, 2, 2));
        qInfo("tooltip text contrast %.1f:1", contrast);
        QVERIFY(contrast >= 4.5);
        QToolTip::hideText();
    }

    // The window on the screen as the platform shows it. Under look_desktop.sh
    // it runs on Xvfb twice: with no theme, saving its grab, then with the GTK
    // dark theme, comparing against it.
    void desktopLook()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QTRY_VERIFY(!window->screen()->grabWindow(window->winId()).isNull());
        QImage grab = window->screen()->grabWindow(window->winId()).toImage();
        grab.setDevicePixelRatio(window->devicePixelRatioF());
        QCOMPARE(grab.deviceIndependentSize().toSize(), window->size());

        const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
        if (qEnvironmentVariableIsSet("TEVARO_EXPECT_DARK_DESKTOP"))
            QVERIFY2(desktopWindow.lightness() < 100,
                     qPrintable("the desktop's palette is not dark (window " + desktopWindow.name() +
                                "): is the GTK platform theme (qt6-gtk-platformtheme) installed?"));
        checkFieldContrast(*window, grab, qPrintable("desktop with window colour " + desktopWindow.name()));

        if (const QString save = qEnvironmentVariable("TEVARO_LOOK_SAVE"); !save.isEmpty()) QVERIFY(grab.save(save));
        if (const QString reference = qEnvironmentVariable("TEVARO_LOOK_REFERENCE"); !reference.isEmpty()) {
            const QImage light(reference);
            QVERIFY2(!light.isNull(), qPrintable("no grab in " + reference));
            const double share = differingShare(light, grab);
            qInfo("%.3f %% of the pixels differ from the light desktop's window", share * 100);
            QVERIFY2(share < 0.001, "the window looks different from the light desktop's");
        }
    }

    // The banner holds the detail of the drawing made for the screen's device
    // pixel ratio, not the 1x picture enlarged.
    void bannerDrawnForTheRatio()
    {
        const auto window = openWindow();
        QVERIFY(window);
        checkBannerDrawnFor(window->devicePixelRatioF(), window->findChild<QLabel*>("Banner")->grab().toImage());
    }

    // Moved to a screen of another device pixel ratio, the window draws the
    // banner for that ratio: not the picture it started with, enlarged
    // (blurred) or reduced. On the offscreen platform initMain gives the
    // program screens of several ratios; the window moves through them and back.
    void bannerFollowsTheScreensRatio()
    {
        QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2) QSKIP("the platform has a single screen");
        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->screen(), screens.first());
        screens.append(screens.takeFirst());
        auto* banner = window->findChild<QLabel*>("Banner");
        QStringList ratios{QString::number(window->devicePixelRatioF())};
        for (QScreen* screen : screens) {
            window->move(screen->geometry().topLeft() + QPoint(20, 20));
            QTRY_COMPARE(window->screen(), screen);
            const qreal ratio = window->devicePixelRatioF();
            QCOMPARE(ratio, screen->devicePixelRatio());
            ratios << QString::number(ratio);
            // Once the window has been drawn on its new screen.
            QTRY_COMPARE(banner->pixmap().devicePixelRatio(), ratio);
            QCOMPARE(banner->pixmap().deviceIndependentSize().toSize(), banner->size());
            checkBannerDrawnFor(ratio, banner->grab().toImage());
            if (QTest::currentTestFailed()) return;
        }
        qInfo("the banner followed the window through device pixel ratios %s", qPrintable(ratios.join(", ")));
        QVERIFY2(QSet<QString>(ratios.begin(), ratios.end()).size() >= 2, "the screens all have the same ratio");
    }

    // The window icon holds a drawing at least as large as every size asked
    // for at this ratio (title bar 16, task switcher 32), so none is enlarged.
    void iconDrawnForTheRatio()
    {
        const auto window = openWindow();
        QVERIFY(window);
        const qreal ratio = window->devicePixelRatioF();
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (const int shown : {16, 32}) {
            const int needed = int(std::ceil(shown * ratio));
            QVERIFY2(std::any_of(sizes.begin(), sizes.end(), [&](QSize s) { return s.width() >= needed; }),
                     qPrintable(QString("no icon drawing of %1 pixels or more").arg(needed)));
            const QPixmap pixmap = window->windowIcon().pixmap(QSize(shown, shown), ratio);
            QCOMPARE(pixmap.width(), needed);
        }
    }

    // The classic Symbol font's captions are drawn with the cut of DejaVu
    // Sans compiled into the program, which holds every letter they show:
    // none falls back to another font.
    void symbolsDrawnWithTheCompiledFont()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY2(symbolFamily() != QString::fromUtf8(kSymbolStandIn), "the compiled symbol font was not added");
        int symbols = 0;
        for (const LabelRow& row : labelRows()) {
            if (!isSymbolFont(row.font)) continue;
            ++symbols;
            const auto* label = window->findChild<QLabel*>(row.name);
            QVERIFY(label);
            QCOMPARE(QFontInfo(label->font()).family(), symbolFamily());
            const QRawFont drawnWith = QRawFont::fromFont(label->font());
            for (const char32_t letter : label->text().toUcs4())
                QVERIFY2(
                    drawnWith.supportsCharacter(letter),
                    qPrintable(QString("%1: the symbol font has no %2").arg(row.name, QString::fromUcs4(&letter, 1))));
        }
        QVERIFY(symbols > 0);
    }
};

QTEST_MAIN(TestWindowLook)
#include "test_window_look.moc"
