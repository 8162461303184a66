#include "ProgramFont.h"
#include "Startup.h"
#include "StartupWiring.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melvoran"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));

    InstallProgramServices();

    // The windows of start-up come and go before the main window exists.
    app.setQuitOnLastWindowClosed(false);
    int exitCode = 0;
    if (!Main(app.arguments().mid(1), &exitCode))
        return exitCode;
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}
