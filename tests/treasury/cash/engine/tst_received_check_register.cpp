/*
 * Saves received checks into a database built by TreasuryFixture, moves some of them on with an
 * event, and compares what the register and the single-check reader give back with the values put
 * in. The tests that touch the database build their own fixture, so none depends on rows left by
 * another, while the instalment tests work on plain values alone. Qt Test calls initTestCase
 * first, which installs the checks engine before anything is posted. A function ending in _data
 * fills the table from which the test of the same name runs, one row at a time.
 */
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/ReceivedCheckRegister.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/engine/ChecksEngine.h"

#include <QtTest>

// The register's list and search, the state names it writes when it opens,
// the stored check the receiving window reads back, and the instalment copy.
class tst_received_check_register : public QObject
{
    Q_OBJECT

private:
    // New receipts and events here pass check id 0 and true; an edit instead passes the check's
    // own id and false, as storedCheckReadsItsReceipt does.
    static AutoSanadChoice choice(Database &db)
    {
        return AskReceivedCheckVoucher(db, 0, QStringLiteral("1393/08/05"), true, NewVoucherChooser());
    }
    // Derives the account number and due date from the serial, so one short string tells the
    // checks apart in several columns: "0312" gives account "440312" and due date 1393/12/12. The
    // last two characters must therefore form a valid day of month 12.
    static ReceivedCheck check(TreasuryFixture &f, const QString &serial, qint64 amount, int payer)
    {
        ReceivedCheck c;
        c.accountNumber = QStringLiteral("44") + serial;
        c.bankNameId = f.bankName;
        c.branch = QStringLiteral("مركزي");
        c.serial = serial;
        c.dateReceived = QStringLiteral("1393/08/01");
        c.amount = amount;
        c.dueDate = QStringLiteral("1393/12/") + serial.right(2);
        c.atf = 7;
        c.text = QStringLiteral("بابت فروش");
        // Only account 0 carries a sub-heading, which lets the sub-heading search single out one
        // check.
        c.payer = {f.accounts[payer], payer == 0 ? f.heading : 0};
        c.cashBoxId = f.box;
        c.userId = 2;
        c.today = QStringLiteral("1393/08/01");
        return c;
    }
    // Keeps the order of the rows, so comparing the result also checks the register's sort order.
    static QStringList serials(const QList<ReceivedRegisterRow> &rows)
    {
        QStringList out;
        for (const ReceivedRegisterRow &r : rows)
            out << r.serial;
        return out;
    }

private slots:
    void initTestCase() { InstallChecksEngine(); }
    void searchBindsItsText_data();
    void searchBindsItsText();
    void voucherNumberIsTheNewestVouchers();
    void openingNamesHandedOverAndAtBank();
    void storedCheckReadsItsReceipt();
    void instalmentSerial_data();
    void instalmentSerial();
    void instalmentCopiesTheNextCheck();
};

