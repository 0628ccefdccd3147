#pragma once
// A picture as the window draws it, kept as its pixels: a header of four
// little-endian 32-bit numbers (the mark "TVPX", the width, the height and
// the pixels' format, opaque or with premultiplied alpha), then the rows of
// 32-bit pixels, top to bottom. The window takes such a picture as it is:
// no image plugin, no decoder and no conversion at start.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tevaro {

// The picture's pixels in that form: opaque pictures as RGB32, the others as
// premultiplied ARGB32, the formats the window draws with.
QByteArray pixelFile(const QImage& picture);

// The picture held by such pixels, sharing their memory; a null image for
// anything that is not one, or whose size does not match its header.
QImage pixelPicture(QByteArray pixels);

// The picture compiled in under that resource path (":/tevaro/..."), or a
// null image if there is none.
QImage compiledPicture(const QString& path);

}  // namespace tevaro
