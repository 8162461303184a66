#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/engine/BankBook.h"

#include <QtTest>

// The bank book is the ledger of the chosen bank account alone, found by
// its id: a second account at the same branch (same display text) never
// mixes in, and an id that names nothing is refused, never "every account".
class tst_bank_book : public QObject
{
    Q_OBJECT

private:
    // A definitive voucher: `lines` of (account, sub-heading link, debit, credit).
    static void voucher(TreasuryFixture &f, int code, const QString &date, const QList<std::array<qint64, 4>> &lines)
    {
        const qint64 id = f.value(QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN) VALUES (?, ?, 2) "
                                                 "RETURNING ID_S"),
                                  {code, date});
        for (const auto &l : lines)
            QVERIFY(f.exec(
                QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH, Bed, Bes, BGN_SS, Date_SS) "
                               "VALUES (?, ?, ?, ?, ?, 2, ?)"),
                {id, l[0], l[1] > 0 ? QVariant(l[1]) : QVariant(QMetaType::fromType<qint64>()), l[2], l[3], date}));
    }
    // Running balance, debit, credit and voucher number of each row.
    static QStringList book(TreasuryFixture &f, const LedgerRequest &r, qint64 *opening)
    {
        LedgerSummary sum;
        if (!SummarizeLedger(f.db(), r, &sum))
            return {QStringLiteral("summary failed")};
        *opening = sum.opening;
        const ReportQuery q = LedgerQuery(r, sum.opening);
        QStringList out;
        const DbResult read = Sql::forEach(f.db(), q.sql, q.values, [&](const QSqlQuery &row) {
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(row.value(1).toLongLong())
                       .arg(row.value(3).toLongLong())
                       .arg(row.value(2).toLongLong())
                       .arg(row.value(6).toString());
            return true;
        });
        if (!read)
            return {QStringLiteral("read failed")};
        return out;
    }

private slots:
    void onlyTheChosenAccount();
};

void tst_bank_book::onlyTheChosenAccount()
{
    TreasuryFixture f;
    QVERIFY(f.ok);
    // A second account at the same bank and branch, on another ledger account.
    const qint64 second =
        f.value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_H_P, ID_H_J, ID_H_E) "
                               "VALUES ('999', ?, 'مركزي', 0, ?, ?, ?, ?) RETURNING ID_B"),
                {f.bankName, f.accounts[1], f.accounts[1], f.accounts[2], f.accounts[3]});
    QVERIFY(second > 0);
    const qint64 a = f.accounts[0], b = f.accounts[1], other = f.accounts[7];
    voucher(f, 1, QStringLiteral("1393/02/01"), {{a, f.heading, 100, 0}, {b, 0, 7, 0}, {other, 0, 0, 107}});
    voucher(f, 2, QStringLiteral("1393/05/01"), {{a, f.heading, 0, 30}, {b, 0, 9, 0}, {other, 0, 21, 0}});
    voucher(f, 3, QStringLiteral("1393/06/01"), {{a, f.heading, 5, 0}, {other, 0, 0, 5}});

    // The second account from a date: the opening carries its earlier line.
    BankBookFilters dates;
    dates.byDate = true;
    dates.dateFrom = QStringLiteral("1393/03/01");
    dates.dateTo = QStringLiteral("1393/12/29");
    const BankBookRequest rb = MakeBankBookRequest(f.db(), second, dates);
    QVERIFY(rb.read.ok && rb.found);
    QCOMPARE(rb.accountCode, QStringLiteral("102"));
    QVERIFY(rb.subHeadingCode.isEmpty());
    qint64 opening = -1;
    const QStringList rowsB = book(f, rb.request, &opening);
    QCOMPARE(opening, qint64(7));
    QCOMPARE(rowsB.last(), QStringLiteral("16|9|0|2"));
    QCOMPARE(rowsB.filter(QStringLiteral("|1")).size() + rowsB.filter(QStringLiteral("|3")).size(), 0);

    // The first account, whole: its own three lines, running to 75.
    const BankBookRequest ra = MakeBankBookRequest(f.db(), f.bank, {});
    QVERIFY(ra.found);
    QCOMPARE(ra.subHeadingCode, QStringLiteral("0001"));
    const QStringList rowsA = book(f, ra.request, &opening);
    QCOMPARE(opening, qint64(0));
    QCOMPARE(rowsA.mid(rowsA.size() - 3),
             (QStringList{QStringLiteral("100|100|0|1"), QStringLiteral("70|0|30|2"), QStringLiteral("75|5|0|3")}));

    // An id that names no bank account is refused.
    const BankBookRequest none = MakeBankBookRequest(f.db(), second + 100, {});
    QVERIFY(none.read.ok);
    QVERIFY(!none.found);
}

QTEST_GUILESS_MAIN(tst_bank_book)
#include "tst_bank_book.moc"
