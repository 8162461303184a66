/*
 * Checks the rows of a party's account statement against balances worked out by hand, and which
 * party is found for a document of a given kind. For the statement, a ledger is filled and a
 * person row linked to one of its accounts; ReadStatementParty turns that row into account and
 * sub-heading codes, and PartyStatementQuery builds the SQL that the rows() helper runs and
 * flattens into text. The document test instead saves an invoice and a service invoice for two
 * different parties, so a lookup in the wrong table shows up as the wrong id.
 */
#include "InvoiceBook.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/PartyLedger.h"
#include "reports/engine/ReportData.h"
#include "support/LedgerBook.h"

// The party statement's rows over a ledger worked out by hand (see
// support/LedgerBook.h), and the table each document kind's party is read
// from.
class TstPartyStatement : public QObject
{
    Q_OBJECT

    // The rows as "ID_R Code_S Date_S Bed Bes Mandeh Tash" in print order:
    // brought forward first, then the lines from the oldest.
    static QStringList rows(Database &db, const StatementParty &party)
    {
        // The brought-forward row has ID_R 999 and the newest line has 1, so descending order
        // prints the brought-forward row first and then the lines from the oldest.
        const ReportQuery q = PartyStatementQuery(party);
        ReportDataset data;
        const DbResult r = LoadReportDataset(
            db, QStringLiteral("SELECT * FROM (") + q.sql + QStringLiteral(") R ORDER BY ID_R DESC"), q.values, &data);
        // QVERIFY cannot be used in a function that returns a value, so a failed load is only
        // reported here. The comparison in statement() is left to fail.
        if (!r)
            qWarning("%s", qPrintable(r.error.text()));
        QStringList out;
        for (int i = 0; i < data.rows.size(); ++i) {
            QStringList cells;
            // This order fixes the layout of the expected strings. The brought-forward row has no
            // date, which is why two spaces follow its 0.
            for (const char *c : {"ID_R", "Code_S", "Date_S", "Bed", "Bes", "Mandeh", "Tash"})
                cells << data.value(i, QLatin1String(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

private slots:
    void statement_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("subHeading");
        QTest::addColumn<bool>("extraLine"); // a newer credit line of 50 on 20101
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("temporaries"); // the party's temporary vouchers, left out

        // 10101 without sub-heading: every posted line of the account (the
        // temporary voucher 3 never counts); on 1393/01/05 voucher 7 is
        // newer than voucher 1, so the line of voucher 1 is brought forward.
        QTest::newRow("more than three, debit brought forward")
            << "10101"
            << "" << false
            << QStringList{"999 0  1000 0 1000 بد", "3 7 1393/01/05 100 0 1100 بد", "2 4 1393/01/20 0 300 800 بد",
                           "1 2 1393/02/10 0 500 300 بد"}
            << 1;
        // Only the line under sub-heading 11 remains, so nothing is brought forward. A balance of
        // zero carries the credit mark.
        QTest::newRow("sub-heading narrows the account")
            << "10101"
            << "11" << false << QStringList{"999 0  0 0 0 بس", "1 1 1393/01/05 1000 0 1000 بد"} << 0;
        // The brought-forward row is there even with nothing in it. The balance runs 1000 - 300 +
        // 200 = 900 on the credit side.
        QTest::newRow("exactly three: nothing brought forward")
            << "20101"
            << "" << false
            << QStringList{"999 0  0 0 0 بس", "3 1 1393/01/05 0 1000 1000 بس", "2 4 1393/01/20 300 0 700 بس",
                           "1 5 1393/03/01 0 200 900 بس"}
            << 1;
        // The extra line is the fourth, so the oldest, 1000 credit, moves into the brought-forward
        // row. The 50 stands in Bed and lowers the credit balance from 900 to 850.
        QTest::newRow("credit brought forward")
            << "20101"
            << "" << true
            << QStringList{"999 0  0 1000 1000 بس", "3 4 1393/01/20 300 0 700 بس", "2 5 1393/03/01 0 200 900 بس",
                           "1 8 1393/04/01 50 0 850 بس"}
            << 1;
        QTest::newRow("no posted line") << "3"
                                        << "" << false << QStringList{"999 0  0 0 0 بس"} << 0;
        // An empty account code makes statement() ask for a party id that does not exist. The
        // result is still one row of zeros.
        QTest::newRow("unknown party") << ""
                                       << "" << false << QStringList{"999 0  0 0 0 بس"} << 0;
    }

    void statement()
    {
        QFETCH(QString, account);
        QFETCH(QString, subHeading);
        QFETCH(bool, extraLine);
        QFETCH(QStringList, expected);
        QFETCH(int, temporaries);
        TestDatabase t;
        QVERIFY(t.isOpen());
        // The tables must exist before the ledger is filled.
        QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
        LedgerBook book;
        QVERIFY(book.fill(t.db()));
        if (extraLine) {
            const DbResult s =
                Sql::first(t.db(), QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                                  "VALUES (8, '1393/04/01', 'x', 1, 2, 90) RETURNING ID_S"));
            // The line takes the ID_S returned by the voucher insert and repeats the voucher's
            // date in its own Date_SS.
            QVERIFY(
                Sql::exec(t.db(),
                          QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, Source, BGN_SS, Date_SS) "
                                         "VALUES (?, ?, 'x', 50, 0, 90, 2, '1393/04/01')"),
                          {s.toInt(), book.account.value(QStringLiteral("20101"))}));
        }
        // The party as the person table gives it.
        const qint64 link = subHeading.isEmpty() ? 0 : book.link11A;
        // A missing account or sub-heading is stored as NULL, not as 0 or an empty code.
        const DbResult p = Sql::first(
            t.db(),
            QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H, ID_SFH) VALUES (1, ?, ?, ?) RETURNING ID_HT"),
            {QStringLiteral("طرف"), account.isEmpty() ? QVariant() : QVariant(book.account.value(account)),
             link ? QVariant(link) : QVariant()});
        QVERIFY(p.found);
        StatementParty party;
        // For the unknown party the id is set 100 past the row just inserted.
        const qint64 id = account.isEmpty() ? p.toInt() + 100 : p.toInt();
        const DbResult read = ReadStatementParty(t.db(), id, &party);
        // Finding no party is not an error: ok stays true and only found turns false. The codes in
        // party are then expected to be empty.
        QVERIFY(read.ok);
        QCOMPARE(read.found, !account.isEmpty());
        QCOMPARE(party.accountCode, account);
        QCOMPARE(party.subHeadingCode, subHeading);
        QCOMPARE(rows(t.db(), party), expected);
        // The temporary vouchers are counted separately because the statement rows leave them out.
        QCOMPARE(PartyTemporaryVouchers(t.db(), party).toInt(), qint64(temporaries));
    }

    // Invoices keep their party in A_Faktor (of their own kind), service
    // invoices in KH_Khadamat; stock notes have none.
    void documentParty()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        // A second party, so that the service invoice's answer cannot be mistaken for b.party,
        // which the purchase carries.
        const qint64 other =
            b.one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (2, ?) RETURNING ID_HT"),
                  {QStringLiteral("ديگري")});
        const qint64 bought =
            b.save(b.invoice(KindPurchase, 1, QStringLiteral("1393/02/01"), {b.line(b.item1, 5, 100)}));
        QVERIFY(bought);
        const qint64 service =
            b.one(QStringLiteral("INSERT INTO KH_Khadamat (Code_KH, Date_KH, SN_F, ID_HT, Matn, Takhfif, ID_U) "
                                 "VALUES (1, '1393/02/01', '', ?, '', 0, 1) RETURNING ID_KH"),
                  {other});
        QVERIFY(service);
        // A failed query and a missing party both come out as -1, which is no row id.
        const auto partyOf = [&](int kind, qint64 id) {
            const DbResult r = DocumentParty(b.db(), kind, id);
            return r.ok && r.found ? r.toInt() : -1;
        };
        QCOMPARE(partyOf(KindPurchase, bought), b.party);
        QCOMPARE(partyOf(KindSale, bought), qint64(-1)); // the invoice is no sale
        QCOMPARE(partyOf(KindServices, service), other);
        QCOMPARE(partyOf(KindServices, service + 1), qint64(-1));
        // bought is a real invoice with a party, so -1 here shows that the kind decides and not a
        // missing document.
        for (int kind : {KindConversion, KindProduction, KindNone}) {
            QVERIFY(!KindHasParty(kind));
            QCOMPARE(partyOf(kind, bought), qint64(-1));
        }
        for (int kind : {KindPurchase, KindSale, KindServices, KindPurchaseReturn, KindSalesReturn, KindProForma})
            QVERIFY(KindHasParty(kind));
    }
};

QTEST_GUILESS_MAIN(TstPartyStatement)
#include "tst_party_statement.moc"
