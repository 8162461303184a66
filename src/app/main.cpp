#include "PersianDate.h"
#include "ProgramFont.h"
#include "WorkingState.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melvoran"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));

    RefreshToday(true);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("سيستم حسابداري"));
    auto *label = new QLabel(TodayLong, &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.statusBar()->showMessage(Today);
    window.resize(900, 600);
    window.show();
    return app.exec();
}
