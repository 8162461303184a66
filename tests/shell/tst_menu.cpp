/*
 * Checks the menu table through its lookups, its visibility test and its run function, then
 * reaches the same entries by name through the shortcut call. The openers installed here build no
 * window: they record target, modality and argument, and the tests read those records in the order
 * of the calls. Rights strings, login flags, the current invoice kind and the opener registry are
 * process-wide, so they are put back before each test function and each data row. A test that
 * expects a window must install its opener first, because the registry starts empty; one test uses
 * that emptiness on purpose.
 */
#include "shell/MenuTable.h"
#include "support/ScriptedMessages.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <QApplication>
#include <QMap>
#include <QTest>
#include <QWidget>

// The menu table, the rights test every road shares, and the shortcut
// catalogue derived from the table.
class TestMenu : public QObject
{
    Q_OBJECT

    struct Opened
    {
        // Filled in by the recorder itself, since an opener is called with a parent, a mode and an
        // argument but not with the name it was registered under.
        QString target;
        bool modal;
        int arg;
    };
    // Grows in call order and is emptied only by init, so index 0 is the first window opened in
    // the running test.
    QList<Opened> m_opened;

    // Registers a recorder without an availability check, and the window then counts as present.
    // The lambda keeps the raw pointer, so the argument must outlive the registration, as a string
    // literal does.
    void fake(const char *target)
    {
        SetOpener(QLatin1String(target), [this, target](QWidget *, bool modal, int arg) {
            m_opened << Opened{QLatin1String(target), modal, arg};
        });
    }

