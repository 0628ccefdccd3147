// Whether a screenshot of a whole screen shows the window: it must hold the
// window's face over at least a third of the window below the banner, and
// the input fields' background over nine tenths of their insides.
//   screenshot_shows_window FILE

#include <QImage>
#include <cstdio>

#include "form/window_table.h"

using namespace tevaro;

namespace {

int pixelsOf(const QImage& image, std::uint32_t rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += (line[x] & 0xFFFFFF) == rgb;
    }
    return count;
}

int areaOf(const Rect& twips) { return toPixels(twips.width) * toPixels(twips.height); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "screenshot_shows_window: cannot read %s\n", argv[1]);
        return 2;
    }
    // The input fields' inside, less their frame of 3 pixels all round.
    int inputArea = 0;
    for (const FieldRow& row : fieldRows())
        if (row.input) inputArea += (toPixels(row.place.width) - 6) * (toPixels(row.place.height) - 6);
    // The face: the window less the banner and the other controls' share, at
    // least a third of what is left.
    const int faceArea = (areaOf(kClientArea) - areaOf(kBanner)) / 3;

    const int face = pixelsOf(image, kWindowColor), inputs = pixelsOf(image, kInputColor);
    std::printf("%dx%d screenshot: %d pixels of the window's face (at least %d), %d of the input fields' (at least "
                "%d)\n",
                image.width(), image.height(), face, faceArea, inputs, inputArea * 9 / 10);
    return face >= faceArea && inputs >= inputArea * 9 / 10 ? 0 : 1;
}
