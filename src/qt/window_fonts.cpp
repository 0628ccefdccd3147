#include "qt/window_fonts.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <map>
#include <string>

namespace tevaro {

QString symbolFamily()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Segoe UI");  // Windows' own font with the Greek letters
#else
    static const QString family = [] {
        // Every face the build compiled in (src/qt/CMakeLists.txt).
        QString added;
        for (QDirIterator files(QStringLiteral(":/tevaro")); files.hasNext();) {
            const QString file = files.next();
            if (!file.endsWith(QLatin1String(".ttf"))) continue;
            const int id = QFontDatabase::addApplicationFontFromData(QResource(file).uncompressedData());
            if (id >= 0 && added.isEmpty()) added = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return added.isEmpty() ? QString::fromUtf8(kSymbolStandIn) : added;
    }();
    return family;
#endif
}

// The window is laid out in pixels, so fonts are sized in pixels too.
// Only one family is named: with a second one the toolkit would ask the font
// configuration for every font's fallbacks at once, instead of only when a
// glyph is missing.
QFont fontOf(const Font& font)
{
#ifdef Q_OS_WIN
    // Windows has the classic sans-serif families.
    static const std::map<std::string, QString> substitutes{{"MS Sans Serif", "Microsoft Sans Serif"},
                                                            {"Arial", "Arial"}};
    QFont qfont(isSymbolFont(font) ? symbolFamily() : substitutes.at(font.family));
#else
    QFont qfont(isSymbolFont(font) ? symbolFamily() : QString::fromUtf8(standInFamily(font)));
#endif
    qfont.setPixelSize(pixelSize(font));
    qfont.setBold(font.bold);
    return qfont;
}

}  // namespace tevaro