void tst_received_check_register::searchBindsItsText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    using F = ReceivedRegisterField;
    // In the order searchBindsItsText saves them; the expected lists below depend on that order.
    const QStringList all{"0010", "0021", "0312"};
    // Empty text has to be recognised before it is read as an amount. Read as a number it would
    // become 0, like the "x" row below, and match nothing.
    QTest::newRow("empty text lists all") << int(F::Amount) << "" << all;
    QTest::newRow("serial contains") << int(F::Serial) << "1" << all;
    QTest::newRow("serial contains 31") << int(F::Serial) << "31" << QStringList{"0312"};
    // Matches 440010 and 440021 but not 440312.
    QTest::newRow("account number") << int(F::AccountNumber) << "4400" << QStringList{"0010", "0021"};
    // The typed text runs from the bank name into the branch, so it can match only if the search
    // looks at the joined text the register shows, not at either column alone.
    QTest::newRow("bank and branch") << int(F::Bank) << "ملي شعبه مر" << all;
    QTest::newRow("account name") << int(F::AccountName) << "حساب 08" << QStringList{"0021", "0312"};
    QTest::newRow("sub-heading") << int(F::Sarfasl) << "تفصيلي" << QStringList{"0010"};
    // The Persian yeh typed here is a different character from the Arabic yeh in the row above,
    // yet both must find the same check.
    QTest::newRow("sub-heading in Persian letters") << int(F::Sarfasl) << "تفصیلی" << QStringList{"0010"};
    QTest::newRow("bank in Persian letters") << int(F::Bank) << "ملی" << all;
    QTest::newRow("serial in Persian digits") << int(F::Serial) << "۳۱" << QStringList{"0312"};
    // In SQL LIKE an underscore stands for any one character. Unescaped, "0_1" would match "001"
    // in 0010, "021" in 0021 and "031" in 0312, so all three would be listed instead of none.
    QTest::newRow("underscore as itself") << int(F::Serial) << "0_1" << QStringList();
    QTest::newRow("amount equals") << int(F::Amount) << "2500" << QStringList{"0021"};
    // Grouped as an accountant types it, in either digits.
    QTest::newRow("amount with separators") << int(F::Amount) << "2,500" << QStringList{"0021"};
    QTest::newRow("amount grouped in Persian") << int(F::Amount) << "۲٬۵۰۰" << QStringList{"0021"};
    QTest::newRow("amount not a number is 0") << int(F::Amount) << "x" << QStringList();
    QTest::newRow("due date equals") << int(F::DueDate) << "1393/12/12" << QStringList{"0312"};
    QTest::newRow("state name equals") << int(F::State) << "انتقالي" << QStringList{"0021"};
    // A leading part of the name finds nothing, unlike in the serial and bank searches, which
    // match inside the text.
    QTest::newRow("state name is whole") << int(F::State) << "انتقال" << QStringList();
    // Pasted into the statement, this text would make the condition true for every row and list
    // all three checks. Bound as a value it is only a serial that no check contains.
    QTest::newRow("quote stays text") << int(F::Serial) << "' OR 1=1 --" << QStringList();
    QTest::newRow("quote in an equality") << int(F::DueDate) << "x' OR '1'='1" << QStringList();
}

void tst_received_check_register::searchBindsItsText()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult a = SaveReceivedCheck(f.db(), check(f, "0010", 1000, 0), choice(f.db()));
    const ReceivedCheckResult b = SaveReceivedCheck(f.db(), check(f, "0021", 2500, 7), choice(f.db()));
    const ReceivedCheckResult c = SaveReceivedCheck(f.db(), check(f, "0312", 3000, 7), choice(f.db()));
    QVERIFY(a && b && c);
    // Hands over the second check, so exactly one row is in state 21 for the state-name searches.
    // The shown state and generation must match the stored ones, or the event is refused.
    ReceivedCheckEvent e;
    e.checkId = b.checkId;
    e.shownState = 11;
    e.shownGeneration = 1;
    e.newState = 21;
    e.date = QStringLiteral("1393/08/05");
    e.receiver = {f.accounts[6], 0};
    e.userId = 2;
    e.today = e.date;
    const ReceivedCheckResult moved = RecordReceivedCheckEvent(f.db(), e, choice(f.db()));
    QVERIFY2(moved, qPrintable(QString::number(int(moved.refusal)) + moved.failure.error.text()));
    QList<ReceivedRegisterRow> rows;
    const DbResult r = ReceivedCheckRegister(f.db(), ReceivedRegisterField(field), text, &rows);
    QVERIFY2(r.ok, qPrintable(r.error.text()));
    QCOMPARE(serials(rows), expected);
    // A page at a time, as the window reads it: the same checks.
    QList<ReceivedRegisterRow> paged, page;
    // The last check id read is the cursor for the next page, 0 at the start, with one row per
    // page. Three matches take four calls, the last returning nothing. The call must replace the
    // contents of page: if it appended, the loop would not end.
    do {
        QVERIFY(ReceivedCheckRegister(f.db(), ReceivedRegisterField(field), text, &page,
                                      paged.isEmpty() ? 0 : paged.last().checkId, 1));
        paged += page;
    } while (!page.isEmpty());
    QCOMPARE(serials(paged), expected);
}

