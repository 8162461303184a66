/*
 * Tests the editor that adds or changes one row of a picker list and the list dialog that deletes
 * from it. Both take what to work on from the shared SelType, SelId and SelParentId, so a test
 * sets these before it builds a dialog. The editor answers through SelId as well: -1 after a save,
 * while a refusal or an exit leaves it as it was. Each test gets a new database, and the results
 * are read back from it with SQL.
 */
#include "core/CoreTexts.h"
#include "ledger/accounts/AccountsModule.h"
#include "support/PickerFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"
#include "ui/frmH_Sel_HPS.h"
#include "ui/frmH_Sel_New.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using PickerFixture::exec;
using PickerFixture::value;

class TstSelNew : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir home; // the error log of refused statements goes here

    // Row 0 asks for a new row, another id for editing that one. The parent is the account whose
    // links are meant, and 0 where there is none.
    static void context(int type, qint64 row, qint64 parent = 0)
    {
        SelType = type;
        SelId = row;
        SelParentId = parent;
    }
    int count(const QString &sql, const QVariantList &values = {}) { return value(tdb->db(), sql, values).toInt(); }
    static std::unique_ptr<frmH_Sel_HPS> openList(int type, qint64 parent = 0)
    {
        // Comes before the dialog is built, which keeps the values it finds then.
        context(type, 0, parent);
        auto d = std::make_unique<frmH_Sel_HPS>();
        d->show();
        return d;
    }
    // Compares the whole code, so 2 does not pick 12. Without a match the selection stays as it
    // was; with several the last one wins.
    static void select(frmH_Sel_HPS &d, const QString &code)
    {
        for (int i = 0; i < d.rowCount(); ++i) {
            if (d.row(i).value(1).toString() == code)
                d.grid()->setCurrentIndex(d.grid()->model()->index(i, 2));
        }
    }

