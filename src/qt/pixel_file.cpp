/*
 * Converts a picture to a block of bytes and back again. The block is a 16-byte header (the mark,
 * the width, the height and the format number) followed by the rows of 4-byte pixels, with no
 * padding between rows. pixelFile writes such a block. pixelPicture checks the header and the
 * exact length, then wraps the bytes in an image without copying them. compiledPicture sends a Qt
 * resource's uncompressed bytes through pixelPicture, so a resource that is missing or malformed
 * gives a null image.
 */
#include "qt/pixel_file.h"

#include <QResource>
#include <QtEndian>
#include <array>
#include <cstring>

namespace tevaro {
namespace {

constexpr std::array<char, 4> kMark{'T', 'V', 'P', 'X'};
constexpr qsizetype kHeaderSize = 16;
// Both stored formats use 4 bytes per pixel, so a row is exactly width × 4 bytes both when written
// and when read back as the stride.
constexpr qsizetype kBytesPerPixel = 4;

// The formats a pixel file holds, by their number in the header.
bool isStoredFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QByteArray pixelFile(const QImage& picture)
{
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage pixels = picture.convertToFormat(format);
    QByteArray file(kHeaderSize, '\0');
    std::memcpy(file.data(), kMark.data(), kMark.size());
    // The three numbers follow the 4-byte mark at offsets 4, 8 and 12. For example, a 3×2 opaque
    // picture gives 16 + 3·2·4 = 40 bytes.
    qToLittleEndian<quint32>(pixels.width(), file.data() + 4);
    qToLittleEndian<quint32>(pixels.height(), file.data() + 8);
    qToLittleEndian<quint32>(format, file.data() + 12);
    // Only width × 4 bytes of each scan line are copied, which leaves out any padding the image
    // might keep at the end of a row.
    for (int y = 0; y < pixels.height(); ++y)
        file.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * kBytesPerPixel);
    return file;
}

QImage pixelPicture(QByteArray pixels)
{
    if (pixels.size() < kHeaderSize || std::memcmp(pixels.constData(), kMark.data(), kMark.size()) != 0) return {};
    const auto width = qFromLittleEndian<quint32>(pixels.constData() + 4);
    const auto height = qFromLittleEndian<quint32>(pixels.constData() + 8);
    const auto format = qFromLittleEndian<quint32>(pixels.constData() + 12);
    // The pixel bytes must match the header exactly, neither shorter nor longer. Width 3 and
    // height 2 need 24 bytes after the header. The product is taken in qsizetype, and the 0x4000
    // limits keep the later int casts in range.
    if (!isStoredFormat(format) || width == 0 || height == 0 || width > 0x4000 || height > 0x4000 ||
        pixels.size() - kHeaderSize != qsizetype(width) * height * kBytesPerPixel)
        return {};
    // The image draws from the bytes themselves, which it keeps until it goes;
    // a pixmap made from it takes them over as they are.
    auto* kept = new QByteArray(std::move(pixels));
    // The first pixel comes straight after the header. The stride passed next is the same width ×
    // 4 that pixelFile wrote.
    auto* first = reinterpret_cast<uchar*>(kept->data() + kHeaderSize);
    return {first,
            int(width),
            int(height),
            qsizetype(width) * kBytesPerPixel,
            QImage::Format(format),
            [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
            kept};
}

// A path that names no compiled-in resource gives a null image and never reaches pixelPicture.
QImage compiledPicture(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid()) return {};
    return pixelPicture(resource.uncompressedData());
}

}  // namespace tevaro
