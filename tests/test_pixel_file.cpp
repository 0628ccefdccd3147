// The window's pictures kept as plain pixels: a picture comes back as it went
// in, and anything that is not such a file, or is cut short, is no picture.

#include <QtTest>

#include "form/window_table.h"
#include "qt/pixel_file.h"

// Each test stores a picture with tevaro::pixelFile and reads it back with tevaro::pixelPicture,
// or reads a broken file and expects a null picture.
class PixelFileTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a picture with the format it should come back in: the opaque RGB888 one as
    // RGB32, the ARGB32 one as premultiplied.
    void picturesComeBackAsTheyWentIn_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage::Format>("format");
        QImage opaque(7, 3, QImage::Format_RGB888);
        QImage seeThrough(5, 4, QImage::Format_ARGB32);
        // The loop spans the larger size of both pictures, 7 wide and 4 high; the guards keep each
        // picture within its own 7×3 or 5×4.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) {
                if (y < 3) opaque.setPixelColor(x, y, QColor(30 * x, 80 * y, 200));
                if (x < 5) seeThrough.setPixelColor(x, y, QColor(50 * x, 60 * y, 90, 40 * (x + y)));
            }
        QTest::newRow("opaque, as the banner") << opaque << QImage::Format_RGB32;
        QTest::newRow("with alpha, as the icon") << seeThrough << QImage::Format_ARGB32_Premultiplied;
    }

    void picturesComeBackAsTheyWentIn()
    {
        QFETCH(QImage, picture);
        QFETCH(QImage::Format, format);
        const QImage back = tevaro::pixelPicture(tevaro::pixelFile(picture));
        QCOMPARE(back.format(), format);
        // The input is converted to the expected format first, so the comparison allows for the
        // format change and the premultiplication.
        QCOMPARE(back, picture.convertToFormat(format));
    }

    void whatIsNoPictureIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QByteArray whole = tevaro::pixelFile(picture);
        // The untouched file must be accepted, so each refused row below differs from a valid file
        // by only its own change.
        QVERIFY(!tevaro::pixelPicture(whole).isNull());
        QByteArray otherMark = whole;
        otherMark[0] = 'P';
        QByteArray otherFormat = whole;
        otherFormat[12] = char(QImage::Format_RGB888);
        QByteArray noWidth = whole;
        noWidth[4] = 0;
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("header only") << whole.left(16);
        // A 4×2 RGB32 picture has 32 bytes of pixels at 4 bytes each, so cutting or adding 4 bytes
        // is one pixel.
        QTest::newRow("one pixel short") << whole.chopped(4);
        QTest::newRow("one pixel over") << whole + QByteArray(4, '\0');
        QTest::newRow("another mark") << otherMark;
        QTest::newRow("a format the window does not draw with") << otherFormat;
        QTest::newRow("no width") << noWidth;
        // 24 bytes are the 4×2 pixels at 3 bytes each, a complete PPM of the same size.
        QTest::newRow("a PPM picture") << QByteArray("P6\n4 2\n255\n") + QByteArray(24, '\x7f');
    }

    void whatIsNoPictureIsRefused()
    {
        QFETCH(QByteArray, file);
        QVERIFY(tevaro::pixelPicture(file).isNull());
    }

    void compiledPicturesAreThere()
    {
        QVERIFY(tevaro::compiledPicture(":/tevaro/no-such-picture.pixels").isNull());
        const QImage banner = tevaro::compiledPicture(":/tevaro/banner.pixels");
        QCOMPARE(banner.format(), QImage::Format_RGB32);
        // The compiled banner must have the size of its place in the window table, turned into
        // pixels.
        const tevaro::Rect place = tevaro::toPixels(tevaro::kBanner);
        QCOMPARE(banner.size(), QSize(place.width, place.height));
        QCOMPARE(tevaro::compiledPicture(":/tevaro/icon-16.pixels").format(), QImage::Format_ARGB32_Premultiplied);
    }
};

QTEST_MAIN(PixelFileTest)
#include "test_pixel_file.moc"
