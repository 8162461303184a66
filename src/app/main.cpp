#include "core/Startup.h"
#include "shell/StartupWiring.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgram();

    // The windows of start-up come and go before the main window exists.
    app.setQuitOnLastWindowClosed(false);
    int exitCode = 0;
    if (!Main(app.arguments().mid(1), &exitCode))
        return exitCode;
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}
