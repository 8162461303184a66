// Pictures of the windows a newcomer meets, made offscreen through the real
// start-up: the server settings window, the login window and the main
// window, each saved as a PNG in the folder given. Run it with a fresh
// MELVORAN_HOME, as a first start.
#include "core/CoreServices.h"
#include "shell/MDIMainForm.h"
#include "core/Startup.h"
#include "shell/StartupWiring.h"
#include "core/UserRights.h"
#include "shell/frmSplash.h"
#include "shell/frmZ_Server.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

namespace {
bool save(QWidget *w, const QString &folder, const QString &name)
{
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name);
    const bool ok = w->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << Qt::endl;
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareProgram();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    app.setQuitOnLastWindowClosed(false);

    Shell().showServerSettings = [&] {
        frmZ_Server w;
        w.ensureLoaded();
        w.show();
        save(&w, folder, QStringLiteral("frmZ_Server.png"));
        return w.cmdSave_Click();
    };
    StartupHooks().showLogin = [&] {
        frmSplash w;
        w.ensureLoaded();
        w.show();
        for (int i = 0; i < 200 && !w.fieldsShown(); ++i)
            w.tick();
        w.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->setText(QStringLiteral("836"));
        w.findChild<QLineEdit *>(QStringLiteral("TxT_1"))->setText(QStringLiteral("MW\\PLT"));
        save(&w, folder, QStringLiteral("frmSplash.png"));
        w.cmdSelect_Click();
        return UserLoaded;
    };

    int exitCode = 0;
    if (!Main({}, &exitCode))
        return exitCode ? exitCode : 1;
    MDIMainForm *main = MDIMainForm::instance();
    main->resize(1000, 680);
    return save(main, folder, QStringLiteral("MDIMainForm.png")) ? 0 : 1;
}
