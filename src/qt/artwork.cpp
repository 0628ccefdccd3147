#include "qt/artwork.h"

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "qt/pixel_file.h"

namespace tevaro {
namespace {

// The sizes a desktop shows a window's icon at: in the title bar and in the task switcher.
constexpr std::array kWindowIconSizes{16, 32};

// The sizes of the icon's drawings that art/render.sh made, as the resources
// hold them ("icon-16.pixels" ...), smallest first.
std::vector<int> iconDrawings()
{
    std::vector<int> sizes;
    for (QDirIterator files(QStringLiteral(":/tevaro")); files.hasNext();) {
        const QString file = files.next();
        if (file.startsWith(QLatin1String(":/tevaro/icon-")) && file.endsWith(QLatin1String(".pixels")))
            sizes.push_back(QStringView(file).sliced(14).chopped(7).toInt());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

}  // namespace

QPixmap artworkFor(const char* name, qreal devicePixelRatio)
{
    // The drawing for the next whole ratio up, or the largest there is.
    const auto file = [name](int ratio) {
        const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        return QStringLiteral(":/tevaro/%1%2.pixels").arg(QLatin1String(name), suffix);
    };
    int drawn = std::max(1, static_cast<int>(std::ceil(devicePixelRatio - 0.01)));
    while (drawn > 1 && !QFile::exists(file(drawn))) --drawn;
    QImage image = compiledPicture(file(drawn));
    image.setDevicePixelRatio(drawn);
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
    const std::vector<int> drawings = iconDrawings();
    if (drawings.empty()) return {};
    QIcon icon;
    int previous = 0;
    for (const int shown : kWindowIconSizes) {
        const int needed = static_cast<int>(std::ceil(shown * devicePixelRatio - 0.01));
        const auto fit = std::find_if(drawings.begin(), drawings.end(), [&](int s) { return s >= needed; });
        const int drawn = fit == drawings.end() ? drawings.back() : *fit;
        if (drawn != previous)
            icon.addPixmap(QPixmap::fromImage(compiledPicture(QStringLiteral(":/tevaro/icon-%1.pixels").arg(drawn))));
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
