// Build step: turns a drawing (JPEG or PNG) into the plain pixels the window
// draws it with (src/qt/pixel_file.h). The drawings are kept as JPEG and PNG;
// the window reads the pixels, compiled into the program, at start without
// an image plugin, a decoder or a conversion.
//   picture_pixels IN OUT

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cstdio>

#include "qt/pixel_file.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: picture_pixels IN OUT\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "picture_pixels: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray pixels = tevaro::pixelFile(picture);
    if (!out.open(QIODevice::WriteOnly) || out.write(pixels) != pixels.size()) {
        std::fprintf(stderr, "picture_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
