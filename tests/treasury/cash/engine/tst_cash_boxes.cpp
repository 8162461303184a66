/*
 * Exercises the cash box engine against a TreasuryFixture database: reading a typed code as a
 * number, saving a box and deleting it. box() builds one acceptable input, and the refusal rows of
 * the save test each spoil one field of it, so a refusal can be traced to that field. Both engines
 * are installed once, before the tests run. The delete test puts the box to use in two ways, one
 * after the other, and ends the first use before it starts the second.
 */
#include "core/Sql.h"
#include "ledger/accounts/engine/Accounts.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/CashBoxes.h"
#include "treasury/cash/engine/CashEngine.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/KhazanehSanad.h"

#include <QtTest>

// Cash boxes: codes as numbers, the three required pairs, and deletes
// refused while a treasury line or a registered reference uses the box.
class tst_cash_boxes : public QObject
{
    Q_OBJECT

private:
    // Leaves id at its default, so saving the result adds a new box; the save test sets id later
    // to turn the same input into an edit.
    static CashBoxInput box(TreasuryFixture &f)
    {
        CashBoxInput b;
        b.code = QStringLiteral("2.5");
        b.title = QStringLiteral("صندوق دوم");
        b.cashier = QStringLiteral("احمدي");
        b.minimum = 3'000'000'000LL;
        b.maximum = 9'000'000'000LL;
        // The cash pair needs its sub-heading link: accounts[0] without f.heading is refused as
        // BadAccount. The other two accounts are accepted with link 0.
        b.pairs[BoxCash] = {f.accounts[0], f.heading};
        b.pairs[BoxDocuments] = {f.accounts[1], 0};
        b.pairs[BoxMemorandum] = {f.accounts[2], 0};
        return b;
    }

private slots:
    void initTestCase()
    {
        InstallChecksEngine();
        InstallCashEngine();
    }
    void codeValues_data();
    void codeValues();
    void saveAndRefusals_data();
    void saveAndRefusals();
    void deleteRefusedWhileUsed();
};

void tst_cash_boxes::codeValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("whole") << "12" << 12.0 << true;
    QTest::newRow("decimal") << "2.5" << 2.5 << true;
    // A lone point is accepted as zero while empty text is not. Both give 0.0, so callers must
    // look at the flag to tell them apart.
    QTest::newRow("a point alone") << "." << 0.0 << true;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("letters") << "1a" << 0.0 << false;
    QTest::newRow("two points") << "1.2.3" << 0.0 << false;
}

void tst_cash_boxes::codeValues()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected flag, so a call that never writes it fails the second
    // comparison.
    bool good = !ok;
    QCOMPARE(CashBoxCodeValue(typed, &good), value);
    QCOMPARE(good, ok);
}

// pair is the index SaveCashBox reports through its last argument: 0 for cash, 1 for documents, 2
// for memorandum, and -1 where the result concerns no pair.
void tst_cash_boxes::saveAndRefusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pair");
    using R = TreasurySaveResult;
    QTest::newRow("saved") << "" << int(R::Saved) << -1;
    QTest::newRow("no code") << "code" << int(R::Invalid) << -1;
    QTest::newRow("no title") << "title" << int(R::Invalid) << -1;
    QTest::newRow("no cashier") << "cashier" << int(R::Invalid) << -1;
    QTest::newRow("cash without its heading") << "heading" << int(R::BadAccount) << 0;
    QTest::newRow("documents empty") << "documents" << int(R::BadAccount) << 1;
    QTest::newRow("memorandum is a group") << "memorandum" << int(R::BadAccount) << 2;
}

