// The account tree's edits of one field, on the small book of LedgerBook.h
// (levels 1, 2, 2): an account's name and segment, a heading's name and
// code. A refused edit leaves every row as it was; a saved one changes
// that field of that row only.
#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Sarfasl.h"
#include "support/LedgerBook.h"
#include "support/SchemaFixture.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Drives the single-field edit functions for accounts and headings against a real period database.
// A test names an account by its code, which the book turns into the row id the engine wants, and
// compares the returned enum as an int. The edit tests take a picture of the table as text rows,
// make one call, then look at the result, the stored cell and the number of rows that differ. The
// book has to be filled from the open database before ids are looked up, and an injected fault has
// to be lifted before later tests write.
class tst_AccountTreeEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    // Ids of the rows that fill() wrote, looked up by account code or by name. They hold for the
    // database of the current test and mean nothing in the next one.
    LedgerBook m_book;
    // Segment lengths by level, so a complete code has 1 + 2 + 2 = 5 digits and 10102 splits into
    // 1, 01 and 02. The engine takes these rules as an argument, so they have to agree with the
    // levels that the book stores.
    const AccountCodeRules m_rules{QList<int>{1, 2, 2}};

    Database &db() { return m_t->db(); }
    QStringList chart() { return TableRows(db(), QStringLiteral("Norek"), QStringLiteral("ID_H")); }
    QStringList headings() { return TableRows(db(), QStringLiteral("H_Sarfasl"), QStringLiteral("ID_SF")); }
    // Binds the id to the one placeholder and gives the first column as text, so that number and
    // text columns compare alike.
    QString cell(const QString &sql, qint64 id) { return Sql::first(db(), sql, {id}).value(0).toString(); }
    // The rows of `before` and `after` that differ, as "before => after".
    static QStringList changes(const QStringList &before, const QStringList &after)
    {
        // Rows are paired by position, which works because both pictures are in key order. A row
        // inserted in the middle would make the rows after it count as changed too.
        QStringList out;
        // Running to the longer list makes added and removed rows count: value() gives an empty
        // string past the end of a list.
        for (int i = 0; i < qMax(before.size(), after.size()); ++i) {
            if (before.value(i) != after.value(i))
                out << before.value(i) + QStringLiteral(" => ") + after.value(i);
        }
        return out;
    }

