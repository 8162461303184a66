/*
 * Installs the accounts module once for the whole run, then checks what it left in the
 * process-wide registries and opens its settings window through them by name. The later tests rely
 * on the install done in the setup step.
 */
#include "core/Actions.h"
#include "core/Connections.h"
#include "core/Startup.h"
#include "core/UserRights.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/engine/Periods.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/PickerServices.h"

#include <QApplication>
#include <QtTest>

// The accounts module's one install: what it registers is reached by name
// from anywhere, without anyone else listing its windows.
class TstAccountsModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Emptied first, so an opener found later can only come from the install below.
        ClearOpeners();
        InstallAccountsModule();
    }

    void registersItsServices()
    {
        for (const char *window : {"frmH_Dore", "frmH_SelDore", "frmH_Setting"})
            QVERIFY2(HasOpener(QLatin1String(window)), window);
        QVERIFY(SharedPeriodTables().contains(QStringLiteral("H_Sarfasl")));
        QVERIFY(Accounts().SaveCodeRow && Accounts().LinkSarfasl);
        QVERIFY(StartupHooks().createFirstPeriod && StartupHooks().choosePeriod);
        // Installing again registers nothing twice.
        const qsizetype tables = SharedPeriodTables().size();
        InstallAccountsModule();
        // The count is compared because a lookup by name would pass even with a duplicate entry.
        QCOMPARE(SharedPeriodTables().size(), tables);
    }

    // The company settings window opened by its name, modeless, once.
    void windowOpenedByItsName()
    {
        TestDatabase t(SchemaKind::Main);
        QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
        // The main connection uses the settings of the local test database, so it is closed at the
        // end, before that database goes out of scope.
        QVERIFY(MainConnection().open(t.settings()));
        ScriptedMessages messages;
        GrantAllRights();
        const ActionOpener open = FindOpener(QStringLiteral("frmH_Setting"));
        QVERIFY(open);
        open(nullptr, false, 0);
        // The second call must leave a single visible window, as counted below.
        open(nullptr, false, 0);
        int shown = 0;
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmH_Setting") && w->isVisible()) {
                ++shown;
                window = w;
            }
        }
        QCOMPARE(shown, 1);
        window->close();
        // No event loop is running here, so a deletion queued by the close is carried out by hand
        // while the connection is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainConnection().close();
    }
};

QTEST_MAIN(TstAccountsModule)
#include "tst_accounts_module.moc"
