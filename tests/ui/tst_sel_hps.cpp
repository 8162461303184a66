/*
 * Drives the selection list frmH_Sel_HPS over a test database: its order, name filter, code
 * search, choice and rights, and then the openers through which other windows show it. List and
 * caller talk through globals: SelType and SelParentId say what to list and must be set before the
 * form is built, and the choice comes back in SelId, SelCode and SelName. One database serves all
 * tests, and init() puts the same four projects back before each, so a test may add or delete
 * projects freely. Hooks such as Rights() and Inventory() are shared too and have to be emptied
 * after use.
 */
#include "support/PickerFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"
#include "ui/frmH_Sel_HPS.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using PickerFixture::exec;

class TstSelHps : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir home; // the error log of refused statements goes here
    qint64 accountLink = 0;

    // Clears the last choice first, so a SelCode that is still empty later proves that this list
    // chose nothing. The form is opened with show() and not run modally, which lets the test press
    // keys and read result() itself.
    std::unique_ptr<frmH_Sel_HPS> openList(int type, qint64 parent = 0)
    {
        SelType = type;
        SelParentId = parent;
        SelId = 0;
        SelCode.clear();
        SelName.clear();
        auto d = std::make_unique<frmH_Sel_HPS>();
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!QTest::qWaitForWindowActive(d.get()))
            qWarning("list not active");
        // Keys typed by the tests go to the grid, which passes them on to the code search or the
        // filter box.
        d->grid()->setFocus();
        return d;
    }
    // Column 1 of a row is its code and column 0 its id. The codes are given in the order the list
    // shows them, so a comparison checks the order along with the rows.
    static QStringList codes(const frmH_Sel_HPS &d)
    {
        QStringList out;
        for (int i = 0; i < d.rowCount(); ++i)
            out << d.row(i).value(1).toString();
        return out;
    }

