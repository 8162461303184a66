#include "core/Actions.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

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
