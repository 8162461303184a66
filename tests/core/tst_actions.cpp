#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include "support/ScriptedMessages.h"

#include <QtTest>

// What any module asks of core: may the user do an action, and the opener
// of a target registered by whichever module owns it.
class TstActions : public QObject
{
    Q_OBJECT

    static QString denying(int position)
    {
        QString s = FullRightsString();
        s[position - 1] = QLatin1Char('0');
        return s;
    }

private slots:
    void init()
    {
        GrantAllRights();
        MasterLogin = false;
        IsServerMachine = true;
        ClearOpeners();
    }

    // An action is governed by exactly its own position: denying it denies
    // the action and nothing else of the family.
    void rightOfAnActionIsItsPosition_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("purchase invoice") << "Md_Faktor_K" << int(RightsInventory) << 11 << "Md_Faktor_EK";
        QTest::newRow("periods") << "frmH_Dore" << int(RightsLedger) << 1 << "frmH_Sotoh";
        QTest::newRow("cash deposits") << "Md_Variz_Edit" << int(RightsTreasury) << 18 << "Md_P_Naghd";
        QTest::newRow("console") << "frmSQL" << int(RightsAdmin) << int(RightConsole) << "frmTUser";
        QTest::newRow("bank book") << "Gfrm_K_Daftar" << int(RightsCashReports) << 6 << "Gfrm_K_VCheck";
    }
    void rightOfAnActionIsItsPosition()
    {
        QFETCH(QString, action);
        QFETCH(int, family);
        QFETCH(int, position);
        QFETCH(QString, neighbour);
        const ActionRight *right = FindActionRight(action);
        QVERIFY(right);
        QCOMPARE(right->family, family);
        QCOMPARE(right->position, position);

        QVERIFY(MayDo(action));
        UserRights[family] = denying(position);
        QVERIFY(!MayDo(action));
        QVERIFY(MayDo(neighbour));
        // A string too short for the position denies as well.
        UserRights[family] = FullRightsString().left(position - 1);
        QVERIFY(!MayDo(action));
    }

    void everyActionHasOnePlace()
    {
        QSet<QString> names;
        QSet<QPair<int, int>> places;
        for (const ActionRight &r : ActionRights()) {
            QVERIFY2(!names.contains(QLatin1String(r.action)), r.action);
            QVERIFY(!places.contains({r.family, r.position}));
            QVERIFY(r.family >= 0 && r.family < RightsFamilyCount && r.position >= 1);
            names << QLatin1String(r.action);
            places << qMakePair(r.family, r.position);
        }
    }

    // Actions that no string governs (leaving the program, the skin) are
    // for everybody.
    void ungovernedActionsAreAllowed()
    {
        UserRights.fill(QString());
        QVERIFY(!FindActionRight(QStringLiteral("MDI_Exit")));
        QVERIFY(MayDo(QStringLiteral("MDI_Exit")));
        QVERIFY(!MayDo(QStringLiteral("frmH_Dore")));
    }

    void workstationsOnlyOnTheServerOrForTheMaster()
    {
        IsServerMachine = false;
        QVERIFY(!MayDo(QLatin1String(WorkstationsAction)));
        MasterLogin = true;
        QVERIFY(MayDo(QLatin1String(WorkstationsAction)));
        UserRights[RightsAdmin] = denying(RightWorkstations);
        QVERIFY(!MayDo(QLatin1String(WorkstationsAction)));
    }

    // Every window a button of another window opens passes the right of its
    // own menu item: as a user without that right the opener opens nothing
    // and says why; with it, the window opens.
    void buttonRoadsPassTheMenuRight_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("action");
        const char *const roads[][2] = {
            {"frmK_Sandogh", "frmK_Sandogh"}, // cash boxes, from a cash document
            {"frmK_HBank", "frmK_HBank"},     // bank accounts, from a deposit
            {"frmK_TBank", "frmK_TBank"},     // bank names, from a received check or an account
            {"frm_A_TAnbar", "frm_A_TAnbar"}, // warehouses, from the item picker's "new"
            {"frmK_Daste", "frmK_Daste"},     // check books, from the leaf chooser
            {"frmK_GCheck", "frmK_SelDaste"}, // check issue, from the check windows
            {"frmK_Edit", "frmK_Edit"},       // layouts, from the check windows
            {"frmK_Setting", "frmK_Setting"}, // treasury settings, from the check designer
            {"frmH_Sanad", "frmH_Sanad"},     // the voucher window, from a ledger report
        };
        for (const auto &road : roads)
            QTest::newRow(road[0]) << QString::fromLatin1(road[0]) << QString::fromLatin1(road[1]);
    }
    void buttonRoadsPassTheMenuRight()
    {
        QFETCH(QString, target);
        QFETCH(QString, action);
        QCOMPARE(GoverningAction(target), action);
        const ActionRight *right = FindActionRight(action);
        QVERIFY(right);
        int opened = 0;
        SetOpener(target, [&](QWidget *, bool, int) { ++opened; });
        UserRights[right->family] = denying(right->position);
        {
            ScriptedMessages messages;
            FindOpener(target)(nullptr, true, 0);
            QCOMPARE(opened, 0);
            QCOMPARE(messages.lastPrompt(), CoreTexts::NoRightToOpen);
        }
        GrantAllRights();
        FindOpener(target)(nullptr, true, 0);
        QCOMPARE(opened, 1);
    }

    void openersAreFoundByName()
    {
        QList<int> calls;
        bool there = false;
        SetOpener(
            QStringLiteral("frmK_Naghd"), [&](QWidget *, bool, int arg) { calls << arg; }, [&] { return there; });
        QVERIFY(!HasOpener(QStringLiteral("frmK_Naghd")));
        QVERIFY(!FindOpener(QStringLiteral("frmK_Naghd")));
        there = true;
        FindOpener(QStringLiteral("frmK_Naghd"))(nullptr, true, 101);
        QCOMPARE(calls, QList<int>{101});
        QVERIFY(!HasOpener(QStringLiteral("frmk_naghd")));
        SetOpener(QStringLiteral("frmK_Naghd"), {});
        QVERIFY(!HasOpener(QStringLiteral("frmK_Naghd")));
    }
};

QTEST_GUILESS_MAIN(TstActions)
#include "tst_actions.moc"
