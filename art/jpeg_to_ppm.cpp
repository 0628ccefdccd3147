// Build step: decodes a JPEG drawing into a plain PPM picture. The banner is
// kept as JPEG; the window reads the PPM form, compiled into the program, at
// start without loading an image plugin or a JPEG decoder.
//   jpeg_to_ppm IN.jpg OUT.ppm

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: jpeg_to_ppm IN.jpg OUT.ppm\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "jpeg");
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "jpeg_to_ppm: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (!picture.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[2]), "ppm")) {
        std::fprintf(stderr, "jpeg_to_ppm: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
