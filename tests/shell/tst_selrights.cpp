#include "core/Actions.h"
#include "core/UserRights.h"
#include "ledger/accounts/AccountsModule.h"
#include "shell/ShortcutCatalogue.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/UiModule.h"

#include <QTest>

// What the list dialog lets a user do with the rows of each code table,
// from the rights of the menu item that keeps the table.
class TestSelRights : public QObject
{
    Q_OBJECT

    static QString with(int position, QChar c)
    {
        QString s = FullRightsString();
        s[position - 1] = c;
        return s;
    }

private slots:
    void init()
    {
        GrantAllRights();
        MasterLogin = false;
    }

    void followsTheKeepingItem_data()
    {
        QTest::addColumn<int>("selType");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("position");

        QTest::newRow("projects") << int(SelProject) << int(RightsLedger) << 5;
        QTest::newRow("cost centres") << int(SelHazine) << int(RightsLedger) << 6;
        QTest::newRow("headings of an account") << int(SelSarfaslOfAccount) << int(RightsLedger) << 8;
        QTest::newRow("all headings") << int(SelSarfaslAll) << int(RightsLedger) << 8;
        QTest::newRow("persons") << int(SelPerson) << int(RightsInventory) << 6;
        QTest::newRow("agents") << int(SelVizitor) << int(RightsInventory) << 7;
        QTest::newRow("cost kinds") << int(SelAHazine) << int(RightsInventory) << 9;
        QTest::newRow("service kinds") << int(SelKhSharh) << int(RightsServices) << 1;
    }
    void followsTheKeepingItem()
    {
        QFETCH(int, selType);
        QFETCH(int, family);
        QFETCH(int, position);
        const auto allowed = [selType](SelAction a) { return SelectionAllowedByRights(selType, a); };

        // The built-in administrator may do everything.
        QVERIFY(allowed(SelAction::New));
        QVERIFY(allowed(SelAction::Edit));
        QVERIFY(allowed(SelAction::Delete));

        // Without the item's right: nothing, whatever else he holds.
        UserRights[family] = with(position, QLatin1Char('0'));
        QVERIFY(!allowed(SelAction::New));
        QVERIFY(!allowed(SelAction::Edit));
        QVERIFY(!allowed(SelAction::Delete));

        // A short string denies the positions past its end.
        UserRights[family] = FullRightsString().left(position - 1);
        QVERIFY(!allowed(SelAction::New));

        // Any digit but 0 allows; the delete also needs the delete-and-edit right.
        UserRights[family] = with(position, QLatin1Char('2'));
        UserRights[RightsAdmin] = with(RightDeleteAndEdit, QLatin1Char('0'));
        QVERIFY(allowed(SelAction::New));
        QVERIFY(allowed(SelAction::Edit));
        QVERIFY(!allowed(SelAction::Delete));

        // The neighbouring positions of the string do not stand in for it.
        UserRights.fill(QString());
        UserRights[RightsAdmin] = FullRightsString();
        UserRights[family] = QString(31, QLatin1Char('1'));
        UserRights[family][position - 1] = QLatin1Char('0');
        QVERIFY(!allowed(SelAction::Delete));
        UserRights[family] = QString(31, QLatin1Char('0'));
        UserRights[family][position - 1] = QLatin1Char('1');
        QVERIFY(allowed(SelAction::Delete));
    }

    void unknownTypeIsRefused()
    {
        QVERIFY(!SelectionAllowedByRights(SelNone, SelAction::New));
        QVERIFY(!SelectionAllowedByRights(99, SelAction::Edit));
    }

    // The form framework's install fills the list dialog's rights and the
    // pickers' openers, and leaves alone what a module installed before it.
    void installedByTheFormModule()
    {
        Rights() = {};
        Vouchers() = {};
        bool ownProject = false;
        Vouchers().PickProject = [&](QWidget *, bool) {
            ownProject = true;
            return QString();
        };
        InstallUiModule();
        QVERIFY(Rights().SelectionAllowed);
        UserRights[RightsLedger] = with(5, QLatin1Char('0'));
        QVERIFY(!Rights().SelectionAllowed(SelProject, SelAction::New));
        QVERIFY(Rights().SelectionAllowed(SelHazine, SelAction::New));

        const VouchersService &v = Vouchers();
        QVERIFY(v.PickHazine && v.PickAHazine && v.PickKhSharh && v.PickSarfaslForAccount && v.PickSarfasl);
        v.PickProject(nullptr, true);
        QVERIFY(ownProject);
        // The chart-of-accounts windows of the menu, and the account picker.
        InstallAccountsModule();
        for (const char *target : {"frmH_Sotoh", "frmH_Norek", "frmH_Sarfasl"})
            QVERIFY2(HasOpener(QLatin1String(target)), target);
        QVERIFY(Accounts().SelectNorek && Accounts().IsLeafNorek);
        Rights() = {};
        Vouchers() = {};
    }
};

QTEST_MAIN(TestSelRights)
#include "tst_selrights.moc"