void tst_received_check_register::voucherNumberIsTheNewestVouchers()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), check(f, "0010", 1000, 7), choice(f.db()));
    QVERIFY(r);
    QList<ReceivedRegisterRow> rows;
    QVERIFY(ReceivedCheckRegister(f.db(), ReceivedRegisterField::Serial, QString(), &rows));
    QCOMPARE(rows.size(), 1);
    // Finds the number independently of the register, through the ledger lines that point back to
    // the receipt's treasury voucher. The receipt has more than one line, hence the LIMIT.
    const qint64 receiptCode = f.value(QStringLiteral("SELECT s.Code_S FROM Sanad s JOIN SSanad ss ON ss.ID_S = s.ID_S "
                                                      "WHERE ss.Source = 10 AND ss.ID_SA = ? LIMIT 1"),
                                       {r.voucher.sanadId});
    QVERIFY(receiptCode > 0);
    QCOMPARE(rows[0].ledgerCode, receiptCode);
    QCOMPARE(rows[0].state, 11);
    QCOMPARE(rows[0].generation, 1);
    QCOMPARE(rows[0].stateName, QStringLiteral("دريافتي"));
    QCOMPARE(rows[0].bank, QStringLiteral("ملي شعبه مركزي"));
    QCOMPARE(rows[0].payerCode, QStringLiteral("108"));

    // A newer voucher without ledger lines leaves the number empty, though
    // the receipt was posted.
    ReceivedCheckEvent e;
    e.checkId = r.checkId;
    e.shownState = 11;
    e.shownGeneration = 1;
    e.newState = 31;
    e.date = QStringLiteral("1393/08/05");
    e.bankAccountId = f.bank;
    e.userId = 2;
    e.today = e.date;
    const ReceivedCheckResult moved = RecordReceivedCheckEvent(f.db(), e, choice(f.db()));
    QVERIFY2(moved, qPrintable(QString::number(int(moved.refusal)) + moved.failure.error.text()));
    // Only the newer voucher loses its lines; the receipt keeps its own. A register that fell back
    // to the receipt would still show receiptCode here instead of 0.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {moved.voucher.sanadId}));
    QVERIFY(ReceivedCheckRegister(f.db(), ReceivedRegisterField::Serial, QString(), &rows));
    QCOMPARE(rows[0].ledgerCode, qint64(0));
    QCOMPARE(rows[0].state, 31);
}

void tst_received_check_register::openingNamesHandedOverAndAtBank()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // Spoils the names first, so a match below proves that the call wrote them and did not merely
    // find them in place.
    QVERIFY(f.exec(QStringLiteral("UPDATE K_Noe_Check SET Name_Noe = 'x' WHERE ID_NC IN (21, 31, 11)")));
    QVERIFY(NameReceivedCheckStates(f.db()));
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Name_Noe FROM K_Noe_Check WHERE ID_NC = 21")).value(0).toString(),
        QStringLiteral("انتقالي"));
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Name_Noe FROM K_Noe_Check WHERE ID_NC = 31")).value(0).toString(),
        QStringLiteral("نزد بانك"));
    // Only those two.
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Name_Noe FROM K_Noe_Check WHERE ID_NC = 11")).value(0).toString(),
        QStringLiteral("x"));
}

