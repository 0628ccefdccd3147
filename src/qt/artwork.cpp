#include "qt/artwork.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

namespace tevaro {
namespace {

// The ratios the drawings are made for (art/render.sh).
constexpr int kLargestArtworkRatio = 3;

// The icon's drawings (art/render.sh), and the sizes a desktop shows a
// window's icon at: in the title bar and in the task switcher.
constexpr std::array kIconDrawings{16, 32, 48, 64, 128, 256};
constexpr std::array kWindowIconSizes{16, 32};

// A picture compiled in, read with its format named and without probing the
// contents: the toolkit then loads no image plugin (PNG and PPM are built
// in). The reader takes the device pixel ratio from an "@2x" or "@3x" in the
// name.
QImage read(const QString& file, const char* format)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QPixmap artworkFor(const char* name, qreal devicePixelRatio)
{
    const int drawn = std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 0.01)), 1, kLargestArtworkRatio);
    const QString suffix = drawn == 1 ? QString() : QStringLiteral("@%1x").arg(drawn);
    QImage image = read(QStringLiteral(":/tevaro/%1%2.ppm").arg(QLatin1String(name), suffix), "ppm");
    if (devicePixelRatio != drawn && !image.isNull()) {
        const QSizeF size = image.deviceIndependentSize() * devicePixelRatio;
        image = image.scaled(
            QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(devicePixelRatio);
    }
    return QPixmap::fromImage(std::move(image));
}

QIcon windowIconArtwork(qreal devicePixelRatio)
{
    // For each size the smallest drawing that is not smaller on this screen:
    // only those are read, and the window system is sent only those.
    QIcon icon;
    int previous = 0;
    for (const int shown : kWindowIconSizes) {
        const int needed = static_cast<int>(std::ceil(shown * devicePixelRatio - 0.01));
        const auto* fit = std::find_if(kIconDrawings.begin(), kIconDrawings.end(), [&](int s) { return s >= needed; });
        const int drawn = fit == kIconDrawings.end() ? kIconDrawings.back() : *fit;
        if (drawn != previous)
            icon.addPixmap(QPixmap::fromImage(read(QStringLiteral(":/tevaro/icon-%1.png").arg(drawn), "png")));
        previous = drawn;
    }
    return icon;
}

Banner::Banner(QWidget* parent) : QLabel(parent) { takeArtwork(); }

void Banner::paintEvent(QPaintEvent* event)
{
    if (devicePixelRatioF() != ratio_) takeArtwork();
    QLabel::paintEvent(event);
}

void Banner::takeArtwork()
{
    ratio_ = devicePixelRatioF();
    setPixmap(artworkFor("banner", ratio_));
}

}  // namespace tevaro
