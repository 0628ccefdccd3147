/*
 * Gives Qt the program's name, version and desktop entry through its global application settings.
 */
#include "ui/application.h"

#include <QGuiApplication>

namespace tevaro {

void describeApplication()
{
    QCoreApplication::setApplicationName("Tevaro");
    QCoreApplication::setApplicationVersion(kVersion);
    QGuiApplication::setDesktopFileName(kDesktopId);
}

}  // namespace tevaro