private slots:
    // The log directory is set before the first statement runs, and the connection is handed over
    // only when the tables exist, since each list reads through it.
    void initTestCase()
    {
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        tdb = std::make_unique<TestDatabase>();
        QVERIFY(tdb->isOpen());
        Database &db = tdb->db();
        QVERIFY(PickerFixture::createTables(db));
        PickerData::setConnection(&db);
    }
    void init()
    {
        Database &db = tdb->db();
        QVERIFY(exec(db, QStringLiteral("DELETE FROM Doc_Use")));
        // A row with the id 0 is no real project: it is left in the table, and the list does not
        // show it, as emptyListAnswersZero() counts on.
        QVERIFY(exec(db, QStringLiteral("DELETE FROM H_Project WHERE ID_Pr <> 0")));
        // Stored names hold the Arabic Yeh and Kaf, or the Persian ones.
        const QStringList names = {QStringLiteral("پروژه كيان"), QStringLiteral("ساختمان مركزي"),
                                   QStringLiteral("پل کیان"), QStringLiteral("جاده 'شمال'")};
        // Stored in the order that sorting as text would give. The list must answer 1, 2, 12, 120,
        // so neither the order of storing nor a sort by text can pass for the order by number.
        const QList<int> projectCodes = {1, 12, 120, 2};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(exec(db, QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (?, ?)"),
                         {projectCodes[i], names[i]}));
        // Drops the hook that rightsGuardNewEditDelete() sets, whose lambda refers to locals of
        // that test.
        Rights() = {};
    }
    void cleanupTestCase()
    {
        // Before the database goes, so that PickerData is not left with a pointer to a destroyed
        // one.
        PickerData::setConnection(nullptr);
        tdb.reset();
    }

    void listsRowsInCodeOrder()
    {
        auto d = openList(SelProject);
        QCOMPARE(codes(*d), (QStringList{"1", "2", "12", "120"}));
        QCOMPARE(d->windowTitle(), QStringLiteral("پروژه ها"));
        QVERIFY(d->grid()->isColumnHidden(1));
    }

    // A name typed with either letter form finds names stored with either.
    void filtersByNameInBothLetterForms_data()
    {
        // Code 1 is stored with the Arabic Yeh and Kaf and code 120 with the Persian ones, so both
        // spellings of the same word must find both.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("Persian Yeh and Kaf") << QStringLiteral("کیان") << QStringList{"1", "120"};
        QTest::newRow("Arabic Yeh and Kaf") << QStringLiteral("كيان") << QStringList{"1", "120"};
        QTest::newRow("Persian Kaf only") << QStringLiteral("مرکز") << QStringList{"12"};
        QTest::newRow("a quote is a letter") << QStringLiteral("'شمال") << QStringList{"2"};
        // Taken as a wildcard of LIKE it would find all four projects; taken as a letter it finds
        // none, as no name holds it.
        QTest::newRow("a percent sign is a letter") << QStringLiteral("%") << QStringList{};
    }
    void filtersByNameInBothLetterForms()
    {
        QFETCH(QString, typed);
        auto d = openList(SelProject);
        d->filterBox()->setText(typed);
        // The list follows the text at once; no key is needed after setText.
        QTEST(codes(*d), "found");
        // The filter is used once: the next reload lists every row.
        QVERIFY(d->SMA());
        QCOMPARE(d->rowCount(), 4);
    }

    // The same rows on both engines: Latin letters in either case, digits in
    // any of the three forms, Alef Maksura as Yeh, the non-joiner ignored.
    void filterFoldsAlikeOnBothEngines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("small letters") << QStringLiteral("tehran office") << QStringList{"301"};
        QTest::newRow("capitals") << QStringLiteral("TEHRAN") << QStringList{"301"};
        QTest::newRow("mixed") << QStringLiteral("OfFiCe") << QStringList{"301"};
        // Finds the name that holds ۱۲ and not the project with the code 12: the filter box looks
        // at names only.
        QTest::newRow("Latin digits") << QStringLiteral("12") << QStringList{"302"};
        QTest::newRow("Persian digits") << QStringLiteral("۱۲") << QStringList{"302"};
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٣٤") << QStringList{"303"};
        QTest::newRow("Latin digits of Arabic-Indic ones") << QStringLiteral("34") << QStringList{"303"};
        QTest::newRow("Yeh for Alef Maksura") << QStringLiteral("مصطفي") << QStringList{"304"};
        QTest::newRow("Persian Yeh for Alef Maksura") << QStringLiteral("مصطفی") << QStringList{"304"};
        QTest::newRow("without the non-joiner") << QStringLiteral("نيمروز") << QStringList{"305"};
        QTest::newRow("with the non-joiner") << QStringLiteral("نیم\u200cروز") << QStringList{"305"};
        // Only the letters A to Z are matched in either case. É and é stay different, so the small
        // one finds nothing and the next row, typed as stored, finds 306.
        QTest::newRow("other capitals stay apart") << QStringLiteral("émile") << QStringList{};
        QTest::newRow("other letters as typed") << QStringLiteral("Émile") << QStringList{"306"};
    }
    void filterFoldsAlikeOnBothEngines()
    {
        QFETCH(QString, typed);
        Database &db = tdb->db();
        const QStringList names = {QStringLiteral("Tehran OFFICE"), QStringLiteral("انبار ۱۲"),
                                   QStringLiteral("انبار ٣٤"),      QStringLiteral("مصطفى"),
                                   QStringLiteral("نیم\u200cروز"),  QStringLiteral("Émile")};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(exec(db, QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (?, ?)"),
                         {301 + i, names[i]}));
        auto d = openList(SelProject);
        d->filterBox()->setText(typed);
        QTEST(codes(*d), "found");
    }

    // A character that is no digit goes from the grid into the filter box, while digits look for a
    // code instead, as in typedCodeFindsItsRow().
    void lettersTypedInTheGridFilter()
    {
        auto d = openList(SelProject);
        QTest::keyClicks(d->grid(), QStringLiteral("'"));
        QCOMPARE(d->filterBox()->text(), QStringLiteral("'"));
        QCOMPARE(codes(*d), (QStringList{"2"}));
    }

    // Digits add up to one code. In the order 1, 2, 12, 120 the keys "12" reach row 2, a further 0
    // makes 120 and reaches row 3, and a 9 makes 1209, which no project has.
    void typedCodeFindsItsRow()
    {
        auto d = openList(SelProject);
        QTest::keyClicks(d->grid(), QStringLiteral("12"));
        QCOMPARE(d->grid()->currentIndex().row(), 2);
        QCOMPARE(d->currentId(), d->row(2).value(0).toLongLong());
        QTest::keyClick(d->grid(), '0');
        QCOMPARE(d->grid()->currentIndex().row(), 3);
        // A code that matches nothing leaves the row where it is.
        QTest::keyClick(d->grid(), '9');
        QCOMPARE(d->grid()->currentIndex().row(), 3);
    }

    // Enter closes the list as accepted and leaves id, code and name of the current row in the
    // globals, where the callers pick them up.
    void enterSelectsTheCurrentRow()
    {
        auto d = openList(SelProject);
        QTest::keyClicks(d->grid(), QStringLiteral("12"));
        QTest::keyClick(d->grid(), Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(SelCode, QStringLiteral("12"));
        QCOMPARE(SelName, QStringLiteral("ساختمان مركزي"));
        QCOMPARE(SelId, d->row(2).value(0).toLongLong());
    }

    // With the select button hidden the list is only for looking: Enter must neither close it nor
    // write a choice, so SelCode is still as openList() cleared it.
    void hiddenSelectDoesNothing()
    {
        auto d = openList(SelProject);
        d->setSelectVisible(false);
        QTest::keyClick(d->grid(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(SelCode, QString());
    }

    void emptyListAnswersZero()
    {
        QVERIFY(exec(tdb->db(), QStringLiteral("DELETE FROM H_Project WHERE ID_Pr <> 0")));
        auto d = openList(SelProject);
        QCOMPARE(d->rowCount(), 0);
        QTest::keyClick(d->grid(), Qt::Key_Return); // Enter on an empty list goes to New
        QVERIFY(d->findChild<QWidget *>(QStringLiteral("cmdNew"))->hasFocus());
        // Ctrl+Enter still selects, with no row to take. The code becomes "0" and not empty, which
        // tells this from a list that was left without an answer.
        QTest::keyClick(d.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(SelId, 0);
        QCOMPARE(SelCode, QStringLiteral("0"));
        ScriptedMessages messages;
        // With no current row there is nothing to delete, so the person is neither asked nor
        // warned.
        d->cmdDelete_Click();
        QCOMPARE(messages.count(), 0);
    }

    void rightsGuardNewEditDelete()
    {
        QList<SelAction> asked;
        Rights().SelectionAllowed = [&](int type, SelAction action) {
            // Noted before the answer is given, so the test can see that each button asked once
            // and for its own action.
            asked << action;
            return type != SelProject;
        };
        // If the right were not checked, this Yes would confirm the deletion and the row count at
        // the end would drop to 3.
        ScriptedMessages messages({AnswerYes});
        auto d = openList(SelProject);
        d->cmdDelete_Click();
        d->cmdNew_Click();
        d->cmdEdit_Click();
        QCOMPARE(asked, (QList<SelAction>{SelAction::Delete, SelAction::New, SelAction::Edit}));
        // One refusal for each of the three buttons, and no other question among them.
        QCOMPARE(messages.count(), 3);
        QCOMPARE(messages.lastPrompt(), ZText::NoRight);
        QCOMPARE(d->rowCount(), 4);
    }

    // The openers the shell installs answer as their pickers expect.
    void openersAnswerAsThePickersExpect()
    {
        Database &db = tdb->db();
        QVERIFY(exec(db, QStringLiteral("DELETE FROM A_Hazine")));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO A_Hazine (Code_HF, Name_HF) VALUES (0, 'x'), (7, ?)"),
                     {QStringLiteral("حمل")}));
        // The key of the link between heading and account 11, compared later with the id the
        // picker gives back.
        const qint64 link = PickerFixture::addHeading(db, QStringLiteral("401"), QStringLiteral("تهران"), 11);
        VouchersService v;
        FillSelectionOpeners(v);

        // Projects answer the chosen code.
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) {
            QTest::keyClicks(d->grid(), QStringLiteral("12"));
            d->cmdSelect_Click();
        });
        QCOMPARE(v.PickProject(nullptr, true), QStringLiteral("12"));
        // After this pick the context is back to none, unlike the picks of headings further down.
        QCOMPARE(SelType, int(SelNone));

        // Cost kinds answer the key as text, "0" when nothing was chosen.
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) { d->cmdSelect_Click(); });
        // The list opens on its first row, so selecting at once gives 7; the row with the code 0
        // is not offered.
        QCOMPARE(v.PickAHazine(nullptr, true), QStringLiteral("7"));
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) { d->cmdExit_Click(); });
        // Leaving the list and selecting in an empty one give the same "0", so a caller needs one
        // check for both.
        QCOMPARE(v.PickAHazine(nullptr, true), QStringLiteral("0"));
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) { d->cmdSelect_Click(); }); // an empty list
        QCOMPARE(v.PickKhSharh(nullptr, true), QStringLiteral("0"));

        // A heading of the account: code, name and link id; the list keeps
        // the one-account context afterwards.
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) {
            // Only the heading linked to account 11 is listed.
            QCOMPARE(d->rowCount(), 1);
            d->cmdSelect_Click();
        });
        const SarfaslPick pick = v.PickSarfaslForAccount(nullptr, 11);
        QCOMPARE(pick.code, QStringLiteral("401"));
        QCOMPARE(pick.name, QStringLiteral("تهران"));
        QCOMPARE(pick.id, link);
        QCOMPARE(SelType, int(SelSarfaslOfAccount));
        QCOMPARE(SelParentId, qint64(11));

        // Closed without a choice: no code and no name.
        Drive::whenShown<frmH_Sel_HPS>([](frmH_Sel_HPS *d) { d->cmdExit_Click(); });
        const SarfaslPick none = v.PickSarfasl(nullptr);
        QCOMPARE(none.code, QString());
        QCOMPARE(none.name, QString());
        // The pick without an account must leave behind the context of the one before it: still
        // the headings of account 11.
        QCOMPARE(SelType, int(SelSarfaslOfAccount));
        QCOMPARE(SelParentId, qint64(11));
    }

    void personListAsksTheInventoryWindow()
    {
        Database &db = tdb->db();
        QVERIFY(
            exec(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (5, ?)"), {QStringLiteral("علي")}));
        // -1 can be no id the window is opened with, so it tells "never called" from the 0 that
        // New passes.
        qint64 opened = -1;
        Inventory().OpenPersonWindow = [&](QWidget *, qint64 id) {
            opened = id;
            return true;
        };
        auto d = openList(SelPerson);
        QCOMPARE(d->windowTitle(), QStringLiteral("حساب اشخاص"));
        d->cmdEdit_Click();
        // Edit hands over the id of the current row, New a 0 for a person who has no record yet.
        QCOMPARE(opened, d->row(0).value(0).toLongLong());
        d->cmdNew_Click();
        QCOMPARE(opened, 0);
        // The hook refers to the local `opened`, so it is removed before that goes out of scope.
        Inventory() = {};
    }
};

QTEST_MAIN(TstSelHps)
#include "tst_sel_hps.moc"
