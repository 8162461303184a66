#include "core/CommandLine.h"
#include "core/PrivateFiles.h"
#include "core/Startup.h"
#include "shell/StartupWiring.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Books, logs and backups are the owner's only.
    RestrictNewFilesToOwner();
    QApplication app(argc, argv);
    // Qt reads the arguments from argv on every call: take them once, then
    // clear a "/U" password from where the process list shows it.
    const QStringList args = app.arguments().mid(1);
    ScrubLoginPassword(argc, argv);
    PrepareProgram();

    // The windows of start-up come and go before the main window exists.
    app.setQuitOnLastWindowClosed(false);
    int exitCode = 0;
    if (!Main(args, &exitCode))
        return exitCode;
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}
