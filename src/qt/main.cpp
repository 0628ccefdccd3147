// Start-up: the window opens with its stored initial values and the program
// ends when it is closed. No command line is read and nothing is computed.

#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "qt/application.h"
#include "qt/main_window.h"

namespace {

// What the toolkit says while it connects to the display, held back: a start
// that goes well passes it on afterwards, one that fails says it after the
// program's own line.
struct StartupMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<StartupMessage> heldMessages;

// Whether the toolkit found no display at all, as against one it could not
// use (a platform library missing, say).
bool noDisplayReached()
{
    const bool named = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (const StartupMessage& m : heldMessages)
        if (m.text.contains(QLatin1String("could not connect to display"))) return true;
    return !named;
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    heldMessages.append({type, QByteArray(context.category ? context.category : ""), text});
    if (type != QtFatalMsg) return;
    // The toolkit cannot go on: say why in one line, then what it said.
    std::fputs(noDisplayReached() ? "tevaro: keine grafische Anzeige erreichbar; das Programm braucht einen Desktop.\n"
                                  : "tevaro: die grafische Oberfläche ließ sich nicht starten; die Meldungen von Qt:\n",
               stderr);
    for (const StartupMessage& m : heldMessages) std::fprintf(stderr, "tevaro: Qt: %s\n", qPrintable(m.text));
    std::_Exit(1);
}

// The held messages, passed on as the toolkit would have given them.
void passOnHeldMessages(QtMessageHandler handler)
{
    for (const StartupMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        handler(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[])
{
    int appArgc = argc > 0 ? 1 : 0;  // Qt's own options are not taken either
    tevaro::describeApplication();

    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    QApplication app(appArgc, argv);
    qInstallMessageHandler(previous);
    passOnHeldMessages(previous);

    tevaro::MainWindow window(tevaro::numberFormatOf(QLocale()));
    window.show();
    return QApplication::exec();
}