private slots:
    // QtTest calls this before each data row as well as before plain tests, so no row sees what an
    // earlier one stored.
    void init()
    {
        // The test object lives through the whole run, so the member still holds the ids of the
        // previous database here.
        m_book = LedgerBook();
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(BuildSchema(db(), SchemaKind::Period));
        QVERIFY(m_book.fill(db()));
    }

    void cleanup()
    {
        // A failing QCOMPARE returns from the test before the test's own reset is reached, and a
        // fault left in place would refuse the writes of later tests.
        Sql::SetFaultInjector({});
        m_t.reset();
    }

    // The code column is the account's full code, the segment column just the digits of its own
    // level: 10102 with segment 07 becomes 10107, and the parent part 101 stays.
    void recodeAccount_data()
    {
        QTest::addColumn<QString>("code"); // "" for an id no account has
        QTest::addColumn<QString>("segment");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("newCode");
        const int saved = int(AccountChangeResult::Saved);
        QTest::newRow("last level") << "10102" << "07" << saved << "10107";
        QTest::newRow("level 2 without sub-accounts") << "102" << "05" << saved << "105";
        QTest::newRow("level 1 without sub-accounts") << "3" << "4" << saved << "4";
        // The duplicate check must not take the account for its own rival, so storing the present
        // segment counts as saved.
        QTest::newRow("the same segment") << "10102" << "02" << saved << "10102";
        // Its sub-accounts' codes begin with its own.
        QTest::newRow("with sub-accounts") << "101" << "05" << int(AccountChangeResult::HasChildren) << "";
        // Parent 101 with segment 01 gives 10101, an account that the book already has.
        QTest::newRow("taken by a sibling") << "10102" << "01" << int(AccountChangeResult::DuplicateCode) << "";
        QTest::newRow("too short for the level") << "10102" << "7" << int(AccountChangeResult::Invalid) << "";
        QTest::newRow("too long for the level") << "10102" << "007" << int(AccountChangeResult::Invalid) << "";
        QTest::newRow("not digits") << "10102" << "0a" << int(AccountChangeResult::Invalid) << "";
        QTest::newRow("no such account") << "" << "07" << int(AccountChangeResult::NotFound) << "";
    }

    void recodeAccount()
    {
        QFETCH(QString, code);
        QFETCH(QString, segment);
        QFETCH(int, result);
        QFETCH(QString, newCode);
        const qint64 id = code.isEmpty() ? 999999 : m_book.account.value(code);
        const QStringList before = chart();
        QCOMPARE(int(RecodeAccount(db(), m_rules, id, segment)), result);
        if (result != int(AccountChangeResult::Saved)) {
            QCOMPARE(chart(), before);
            return;
        }
        // A code is kept in two columns, in full in Code_H and as the account's own segment in
        // Code_HT. Both have to change together.
        QCOMPARE(cell(QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), id), newCode);
        QCOMPARE(cell(QStringLiteral("SELECT Code_HT FROM Norek WHERE ID_H = ?"), id), segment);
        // Nothing else of the chart moves.
        QVERIFY(changes(before, chart()).size() <= 1);
    }

    // A failed write leaves the row as it was and says so.
    void recodeAccountFailureChangesNothing()
    {
        const QStringList before = chart();
        // The injector returns false for a statement that is to fail. The engine's reads and
        // checks still succeed, so the result comes from the write itself and not from an earlier
        // refusal.
        Sql::SetFaultInjector([](const QString &sql) { return !sql.startsWith(QLatin1String("UPDATE Norek")); });
        QCOMPARE(RecodeAccount(db(), m_rules, m_book.account.value(QStringLiteral("10102")), QStringLiteral("07")),
                 AccountChangeResult::Failed);
        Sql::SetFaultInjector({});
        QCOMPARE(chart(), before);
    }

    // The stored column is the name expected in the row afterwards: the trimmed new one after a
    // save, the old one after a refusal. It is not looked at when the account does not exist.
    void renameAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");
        // The spaces around the name go, the one between its two words stays.
        QTest::newRow("new name, trimmed") << "  صندوق مركزي " << true << int(AccountChangeResult::Saved)
                                           << "صندوق مركزي";
        QTest::newRow("blank") << "   " << true << int(AccountChangeResult::Invalid) << "صندوق";
        QTest::newRow("no such account") << "صندوق" << false << int(AccountChangeResult::NotFound) << "";
    }

    void renameAccount()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(int, result);
        QFETCH(QString, stored);
        const qint64 id = exists ? m_book.account.value(QStringLiteral("10101")) : 999999;
        const QStringList before = chart();
        QCOMPARE(int(RenameAccount(db(), id, name)), result);
        // Without an account there is no cell to read, so the whole table is compared instead.
        if (!exists)
            QCOMPARE(chart(), before);
        else
            QCOMPARE(cell(QStringLiteral("SELECT Name_H FROM Norek WHERE ID_H = ?"), id), stored);
        // A refused name changes no row and a saved one changes one, so the bound fits both cases.
        QVERIFY(changes(before, chart()).size() <= 1);
    }

    // A heading's name or code, each alone.
    void editHeading_data()
    {
        QTest::addColumn<bool>("code"); // false: the name
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");
        QTest::newRow("new code, trimmed") << true << " 13 " << true << int(SarfaslSaveResult::Saved) << "13";
        // Code 12 belongs to the heading sf12, while the edited heading is sf11, whose own code 11
        // has to survive.
        QTest::newRow("code taken by another heading")
            << true << "12" << true << int(SarfaslSaveResult::DuplicateCode) << "11";
        QTest::newRow("code not digits") << true << "1a" << true << int(SarfaslSaveResult::Invalid) << "11";
        QTest::newRow("blank code") << true << " " << true << int(SarfaslSaveResult::Invalid) << "11";
        QTest::newRow("code of no heading") << true << "13" << false << int(SarfaslSaveResult::NotFound) << "";
        QTest::newRow("new name, trimmed") << false << " اصفهان " << true << int(SarfaslSaveResult::Saved)
                                           << "اصفهان";
        QTest::newRow("blank name") << false << "" << true << int(SarfaslSaveResult::Invalid) << "تهران";
        QTest::newRow("name of no heading") << false << "اصفهان" << false << int(SarfaslSaveResult::NotFound) << "";
    }

    void editHeading()
    {
        QFETCH(bool, code);
        QFETCH(QString, text);
        QFETCH(bool, exists);
        QFETCH(int, result);
        QFETCH(QString, stored);
        const qint64 id = exists ? m_book.sf11 : 999999;
        const QStringList before = headings();
        // Both functions take the same arguments and answer with the same kind of result, so one
        // body can test either field.
        QCOMPARE(int(code ? RecodeSarfasl(db(), id, text) : RenameSarfasl(db(), id, text)), result);
        if (exists)
            QCOMPARE(cell(code ? QStringLiteral("SELECT Code_SF FROM H_Sarfasl WHERE ID_SF = ?")
                               : QStringLiteral("SELECT Name_SF FROM H_Sarfasl WHERE ID_SF = ?"),
                          id),
                     stored);
        // The count can be exact here because each saved row of the data brings a new value.
        // Recoding an account to its present segment is also a save, yet changes nothing.
        QCOMPARE(changes(before, headings()).size(), result == int(SarfaslSaveResult::Saved) ? 1 : 0);
    }

    void headingOfLink()
    {
        SarfaslInput heading;
        DbResult r = ReadSarfaslOfLink(db(), m_book.link12A, &heading);
        QVERIFY(r.ok && r.found);
        QCOMPARE(heading.id, m_book.sf12);
        QCOMPARE(heading.code, QStringLiteral("12"));
        QCOMPARE(heading.name, QStringLiteral("شيراز"));
        // A link that does not exist is no database error: ok stays true and found turns false, so
        // a caller has to look at both.
        r = ReadSarfaslOfLink(db(), 999999, &heading);
        QVERIFY(r.ok && !r.found);
    }
};

// Gives the tests a QCoreApplication without needing a display. Qt loads its SQL drivers as
// plugins and needs an application object for that.
QTEST_GUILESS_MAIN(tst_AccountTreeEdits)
#include "tst_account_tree_edits.moc"