private slots:
    void initTestCase()
    {
        // Set before the module is installed and before a statement can be refused, so that the
        // log lands in the temporary folder.
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        // The row editor saves through the accounts module.
        InstallAccountsModule();
    }
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        QVERIFY(tdb->isOpen());
        QVERIFY(PickerFixture::createTables(tdb->db()));
        PickerData::setConnection(&tdb->db());
    }
    void cleanup()
    {
        // The pickers were given a pointer to this database, so it is taken back before the
        // database is destroyed.
        PickerData::setConnection(nullptr);
        tdb.reset();
    }

    // With no project of its own yet, the list starts at code 100, and once 100 is stored the next
    // proposal is 101. The name is trimmed on saving, while the description keeps its spaces.
    void newRowGetsTheNextCodeAndIsSaved()
    {
        context(SelProject, 0);
        frmH_Sel_New first;
        QCOMPARE(first.windowTitle(), QStringLiteral("تعريف پروژه"));
        QCOMPARE(first.box(0)->text(), QStringLiteral("100"));
        first.box(1)->setText(QStringLiteral("  پروژه اول "));
        first.box(2)->setText(QStringLiteral(" توضيح "));
        first.cmdSave_Click();
        QCOMPARE(SelId, -1);
        QCOMPARE(value(tdb->db(), QStringLiteral("SELECT Name_Pr FROM H_Project WHERE Code_Pr = 100")).toString(),
                 QStringLiteral("پروژه اول"));
        QCOMPARE(value(tdb->db(), QStringLiteral("SELECT Sharh_Pr FROM H_Project WHERE Code_Pr = 100")).toString(),
                 QStringLiteral(" توضيح "));
        // The save left SelId at -1, so the context for a new row has to be set again.
        context(SelProject, 0);
        frmH_Sel_New second;
        QCOMPARE(second.box(0)->text(), QStringLiteral("101"));
    }

    void emptyCodeOrNameIsRefused()
    {
        ScriptedMessages messages;
        context(SelHazine, 0);
        frmH_Sel_New editor;
        editor.cmdSave_Click();
        QCOMPARE(messages.lastPrompt(), CoreTexts::FillAllFields);
        QCOMPARE(SelId, 0);
        // The one row is the fixture's own; a refused save adds none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Hazine")), 1);
    }

    // A code pasted into the box is checked on save, on both engines alike.
    void pastedCodeIsChecked_data()
    {
        // Digits of three scripts are accepted and stored as plain numbers, ۲۰۶ as 206. The other
        // rows are refused, even 1e3 and -5, which a numeric conversion could take.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("digits") << QStringLiteral("205") << QStringLiteral("205");
        QTest::newRow("Persian digits") << QStringLiteral("۲۰۶") << QStringLiteral("206");
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٠٧") << QStringLiteral("207");
        QTest::newRow("a letter") << QStringLiteral("12a") << QString();
        QTest::newRow("an exponent") << QStringLiteral("1e3") << QString();
        QTest::newRow("a sign") << QStringLiteral("-5") << QString();
        QTest::newRow("a quote") << QStringLiteral("1'") << QString();
    }
    void pastedCodeIsChecked()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        context(SelProject, 0);
        frmH_Sel_New editor;
        editor.box(0)->setText(pasted); // as a paste leaves it, past the key filter
        editor.box(1)->setText(QStringLiteral("پروژه"));
        editor.cmdSave_Click();
        if (stored.isEmpty()) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.lastPrompt(), ZText::CodeDigitsOnly);
            QCOMPARE(SelId, 0);
            // The fixture's own row has ID_Pr 0 and is left out of the count.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE ID_Pr <> 0")), 0);
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(SelId, -1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE Code_Pr = ?"), {stored.toInt()}), 1);
        }
    }

    // Two workstations are proposed the same code: the second save finds it
    // taken, stores nothing and proposes the next free one.
    void proposedCodeIsCheckedAgainWhenSaving()
    {
        ScriptedMessages messages;
        context(SelProject, 0);
        frmH_Sel_New editor;
        QCOMPARE(editor.box(0)->text(), QStringLiteral("100"));
        QVERIFY(exec(tdb->db(), QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (100, 'other')")));
        editor.box(1)->setText(QStringLiteral("mine"));
        editor.cmdSave_Click();
        QCOMPARE(messages.lastPrompt(), CoreTexts::DuplicateCode);
        QCOMPARE(SelId, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE Code_Pr = 100")), 1);
        QCOMPARE(editor.box(0)->text(), QStringLiteral("101"));
        // The name typed before is still in its box, so saving again under the new code is all it
        // takes.
        editor.cmdSave_Click();
        QCOMPARE(SelId, -1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE Name_Pr = 'mine' AND Code_Pr = 101")), 1);
    }

    // Code 5 is already in the table, but in the row being edited. The check for duplicates must
    // not count that row, or it could not be saved under its own code.
    void editingKeepsItsOwnCode()
    {
        QVERIFY(exec(tdb->db(), QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (5, 'five')")));
        const qint64 id =
            value(tdb->db(), QStringLiteral("SELECT ID_Pr FROM H_Project WHERE Code_Pr = 5")).toLongLong();
        context(SelProject, id);
        frmH_Sel_New editor;
        QCOMPARE(editor.box(1)->text(), QStringLiteral("five"));
        editor.box(1)->setText(QStringLiteral("پنج"));
        editor.cmdSave_Click();
        QCOMPARE(SelId, -1);
        QCOMPARE(value(tdb->db(), QStringLiteral("SELECT Name_Pr FROM H_Project WHERE ID_Pr = ?"), {id}).toString(),
                 QStringLiteral("پنج"));
    }

    // In link mode the parent is the account, here 7. A code that no heading has yet creates the
    // heading and ties it to that account, so the view shows one row for the pair.
    void linkModeNewHeadingIsCreatedAndLinked()
    {
        context(SelSarfaslOfAccount, 0, 7);
        frmH_Sel_New editor;
        editor.box(0)->setText(QStringLiteral("401"));
        editor.box(1)->setText(QStringLiteral("اصفهان"));
        editor.cmdSave_Click();
        QCOMPARE(SelId, -1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_Norek WHERE Code_SF = '401' AND ID_H = 7")), 1);
    }

    // Heading 402 exists with a link to account 3. The code decides: the stored name replaces the
    // one typed over, no second heading is made, and the link to account 7 is added.
    void linkModeExistingHeadingAddsOnlyTheLink()
    {
        PickerFixture::addHeading(tdb->db(), QStringLiteral("402"), QStringLiteral("تبريز"), 3);
        context(SelSarfaslOfAccount, 0, 7);
        frmH_Sel_New editor;
        editor.box(0)->setText(QStringLiteral("402"));
        editor.box(1)->setText(QStringLiteral("typed over"));
        editor.cmdSave_Click();
        QCOMPARE(editor.box(1)->text(), QStringLiteral("تبريز"));
        QCOMPARE(SelId, -1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl WHERE Code_SF = '402'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_Norek WHERE Code_SF = '402' AND ID_H = 7")), 1);
        QCOMPARE(value(tdb->db(), QStringLiteral("SELECT Name_SF FROM H_Sarfasl WHERE Code_SF = '402'")).toString(),
                 QStringLiteral("تبريز"));
    }

    // The heading and its link are one transaction: a refused link stores neither.
    void failedLinkSavesNeither()
    {
        Database &db = tdb->db();
        // Doc_Use and the view go first, so that neither can stand in the way of replacing the
        // table.
        QVERIFY(exec(db, QStringLiteral("DROP TABLE Doc_Use")));
        QVERIFY(exec(db, QStringLiteral("DROP VIEW H_Sarfasl_Norek")));
        QVERIFY(exec(db, QStringLiteral("DROP TABLE H_Sarfasl_H")));
        // The new table refuses accounts from 1000 up, so the link to 5000 fails in the database,
        // while nothing here stops heading 403 itself.
        QVERIFY(exec(db, QStringLiteral("CREATE TABLE H_Sarfasl_H (ID_SFH %1, ID_SF BIGINT NOT NULL, "
                                        "ID_H BIGINT NOT NULL CHECK (ID_H < 1000))")
                             .arg(db.identityKey())));
        ScriptedMessages messages;
        context(SelSarfaslOfAccount, 0, 5000);
        frmH_Sel_New editor;
        editor.box(0)->setText(QStringLiteral("403"));
        editor.box(1)->setText(QStringLiteral("يزد"));
        editor.cmdSave_Click();
        QCOMPARE(SelId, 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl WHERE Code_SF = '403'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H")), 0);
    }

    void exitChangesNothing()
    {
        context(SelProject, 0);
        frmH_Sel_New editor;
        editor.box(1)->setText(QStringLiteral("x"));
        editor.cmdExit_Click();
        QCOMPARE(SelId, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project")), 1);
    }

    void emptyCodeInLinkModeOpensTheWholeList()
    {
        // Takes the place of the heading picker and answers at once with code 555, so no window
        // waits for input.
        Vouchers().PickSarfasl = [](QWidget *) { return SarfaslPick{QStringLiteral("555"), QStringLiteral("n"), 0}; };
        context(SelSarfaslOfAccount, 0, 7);
        frmH_Sel_New editor;
        editor.box(0)->clear();
        QTest::keyClick(editor.box(0), Qt::Key_Return);
        QCOMPARE(editor.box(0)->text(), QStringLiteral("555"));
        // The hooks are global, so they are emptied for the tests that follow.
        Vouchers() = {};
    }

    // The list dialog deletes through the accounts module too: asked first,
    // a project still referred to is refused by the database and stays.
    void listDeletesAFreeProjectOnly()
    {
        Database &db = tdb->db();
        QVERIFY(exec(db, QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (2, ?), (12, 'x')"),
                     {QStringLiteral("جاده 'شمال'")}));
        QVERIFY(exec(
            db, QStringLiteral("INSERT INTO Doc_Use (ID, ID_Pr) SELECT 1, ID_Pr FROM H_Project WHERE Code_Pr = 12")));
        // One answer per question: No keeps project 2, Yes deletes it, and the last Yes is for
        // project 12. Three questions and the refusal for 12 make the four messages counted below.
        ScriptedMessages messages({AnswerNo, AnswerYes, AnswerYes});
        auto d = openList(SelProject);
        select(*d, QStringLiteral("2"));
        d->cmdDelete_Click();
        QCOMPARE(messages.lastPrompt(), QStringLiteral("آيا مايل به حذف جاده 'شمال' هستيد؟"));
        QCOMPARE(messages.asked().last().title, QStringLiteral("حذف"));
        QCOMPARE(d->rowCount(), 2); // answered No
        // Declining leaves the row selected, so the same project is asked about again.
        d->cmdDelete_Click();
        QCOMPARE(d->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE Code_Pr = 2")), 0);

        select(*d, QStringLiteral("12"));
        d->cmdDelete_Click();
        QCOMPARE(messages.count(), 4);
        QCOMPARE(messages.lastPrompt(), CoreTexts::RowInUse);
        QCOMPARE(d->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Project WHERE Code_Pr = 12")), 1);
    }

    void listOfAnAccountDeletesOnlyTheLink()
    {
        Database &db = tdb->db();
        // The id returned is that of the link, not of the heading, and the list uses the same id
        // for its current row.
        const qint64 link = PickerFixture::addHeading(db, QStringLiteral("301"), QStringLiteral("كرج"), 9);
        PickerFixture::addHeading(db, QStringLiteral("302"), QStringLiteral("قم"), 8);
        ScriptedMessages messages({AnswerYes});
        auto d = openList(SelSarfaslOfAccount, 9);
        QCOMPARE(d->rowCount(), 1);
        QCOMPARE(d->currentId(), link);
        // A nested window changed the shared context: this list keeps its own.
        SelType = SelSarfaslAll;
        SelParentId = 8;
        d->cmdDelete_Click();
        QCOMPARE(d->rowCount(), 0);
        // After the deletion the shared type is the list's own again and not what the nested
        // window left.
        QCOMPARE(SelType, int(SelSarfaslOfAccount));
        // Heading 301 stays, and so does the link of account 8, which a list following the changed
        // SelParentId could have hit.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl WHERE Code_SF = '301'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_H = 8")), 1);
    }
};

QTEST_MAIN(TstSelNew)
#include "tst_sel_new.moc"