void tst_received_check_register::storedCheckReadsItsReceipt()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    const qint64 project =
        f.value(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (5, 'پ') RETURNING ID_Pr"));
    const qint64 centre =
        f.value(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (6, 'ه') RETURNING ID_Hz"));
    // Payer 0 is chosen because it has a sub-heading, so reading it back is tested with a value
    // other than 0.
    ReceivedCheck c = check(f, "0010", 1000, 0);
    c.projectId = project;
    c.costCentreId = centre;
    const ReceivedCheckResult r = SaveReceivedCheck(f.db(), c, choice(f.db()));
    QVERIFY(r);
    // An edit, so the voucher of the current generation is the one read.
    c.checkId = r.checkId;
    // The edit must name the generation it was based on. Saving raises it from 1 to 2, which the
    // loaded check then reports.
    c.shownGeneration = 1;
    c.amount = 1500;
    const ReceivedCheckResult edited = SaveReceivedCheck(
        f.db(), c, AskReceivedCheckVoucher(f.db(), r.checkId, c.dateReceived, false, NewVoucherChooser()));
    QVERIFY(edited);

    StoredReceivedCheck s;
    const DbResult read = LoadReceivedCheck(f.db(), r.checkId, &s);
    QVERIFY(read.ok && read.found);
    QCOMPARE(s.state, 11);
    QCOMPARE(s.check.shownGeneration, 2);
    QCOMPARE(s.check.amount, qint64(1500));
    QCOMPARE(s.check.serial, QStringLiteral("0010"));
    QCOMPARE(s.check.payer.ID_SFH, f.heading);
    QCOMPARE(s.check.atf, qint64(7));
    // The edit keeps the receipt's voucher id, so the id from the first save is still the right
    // one.
    QCOMPARE(s.voucherId, r.voucher.sanadId);
    QCOMPARE(s.check.cashBoxId, f.box);
    QCOMPARE(s.cashBoxCode, QStringLiteral("1"));
    QCOMPARE(s.check.projectId, project);
    QCOMPARE(s.check.costCentreId, centre);
    QCOMPARE(s.ledgerVoucherId,
             f.value(QStringLiteral("SELECT ID_S FROM SSanad WHERE Source = 10 AND ID_SA = ?"), {s.voucherId}));
    // Without this, the comparison above would also pass if both sides were 0.
    QVERIFY(s.ledgerVoucherId > 0);

    // An unknown id is a successful read that found nothing, so callers have to test found as well
    // as ok.
    QVERIFY(LoadReceivedCheck(f.db(), r.checkId + 100, &s).ok);
    QVERIFY(!LoadReceivedCheck(f.db(), r.checkId + 100, &s).found);
}

// The next serial is the run of digits at the start plus one, without leading zeros. "12A" gives
// 12 and so 13, while "A12" has no digits at the start, counts as 0 and gives 1.
void tst_received_check_register::instalmentSerial_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("next");
    QTest::newRow("leading zeros go") << "0012"
                                      << "13";
    QTest::newRow("carry") << "199"
                           << "200";
    QTest::newRow("letters after the number") << "12A"
                                              << "13";
    QTest::newRow("no digits first") << "A12"
                                     << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("zero") << "000"
                          << "1";
    // Twenty nines do not fit in a 64-bit integer, so the carry has to work on the digits
    // themselves.
    QTest::newRow("longer than a number") << "99999999999999999999"
                                          << "100000000000000000000";
}

void tst_received_check_register::instalmentSerial()
{
    QFETCH(QString, serial);
    QFETCH(QString, next);
    QCOMPARE(NextInstalmentSerial(serial), next);
}

// Id and generation start out nonzero, so the reset of the id to 0 is visible; with id 0 the copy
// is saved as a new check.
void tst_received_check_register::instalmentCopiesTheNextCheck()
{
    ReceivedCheck last;
    last.checkId = 9;
    last.shownGeneration = 3;
    last.serial = QStringLiteral("0012");
    last.atf = 7;
    last.dueDate = QStringLiteral("1393/12/15");
    last.dateReceived = QStringLiteral("1393/08/01");
    last.costCentreId = 4;
    last.projectId = 5;
    last.amount = 900;
    ReceivedCheck next = NextInstalment(last);
    QCOMPARE(next.checkId, qint64(0));
    QCOMPARE(next.serial, QStringLiteral("13"));
    QCOMPARE(next.atf, qint64(8));
    // One month on from month 12 rolls over into month 1 of the next year and keeps the day.
    QCOMPARE(next.dueDate, QStringLiteral("1394/01/15"));
    QCOMPARE(next.dateReceived, last.dateReceived);
    QCOMPARE(next.amount, qint64(900));
    QCOMPARE(next.projectId, qint64(5));
    // The cost centre is dropped while the project is carried over.
    QCOMPARE(next.costCentreId, qint64(0));
    // No reference number stays none.
    last.atf = 0;
    QCOMPARE(NextInstalment(last).atf, qint64(0));
}

// The class is declared in this source file, so the moc output has to be included below for its
// meta-object code to be built.
QTEST_MAIN(tst_received_check_register)
#include "tst_received_check_register.moc"