void tst_cash_boxes::saveAndRefusals()
{
    QFETCH(QString, what);
    QFETCH(int, result);
    QFETCH(int, pair);
    TreasuryFixture f;
    QVERIFY(f.ok);
    CashBoxInput b = box(f);
    // The title is set to a single space instead of being cleared, which holds the engine to
    // refusing blank text and not just empty text.
    if (what == QLatin1String("code"))
        b.code.clear();
    else if (what == QLatin1String("title"))
        b.title = QStringLiteral(" ");
    else if (what == QLatin1String("cashier"))
        b.cashier.clear();
    else if (what == QLatin1String("heading"))
        b.pairs[BoxCash].ID_SFH = 0;
    else if (what == QLatin1String("documents"))
        b.pairs[BoxDocuments] = {};
    else if (what == QLatin1String("memorandum"))
        b.pairs[BoxMemorandum].ID_H = f.value(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '1'"));
    const QStringList before = f.rows(QStringLiteral("K_Sandogh"), QStringLiteral("ID_SB"));
    qint64 id = 0;
    int bad = -1;
    QCOMPARE(int(SaveCashBox(f.db(), b, &id, &bad)), result);
    QCOMPARE(bad, pair);
    // A refusal must leave K_Sandogh as it was. The checks further down need the id of a stored
    // row, so the refused cases stop here.
    if (result != int(TreasurySaveResult::Saved)) {
        QCOMPARE(f.rows(QStringLiteral("K_Sandogh"), QStringLiteral("ID_SB")), before);
        return;
    }
    // Reads the stored row itself: the text "2.5" has become a number, and both limits exceed 32
    // bits, so they must survive as 64-bit values.
    const DbResult row = Sql::first(
        f.db(), QStringLiteral("SELECT Code_SB, Min_SB, Max_SB, BGN, ID_SFH, ID_SFH_D FROM K_Sandogh WHERE ID_SB = ?"),
        {id});
    QCOMPARE(row.value(0).toDouble(), 2.5);
    QCOMPARE(row.toInt(1), b.minimum);
    QCOMPARE(row.toInt(2), b.maximum);
    QCOMPARE(row.toInt(3), 0);
    QCOMPARE(row.toInt(4), f.heading);
    // A sub-heading link given as 0 is stored as NULL, not as 0.
    QVERIFY(row.isNull(5));
    // A second box of the same code and title is accepted: lists carry ids.
    qint64 twin = 0;
    QCOMPARE(SaveCashBox(f.db(), b, &twin), TreasurySaveResult::Saved);
    QVERIFY(twin != id);
    // A filled id makes the save an edit of that row. An id that matches no row, 9999 below, gives
    // NotFound and is not taken as a request to add a box.
    b.id = id;
    b.title = QStringLiteral("اصلي");
    QCOMPARE(SaveCashBox(f.db(), b), TreasurySaveResult::Saved);
    b.id = 9999;
    QCOMPARE(SaveCashBox(f.db(), b), TreasurySaveResult::NotFound);
    // Its accounts are references the chart respects.
    QVERIFY(IsAccountReferenced(f.db(), f.accounts[2]));
}

void tst_cash_boxes::deleteRefusedWhileUsed()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    qint64 id = 0;
    QCOMPARE(SaveCashBox(f.db(), box(f), &id), TreasurySaveResult::Saved);
    // A treasury voucher on the box is the first kind of use that blocks the delete.
    KhazanehEvent e;
    e.treasuryId = id;
    e.kind = 100;
    e.amount = 10;
    e.counter = {f.accounts[7], 0};
    e.today = e.date = QStringLiteral("1393/01/01");
    const KhazanehResult payment = WriteKhazanehSanad(f.db(), e);
    QVERIFY(payment.ok);
    QCOMPARE(DeleteCashBox(f.db(), id), TreasuryDeleteResult::InUse);
    // The voucher has to go first, so that the next InUse can come from the registered table
    // alone.
    QVERIFY(DeleteKhazanehSanad(f.db(), payment.sanadId).ok);

    // Registration takes just a table and a column name, and here it comes before the table
    // exists. The table must be there by the time DeleteCashBox looks for rows in it.
    RegisterCashBoxReference(QStringLiteral("T_Naghd"), QStringLiteral("ID_SB"));
    QVERIFY(f.exec(QStringLiteral("CREATE TABLE T_Naghd (ID_N INTEGER, ID_SB INTEGER)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO T_Naghd VALUES (1, ?)"), {id}));
    QCOMPARE(DeleteCashBox(f.db(), id), TreasuryDeleteResult::InUse);
    // With the referring row gone the box is free, although the registration itself still stands.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM T_Naghd")));
    QCOMPARE(DeleteCashBox(f.db(), id), TreasuryDeleteResult::Deleted);
    QCOMPARE(DeleteCashBox(f.db(), id), TreasuryDeleteResult::NotFound);
}

QTEST_GUILESS_MAIN(tst_cash_boxes)
#include "tst_cash_boxes.moc"