    // Positions count from 1 and string indexes from 0: denying(11) changes index 10 and leaves
    // the others allowed. The position must lie within the full string.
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
        // On a server the workstations item depends on its right alone, so tests about rights need
        // not think of the machine.
        IsServerMachine = true;
        // A kind other than 0 stands for an invoice that is open and would hold back the guarded
        // entries.
        CurFaktorKind = 0;
        ClearOpeners();
        m_opened.clear();
    }

    // Every family's positions run 1..N without a gap, in menu order,
    // separators included, so the stored strings keep their meaning.
    void familyPositionsAreConsecutive_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("count");
        // The count is also the family's highest position. The inventory family's 28, for example,
        // is the production edit item checked further down. An item added to a family has to be
        // counted here too.
        QTest::newRow("EN_S") << int(RightsAdmin) << 9;
        QTest::newRow("EN_H") << int(RightsLedger) << 24;
        QTest::newRow("EN_K") << int(RightsTreasury) << 23;
        QTest::newRow("EN_A") << int(RightsInventory) << 28;
        QTest::newRow("EN_D") << int(RightsServices) << 4;
        QTest::newRow("EN_R") << int(RightsLedgerReports) << 10;
        QTest::newRow("EN_B") << int(RightsStockReports) << 9;
        QTest::newRow("EN_G") << int(RightsCashReports) << 6;
    }
    void familyPositionsAreConsecutive()
    {
        QFETCH(int, family);
        QFETCH(int, count);
        const QList<const MenuEntry *> entries = FamilyEntries(family);
        // The size is compared first, because the loop below would pass over an empty or shortened
        // list without complaint.
        QCOMPARE(entries.size(), count);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(entries[i]->position(), i + 1);
    }

    // Spot checks of the positions users' stored strings rely on.
    void positionsOfControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("separator");
        // A control name covers several entries, so the index is needed to pick one. Separators
        // use up a position as items do: index 8 of MNU_H_ENorek is a separator and still takes
        // ledger position 22.
        QTest::newRow("purchase invoice") << "MNU_A_Faktor" << 0 << int(RightsInventory) << 11 << false;
        QTest::newRow("production edit") << "MNU_A_Havale" << 4 << int(RightsInventory) << 28 << false;
        QTest::newRow("tools gap 8") << "MNU_H_ENorek" << 8 << int(RightsLedger) << 22 << true;
        QTest::newRow("closing vouchers") << "MNU_H_ENorek" << 11 << int(RightsLedger) << 24 << false;
        QTest::newRow("vouchers list") << "MNU_H_SNorek" << 2 << int(RightsLedger) << 14 << false;
        QTest::newRow("cash receipts edit") << "MNU_K_Naghd" << 4 << int(RightsTreasury) << 23 << false;
        QTest::newRow("services edit") << "MNU_D_Khadamat" << 3 << int(RightsServices) << 4 << false;
        QTest::newRow("four-column balance") << "MNU_R_GTaraz" << 2 << int(RightsLedgerReports) << 10 << false;
        QTest::newRow("invoice report") << "MNU_B_Report" << 8 << int(RightsStockReports) << 9 << false;
        QTest::newRow("bank book") << "MNU_G_Report" << 5 << int(RightsCashReports) << 6 << false;
        // The administration constants are themselves positions counted from 1, so code that tests
        // a right by constant and the menu that tests it by position must agree on the number.
        QTest::newRow("console") << "MNU_Modir" << 5 << int(RightsAdmin) << int(RightConsole) << false;
        QTest::newRow("restore") << "MNU_Modir" << 1 << int(RightsAdmin) << int(RightRestore) << false;
        QTest::newRow("workstations") << "MNU_Modir" << 7 << int(RightsAdmin) << int(RightWorkstations) << false;
        // Family -1 with position 0 marks an entry that no rights string governs.
        QTest::newRow("exit: no family") << "MNU_Exit" << 1 << -1 << 0 << false;
    }
    void positionsOfControls()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, family);
        QFETCH(int, position);
        QFETCH(bool, separator);
        const MenuEntry *e = FindMenuEntry(control, index);
        // QVERIFY leaves the function when it fails, so a missing entry is reported here and not
        // dereferenced below.
        QVERIFY(e);
        QCOMPARE(e->family(), family);
        QCOMPARE(e->position(), position);
        QCOMPARE(e->isSeparator(), separator);
    }

    // FindMenuAction is given an action name alone, so two items sharing a name could not be told
    // apart by it. Entries of other kinds are passed over.
    void actionsAreUnique()
    {
        QSet<QString> actions;
        for (const MenuEntry &e : MenuTable()) {
            if (e.kind != MenuKind::Item)
                continue;
            QVERIFY2(!actions.contains(e.actionName()), qPrintable(e.actionName()));
            actions << e.actionName();
        }
    }

    // One denied position hides that item and no other; a short string or a
    // character other than 1..9 denies.
    void rightsDecideVisibility_data()
    {
        QTest::addColumn<QString>("inventoryRights");
        QTest::addColumn<bool>("purchaseShown");
        QTest::addColumn<bool>("purchaseEditShown");
        QTest::newRow("all") << FullRightsString() << true << true;
        QTest::newRow("11 denied") << denying(11) << false << true;
        QTest::newRow("12 denied") << denying(12) << true << false;
        // Ten characters end just before positions 11 and 12, so both items are past the end and
        // hidden.
        QTest::newRow("short") << QString(10, QLatin1Char('1')) << false << false;
        // Ten ones, a blank and a one: index 10 is the blank, which denies position 11, and index
        // 11 is the one that allows position 12.
        QTest::newRow("blank at 11") << QString(10, QLatin1Char('1')) + QLatin1String(" 1") << false << true;
        QTest::newRow("9 allows") << QString(10, QLatin1Char('1')) + QLatin1String("91") << true << true;
    }
    void rightsDecideVisibility()
    {
        QFETCH(QString, inventoryRights);
        QFETCH(bool, purchaseShown);
        QFETCH(bool, purchaseEditShown);
        // The whole string is replaced, not one character of it, so its length is under test as
        // well.
        UserRights[RightsInventory] = inventoryRights;
        QCOMPARE(IsMenuEntryShown(*FindMenuEntry(QStringLiteral("MNU_A_Faktor"), 0)), purchaseShown);
        QCOMPARE(IsMenuEntryShown(*FindMenuEntry(QStringLiteral("MNU_A_Faktor"), 1)), purchaseEditShown);
        // Other families are not touched by this string.
        QVERIFY(IsMenuEntryShown(*FindMenuEntry(QStringLiteral("MNU_H_TNorek"), 0)));
        // Having no family, the exit entry stays shown whatever a rights string holds.
        QVERIFY(IsMenuEntryShown(*FindMenuEntry(QStringLiteral("MNU_Exit"), 1)));
    }

    // Two conditions must hold together: the machine is the server or the login is the master, and
    // the right is given. The first row fails on the machine, the last one on the right.
    void workstationsItemOnlyOnServerOrMaster_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("rightGiven");
        QTest::addColumn<bool>("shown");
        QTest::newRow("client") << false << false << true << false;
        QTest::newRow("server") << true << false << true << true;
        QTest::newRow("master on a client") << false << true << true << true;
        QTest::newRow("server, right denied") << true << false << false << false;
    }
    void workstationsItemOnlyOnServerOrMaster()
    {
        QFETCH(bool, server);
        QFETCH(bool, master);
        QFETCH(bool, rightGiven);
        QFETCH(bool, shown);
        IsServerMachine = server;
        MasterLogin = master;
        if (!rightGiven)
            UserRights[RightsAdmin] = denying(RightWorkstations);
        QCOMPARE(IsMenuEntryShown(*FindMenuAction(QLatin1String(WorkstationsAction))), shown);
    }

    // Each row is read in both directions, from name to title and back, which works only while a
    // title belongs to one name.
    void catalogueLookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("console") << "frmSQL" << QString::fromUtf16(ShellText::S_Sql);
        QTest::newRow("bank book") << "Gfrm_K_Daftar" << QString::fromUtf16(ShellText::G_Daftar);
        QTest::newRow("own title") << "frm_A_SelKala" << QString::fromUtf16(ShellText::C_SelKala);
        QTest::newRow("production") << "frm_A_Havaleh_M" << QString::fromUtf16(ShellText::C_Tolid);
    }
    void catalogueLookups()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(Form_Title(name), title);
        QCOMPARE(Form_Name(title), name);
    }

    // Names are matched with their case: "frmsql" finds nothing although "frmSQL" is in the
    // catalogue. Empty input gives an empty result too, even though the catalogue holds slots
    // whose name is empty.
    void catalogueOutsideNamesGiveNothing()
    {
        QCOMPARE(Form_Title(QStringLiteral("frmsql")), QString());
        QCOMPARE(Form_Title(QString()), QString());
        QCOMPARE(Form_Name(QStringLiteral("nothing")), QString());
        QCOMPARE(Form_Name(QString()), QString());
        // The pro-forma invoice has a menu item but no catalogue entry.
        QCOMPARE(Form_Title(QStringLiteral("Md_Faktor_P")), QString());
    }

    // An entry's id is its index, so the catalogue has gaps. Filled slots are counted by their
    // name, and each needs a menu entry behind it.
    void catalogueHasItsSeventyEntries()
    {
        int filled = 0;
        QSet<QString> titles;
        for (int i = 0; i < ShortcutCatalogueSize; ++i) {
            const ShortcutEntry &e = ShortcutAt(i);
            if (e.name.isEmpty()) {
                // A slot without a name must have no title either, or a search by title could end
                // on a nameless slot.
                QVERIFY(e.title.isEmpty());
                continue;
            }
            ++filled;
            QVERIFY(e.menu);
            titles << e.title;
        }
        QCOMPARE(filled, 70);
        // As many distinct titles as filled slots means that no two entries share one, which the
        // lookup from title to name depends on.
        QCOMPARE(titles.size(), 70);
        // These ids must stay empty: moving an entry into one of them fails here even if the total
        // is still 70.
        for (int id : {0, 19, 22, 29, 33, 39, 55, 59, 67, 69, 87, 89, 94, 99, 104, 105})
            QVERIFY2(ShortcutAt(id).name.isEmpty(), qPrintable(QString::number(id)));
    }

    void shortcutWithUnknownNameDoesNothing()
    {
        ScriptedMessages messages;
        // With a working opener in place, an empty record shows that the names were turned away,
        // not that a window was lacking. An unknown name is also silent, unlike a known one
        // without an opener.
        fake("frmSQL");
        Open_Form_SC(QString());
        Open_Form_SC(QStringLiteral("frmNothing"));
        QCOMPARE(messages.count(), 0);
        QVERIFY(m_opened.isEmpty());
    }

    // The mode of the window travels as the opener's argument: the cash
    // document kind, 0 for a new voucher.
    void shortcutGivesTheModeItsMenuItemGives()
    {
        // The opener is registered under the window's name, while entries go by their action name.
        // Md_Variz_Edit and Md_PE_Naghd both end in this one window and differ only in the
        // argument, 200 and 100.
        fake("frmK_Variz_Edit");
        Open_Form_SC(QStringLiteral("Md_Variz_Edit"));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened[0].modal);
        QCOMPARE(m_opened[0].arg, 200);
        QVERIFY(RunMenuEntry(*FindMenuAction(QStringLiteral("Md_PE_Naghd")), ShellRoad::Menu, nullptr));
        QCOMPARE(m_opened[1].arg, 100);
        fake("frmH_Sanad");
        Open_Form_SC(QStringLiteral("frmH_Sanad"));
        QCOMPARE(m_opened[2].target, QStringLiteral("frmH_Sanad"));
        QCOMPARE(m_opened[2].arg, 0);
    }

    void documentRoadWaitsForTheOpenDocument()
    {
        // As the invoice window does: it keeps its kind while it is open.
        SetOpener(QStringLiteral("frm_A_Faktor"), [this](QWidget *, bool modal, int arg) {
            CurFaktorKind = arg;
            m_opened << Opened{QStringLiteral("frm_A_Faktor"), modal, arg};
        });
        // Any open kind will do here. The shortcut is dropped without touching it, so the open
        // document does not change its kind underneath the user.
        CurFaktorKind = 5;
        Open_Form_SC(QStringLiteral("Md_Faktor_K"));
        QCOMPARE(CurFaktorKind, 5);
        QVERIFY(m_opened.isEmpty());

        CurFaktorKind = 0;
        Open_Form_SC(QStringLiteral("Md_Faktor_K"));
        QCOMPARE(CurFaktorKind, 1);
        QCOMPARE(m_opened.size(), 1);

        // The services invoice is not guarded and sets no kind.
        fake("frm_KH_Khadamat");
        // Kind 4 would hold back a guarded entry; this one runs all the same and leaves the 4 in
        // place.
        CurFaktorKind = 4;
        QVERIFY(RunMenuEntry(*FindMenuEntry(QStringLiteral("MNU_D_Khadamat"), 2), ShellRoad::Menu, nullptr));
        QCOMPARE(CurFaktorKind, 4);
    }

    // A hidden menu item gives nothing through a shortcut either.
    void shortcutMakesTheMenuRightsTest()
    {
        fake("frmTUser");
        UserRights[RightsAdmin] = denying(RightUsers);
        Open_Form_SC(QStringLiteral("frmTUser"));
        QVERIFY(m_opened.isEmpty());
        // The menu road reports the refusal by returning false; the shortcut call above shows it
        // only by opening nothing.
        QVERIFY(!RunMenuEntry(*FindMenuAction(QStringLiteral("frmTUser")), ShellRoad::Menu, nullptr));
        QVERIFY(m_opened.isEmpty());

        // The same call with the same opener now succeeds, so the denied right was the only
        // obstacle.
        GrantAllRights();
        Open_Form_SC(QStringLiteral("frmTUser"));
        QCOMPARE(m_opened.size(), 1);
    }

    // The road decides the mode for these two windows: records 0 and 1 come from the menu and are
    // modeless, records 2 and 3 come from shortcuts and are modal.
    void periodWindowsModelessOnlyFromTheMenu()
    {
        fake("frmH_SelDore");
        fake("frmH_Setting");
        QVERIFY(RunMenuEntry(*FindMenuAction(QStringLiteral("frmH_SelDore")), ShellRoad::Menu, nullptr));
        QVERIFY(RunMenuEntry(*FindMenuAction(QStringLiteral("frmH_Setting")), ShellRoad::Menu, nullptr));
        Open_Form_SC(QStringLiteral("frmH_SelDore"));
        Open_Form_SC(QStringLiteral("frmH_Setting"));
        QCOMPARE(m_opened.size(), 4);
        QVERIFY(!m_opened[0].modal);
        QVERIFY(!m_opened[1].modal);
        QVERIFY(m_opened[2].modal);
        QVERIFY(m_opened[3].modal);
    }

    // A window that comes later says so, and leaves no mode behind.
    void missingWindowSaysNotReady()
    {
        ScriptedMessages messages;
        // No opener is registered at this point. The kind must still be 0 afterwards, because a
        // value left behind would make the guard hold back the next invoice.
        Open_Form_SC(QStringLiteral("Md_Faktor_K"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastPrompt(), QString::fromUtf16(ShellText::NotReadyYet));
        QCOMPARE(CurFaktorKind, 0);

        // An opener whose service is absent counts as missing.
        bool serviceThere = false;
        // The second function is asked when the entry is run, not when it is registered, so
        // changing the flag is enough to make the window available. It reads a local by reference,
        // so the entry may be run only inside this function.
        SetOpener(
            QStringLiteral("frmSQL"), [this](QWidget *, bool, int) { m_opened << Opened{}; },
            [&serviceThere] { return serviceThere; });
        Open_Form_SC(QStringLiteral("frmSQL"));
        QCOMPARE(messages.count(), 2);
        QVERIFY(m_opened.isEmpty());
        serviceThere = true;
        Open_Form_SC(QStringLiteral("frmSQL"));
        // The count stays at 2, one message for each failed try, because an opened window gives
        // none.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(m_opened.size(), 1);
    }

    // The entry has no opener, yet it does not give the message of a missing window: it just
    // returns false.
    void closeItemDoesNothing()
    {
        ScriptedMessages messages;
        QVERIFY(!RunMenuEntry(*FindMenuAction(QStringLiteral("MDI_Close")), ShellRoad::Menu, nullptr));
        QCOMPARE(messages.count(), 0);
    }
};

// QTEST_MAIN creates the application object the widgets need. The include after it brings in the
// meta-object code of a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
