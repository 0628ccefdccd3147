/*
 * Gives the toolkit the program's name, version and desktop entry before the application exists.
 */
#include "qt/application.h"

#include <QGuiApplication>

#include "program_facts.h"

namespace tevaro {

void describeApplication()
{
    QCoreApplication::setApplicationName(kApplicationName);
    QCoreApplication::setApplicationVersion(kVersionText);
    QGuiApplication::setDesktopFileName(kDesktopId);
}

}  // namespace tevaro
