// Start-up: the window opens with its stored initial values and the program
// ends when it is closed. No command line is read and nothing is computed.

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "qt/application.h"
#include "qt/main_window.h"

namespace {

// While the toolkit connects to the display, its messages are held back; if
// it cannot, one clear line replaces its abort and core dump.
void startupMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        std::fputs("tevaro: keine grafische Anzeige erreichbar; das Programm braucht einen Desktop.\n", stderr);
        std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    int appArgc = argc > 0 ? 1 : 0;  // Qt's own options are not taken either
    tevaro::describeApplication();

    const QtMessageHandler previous = qInstallMessageHandler(startupMessage);
    QApplication app(appArgc, argv);
    qInstallMessageHandler(previous);

    tevaro::MainWindow window(tevaro::numberFormatOf(QLocale()));
    window.show();
    return QApplication::exec();
}
