// A year of a million voucher lines, with its statistics gathered: posting
// documents into it (two and five lines, each in its own transaction, and
// a batch in one), and the first page of the list and report windows over
// it, each beside the plain statement that reads the same rows. The mean
// times and the ratios are printed at the end.
//
// The trial balance is also measured as a whole process (started, the
// period opened as the program opens it, the report built, the connection
// closed), beside its in-process time plus a process that only starts and
// closes: what a closing or a start costs shows there.
//
// MV_BENCH_BOOK=<name> keeps the book (an SQLite file of that name in the
// temporary folder, a PostgreSQL database of that name) and reuses it on
// the next run; the documents posted here are taken out again at the end.
#include "BenchBook.h"
#include "BenchCases.h"
#include "BenchItems.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/InvoiceBrowserKinds.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/stock/NoteBrowser.h"
#include "ledger/accounts/engine/AccountTree.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "reports/ReportGridModel.h"
#include "reports/engine/LedgerReports.h"
#include "treasury/cash/engine/CashDocuments.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/cash/engine/ReceivedCheckRegister.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "ui/GridPager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// These two numbers tag the posted lines and vouchers. remove() repeats them as literals in its
// SQL, together with 79 for the plain rows, so a changed number must be changed there too or the
// rows stay in a kept book.
constexpr int TwoLineSource = 77;
constexpr int FiveLineSource = 78;
const int DocumentsPerRun = BenchSize(200, 5);
const QString Year = QStringLiteral("1393");

// The work returns a row count, or 1 where there is nothing to count, and -1 when a build or a
// child process fails.
void add(const QString &name, const std::function<qint64()> &work)
{
    AddTimedCase(name, work, 1.0);
}

// The first page of a statement as a report grid reads it.
qint64 firstPage(Database &db, const QString &sql, const QVariantList &values = {})
{
    // The model is new on each call, so a timed run pays for opening the statement as well as for
    // reading the first rows.
    ReportGridModel model;
    if (!model.open(db, sql, values))
        return -1;
    return model.rowCount();
}

qint64 readAll(Database &db, const QString &sql, const QVariantList &values = {})
{
    return ReadAllRows(db, sql, values);
}

// ---- posting --------------------------------------------------------------

// Documents of the bench: an amount on a date; the writer posts it to
// `lines` leaves (debits first, one credit balancing them).
struct PostedDocuments
{
    // Borrowed from the opened book and set by main() before prepare(); the book has to outlive
    // this object.
    Database *db = nullptr;
    qint64 next = 0; // the next document id

    bool prepare()
    {
        // A kept book may already have the table from an earlier run, hence IF NOT EXISTS.
        if (!Sql::exec(*db, QStringLiteral("CREATE TABLE IF NOT EXISTS Bench_Doc (ID_D BIGINT NOT NULL PRIMARY KEY, "
                                           "Date_D VARCHAR(10) NOT NULL, Amount BIGINT NOT NULL)")))
            return false;
        // Numbering goes on after the highest stored id, so a book with leftover documents gives
        // no duplicate key. An empty table gives COALESCE 0 and the first document is 1.
        const DbResult last = Sql::first(*db, QStringLiteral("SELECT COALESCE(MAX(ID_D), 0) FROM Bench_Doc"));
        next = last.toInt() + 1;
        for (const int source : {TwoLineSource, FiveLineSource}) {
            const int lines = source == TwoLineSource ? 2 : 5;
            // The writer captures the line count by value, because it is called long after this
            // loop has ended. It works on the database handed to it and not on the member db, so
            // registering it again for the next book changes nothing for the first.
            RegisterLineWriter(source, [lines](Database &db, const PostingContext &c) {
                const DbResult doc =
                    Sql::first(db, QStringLiteral("SELECT Amount FROM Bench_Doc WHERE ID_D = ?"), {c.documentId});
                if (!doc || !doc.found)
                    return doc;
                const qint64 amount = doc.toInt();
                DbResult r = doc;
                // Writes lines - 1 debits of the full amount, then one credit of their sum.
                // Document 1 has amount 1001: with five lines the debits go to leaf offsets 37,
                // 138, 239 and 340, and the credit is 4 * 1001 = 4004 on offset 5. The loop stops
                // at the first line that fails and the credit is then not written.
                for (int k = 0; k < lines - 1 && r; ++k) {
                    const qint64 leaf = BigBookFirstLeafId + (c.documentId * 37 + k * 101) % 900;
                    r = AddSanadLine(db, c, {leaf, 0, 0, 0, amount, 0}, c.lineText);
                }
                return r ? AddSanadLine(db, c, {BigBookFirstLeafId + 5, 0, 0, 0, 0, amount * (lines - 1)}, c.lineText)
                         : r;
            });
        }
        return true;
    }
    // A new document dated somewhere in the year.
    qint64 make(QString *date)
    {
        // The id is used up even if the posting fails later, so no two documents of a run share
        // one.
        const qint64 id = next++;
        // Steps of seven days through twelve months of 28 days, which gives 48 different dates:
        // days 1, 8, 15 and 22 of each month. Id 50 gives 350 % 336 = 14, so month 1, day 15. Many
        // documents therefore share a date.
        const int day = int(id * 7 % 336);
        *date = QStringLiteral("%1/%2/%3")
                    .arg(Year)
                    .arg(day / 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(day % 28 + 1, 2, 10, QLatin1Char('0'));
        // Runs before post() or plain() opens its transaction, so outside a batch it is a write of
        // its own. Both ways of posting pay for it inside the timed part, which keeps their ratio
        // fair.
        Sql::exec(*db, QStringLiteral("INSERT INTO Bench_Doc (ID_D, Date_D, Amount) VALUES (?, ?, ?)"),
                  {id, *date, 1000 + id});
        return id;
    }
    bool post(int source, qint64 id, const QString &date)
    {
        PostingRequest req;
        req.kind = {source, 0};
        req.documentId = id;
        req.documentDate = date;
        req.headerText = QStringLiteral("سند اتومات");
        req.lineText = QStringLiteral("سند شماره ") + QString::number(id);
        req.userId = 1;
        // The voucher choice is made before the transaction is opened, as a proposal taken without
        // asking anyone; PostDocument then gets the finished choice.
        const AutoSanadChoice choice = ChooseAutoSanad(*db, AskFor(req), ProposalChooser());
        Transaction tx(*db);
        // The commit is reached only when the posting succeeded.
        return PostDocument(*db, req, choice).ok && tx.commit();
    }
    // The same rows written by plain statements: the lines and the voucher
    // back to temporary, in one transaction.
    bool plain(qint64 id, const QString &date, int lines)
    {
        // Takes the voucher with the highest Code_S on that date. The book must already have one
        // there: without it nothing is written and the result is false.
        const DbResult v = Sql::first(*db,
                                      QStringLiteral("SELECT ID_S FROM Sanad WHERE Date_S = ? ORDER BY Code_S DESC "
                                                     "LIMIT 1"),
                                      {date});
        Transaction tx(*db);
        // BGN goes to 1 on the voucher and BGN_SS is 1 on the new lines. CoveredTrialBalance and
        // CoveredTree ask for BGN_SS > 1, so they do not read these lines.
        bool ok = v.found && Sql::exec(*db, QStringLiteral("UPDATE Sanad SET BGN = 1 WHERE ID_S = ?"), {v.value()}).ok;
        // Each line is a debit of 1000 + id on the next leaf in turn, tagged 79 so that remove()
        // finds it. There is no balancing credit: the loop stands for the cost of the writes and
        // not for a correct voucher.
        for (int k = 0; k < lines && ok; ++k)
            ok = Sql::exec(*db,
                           QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, Source, ID_SA, BGN_SS, "
                                          "Date_SS) VALUES (?, ?, 'plain', ?, 0, 79, ?, 1, ?)"),
                           {v.value(), BigBookFirstLeafId + k, 1000 + id, id, date})
                     .ok;
        return ok && tx.commit();
    }
    // Everything the bench posted, out again.
    void remove()
    {
        // One transaction for the three deletes, so a kept book does not end up with half of them.
        Transaction tx(*db);
        Sql::exec(*db, QStringLiteral("DELETE FROM SSanad WHERE Source IN (77, 78, 79)"));
        // Must follow the delete of the lines, since NOT EXISTS looks for vouchers that have none
        // left. A voucher that still holds other lines stays. 79 is missing here because plain()
        // adds lines to existing vouchers and makes none.
        Sql::exec(*db, QStringLiteral("DELETE FROM Sanad WHERE Source IN (77, 78) AND NOT EXISTS "
                                      "(SELECT 1 FROM SSanad WHERE SSanad.ID_S = Sanad.ID_S)"));
        Sql::exec(*db, QStringLiteral("DELETE FROM Bench_Doc"));
        tx.commit();
    }
};

// Registers the posting cases of one book. The cases keep the raw docs pointer and run later, in
// RunBenchmarks(), so main() holds the object until they are done.
void addPosting(const QString &p, PostedDocuments *docs)
{
    const auto posting = [docs](const QString &name, int source, bool batch) {
        auto *b = benchmark::RegisterBenchmark(name.toUtf8().constData(), [=](benchmark::State &state) {
            // A few untimed first: the statements kept prepared, the pages
            // read, as a program that has been posting a while has them.
            for (int d = 0; d < 20; ++d) {
                QString date;
                const qint64 id = docs->make(&date);
                // Source 79 is no registered writer; it selects the plain statements, here with
                // two lines to match TwoLineSource.
                if (!(source == 79 ? docs->plain(id, date, 2) : docs->post(source, id, date))) {
                    state.SkipWithError("a posting failed");
                    return;
                }
            }
            // Created after the warm-up, so the twenty untimed documents come before its lifetime.
            const StatementProfile profile(name.toUtf8().constData());
            for (auto _ : state) {
                QElapsedTimer t;
                // Started before the batch transaction is opened and read after its commit, so the
                // batch's own begin and commit are shared out over its documents.
                t.start();
                std::unique_ptr<Transaction> outer;
                if (batch)
                    outer = std::make_unique<Transaction>(*docs->db);
                bool ok = true;
                for (int d = 0; d < DocumentsPerRun && ok; ++d) {
                    QString date;
                    const qint64 id = docs->make(&date);
                    ok = source == 79 ? docs->plain(id, date, 2) : docs->post(source, id, date);
                }
                // A batch with a failed document is not committed.
                if (outer)
                    ok = ok && outer->commit();
                // Nanoseconds to milliseconds, then per document: 200 documents in half a second
                // give 500 / 200 = 2.5. This is the unit the closing line of main() names.
                NoteBenchTiming(name, t.nsecsElapsed() / 1e6 / DocumentsPerRun);
                if (!ok) {
                    state.SkipWithError("a posting failed");
                    break;
                }
            }
            // kIsRate divides the total by the elapsed time. The warm-up documents are in neither
            // the count nor the time.
            state.counters["documents_per_second"] =
                benchmark::Counter(double(state.iterations() * DocumentsPerRun), benchmark::Counter::kIsRate);
        });
        // Real time and not CPU time, because waiting for the disk or for the PostgreSQL server
        // uses no CPU in this process.
        BenchRuns(b->Unit(benchmark::kMillisecond)->UseRealTime(), 0, 3);
    };
    posting(QStringLiteral("Post2Lines/") + p + QStringLiteral("builder"), TwoLineSource, false);
    // Shares its name with the case above except for the last part, builder or plain. The
    // five-line and batch cases have no plain partner; the batch is to be read beside Post2Lines.
    posting(QStringLiteral("Post2Lines/") + p + QStringLiteral("plain"), 79, false);
    posting(QStringLiteral("Post5Lines/") + p + QStringLiteral("builder"), FiveLineSource, false);
    posting(QStringLiteral("PostBatch/") + p + QStringLiteral("builder"), TwoLineSource, true);
}

// ---- first pages -----------------------------------------------------------

const char *const CoveredTrialBalance = "SELECT ID_H, SUM(Bed), SUM(Bes) FROM SSanad WHERE BGN_SS > 1 GROUP BY ID_H";
// Grouped by ID_SFH too, so it gives at least as many rows as the trial balance statement. It is
// the plain side of both the account tree and the closing sums.
const char *const CoveredTree =
    "SELECT ID_H, ID_SFH, SUM(Bed) - SUM(Bes) FROM SSanad WHERE BGN_SS > 1 GROUP BY ID_H, ID_SFH";

// The received checks of a busy year: made once with plain statements,
// then the statistics gathered as the program has them.
const int ReceivedChecks = BenchSize(20000, 300);

bool prepareChecks(Database &db)
{
    // A kept book that already holds enough checks is left as it is; otherwise a full set is
    // added.
    if (Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM K_VCheck")).toInt() >= ReceivedChecks)
        return true;
    const DbResult bank =
        Sql::first(db, QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES ('bench') RETURNING ID_TB"));
    // One statement writes the whole set from a counter. Check 1000 gets account acc30, ID_NC 1, a
    // price of 1,000,000 and the leaf at offset 100. The space after each modulo sign matters:
    // arg() would take a percent sign directly followed by a digit for a place marker.
    const bool ok =
        bank.found &&
        Sql::exec(db,
                  QStringLiteral("INSERT INTO K_VCheck (Code_B, ID_TB, Shobe, Serial, Date_S, Price, ID_NC, Date_SR, "
                                 "ID_H, BGN) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                 "< %1) SELECT 'acc' || (i % 97), ?, 'branch', 'S' || i, ?, 1000 * i, i % 3, ?, ? + "
                                 "i % 900, 1 FROM n")
                      .arg(ReceivedChecks),
                  {bank.value(), Year + QStringLiteral("/01/01"), Year + QStringLiteral("/06/01"), BigBookFirstLeafId})
            .ok;
    return ok && GatherBigBookStatistics(db);
}

// The documents of a busy year beside the vouchers: sales invoices of two
// lines, conversion notes and issued checks, made once with plain
// statements, then the statistics gathered as the program has them.
const int Invoices = BenchSize(50000, 300);
const int Notes = BenchSize(5000, 300);
const int IssuedChecks = BenchSize(20000, 300);

// "yyyy/mm/dd" of the year from a day number 0 to 335, in SQL.
QString yearDay(const QString &day)
{
    // Adding 101 and cutting off the first digit pads with a zero in SQL that both engines
    // understand. Day 300 gives 101 + 10 = 111, so month 11, and 101 + 20 = 121, so day 21. The
    // day expression is put in parentheses because it may hold an operator itself, and the
    // division must stay one of integers.
    return QStringLiteral("'%1/' || SUBSTR(CAST(101 + (%2) / 28 AS VARCHAR(3)), 2, 2) || '/' || "
                          "SUBSTR(CAST(101 + (%2) % 28 AS VARCHAR(3)), 2, 2)")
        .arg(Year, day);
}

bool prepareDocuments(Database &db)
{
    // Only the invoices are counted, and they stand for the notes and issued checks made with
    // them.
    if (Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM A_Faktor")).toInt() >= Invoices)
        return true;
    // The invoice lines below use the hundred ids from this one upwards, so the items need
    // consecutive ids.
    const qint64 item = AddBenchItems(db, 100);
    const DbResult party = Sql::first(
        db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (900001, 'bench') RETURNING ID_HT"));
    // The row comes from prepareChecks(), which has to run on the book first.
    const DbResult bank = Sql::first(db, QStringLiteral("SELECT MIN(ID_TB) FROM K_TBank"));
    if (item <= 0 || !party.found || !bank.found)
        return false;
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                           "< %1) ");
    // The steps are chained, since the lines are selected from the invoices just written. The
    // cross join gives two lines per invoice: invoice 130 gets item offsets 31 and 32, quantities
    // 1 and 2, both at price 1030. Each arg() belongs to its own literal, so the %1 of the counter
    // and the %1 of the date do not meet.
    bool ok = Sql::exec(db,
                        numbers.arg(Invoices) +
                            QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F, Matn) SELECT i, %1, "
                                           "?, 2, 'sale ' || CAST(i AS VARCHAR(6)) FROM n")
                                .arg(yearDay(QStringLiteral("i % 336"))),
                        {party.value()})
                  .ok &&
              Sql::exec(db,
                        QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
                                       "SELECT f.ID_F, ? + (f.Code_F + t.k) % 100, t.k, 1000 + f.Code_F % 50, 2, "
                                       "900, f.Date_F FROM A_Faktor f CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2) "
                                       "t WHERE f.Noe_F = 2"),
                        {item})
                  .ok &&
              Sql::exec(db, numbers.arg(Notes) +
                                QStringLiteral("INSERT INTO A_Havale (Code_AH, Num_AH, Date_AH, Matn, Noe) SELECT "
                                               "1000000 + i, i, %1, 'note', 1 FROM n")
                                    .arg(yearDay(QStringLiteral("i % 336"))))
                  .ok;
    // From here each row needs the id of the one before: K_Bank gives ID_B to K_Daste, which gives
    // ID_D to the checks. A failed step skips the rest.
    const DbResult account =
        ok ? Sql::first(db,
                        QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe) VALUES ('1', ?, 'b') "
                                       "RETURNING ID_B"),
                        {bank.value()})
           : DbResult();
    const DbResult book = account.found
                              ? Sql::first(db,
                                           QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B) VALUES ('d', ?) "
                                                          "RETURNING ID_D"),
                                           {account.value()})
                              : DbResult();
    ok = book.found && Sql::exec(db,
                                 numbers.arg(IssuedChecks) +
                                     QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, BGN, Vajh, Babat, "
                                                    "Price, Date_S, Date_V) SELECT ?, 500000 + i, 1, 1, 'payee', "
                                                    "'memo', 1000 * i, %1, %1 FROM n")
                                         .arg(yearDay(QStringLiteral("i % 336"))),
                                 {book.value()})
                           .ok;
    // The lines went straight into A_FFaktor with plain statements, so the movement sums are
    // rebuilt before the statistics are gathered.
    return ok && RebuildMovementSums(db) && GatherBigBookStatistics(db);
}

// The cash documents and deposits of a busy year, each with its treasury
// voucher, made once with plain statements.
const int CashDocuments = BenchSize(20000, 300);
const int Deposits = BenchSize(5000, 300);

// Fills K_Naghd and K_Variz from a counter, then derives one K_Sanad row from each stored
// document. The numbers start from 2,000,000 for cash documents and 3,000,000 for deposits, which
// keeps the two apart while the ids stay below a million. Noe_SK is copied from the cash document
// and is 200 for a deposit.
bool prepareCashDocuments(Database &db)
{
    if (Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM K_Naghd")).toInt() >= CashDocuments)
        return true;
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                           "< %1) ");
    const DbResult box = Sql::first(db, QStringLiteral("INSERT INTO K_Sandogh (Code_SB, Onvan_SB) VALUES (1, 'box') "
                                                       "RETURNING ID_SB"));
    // Reads the K_Bank row that prepareDocuments() wrote, so that function must have succeeded
    // before.
    const DbResult bank = Sql::first(db, QStringLiteral("SELECT MIN(ID_B) FROM K_Bank"));
    // MIN over an empty table still returns a row, holding NULL; found alone would let it through,
    // hence isNull.
    if (!box.found || !bank.found || bank.isNull(0))
        return false;
    // Receipts and payments alternate; every document has its voucher.
    const bool ok =
        Sql::exec(db,
                  numbers.arg(CashDocuments) +
                      QStringLiteral("INSERT INTO K_Naghd (Code_N, Noe_N, ID_SB, Price, Date_N, Babat, ID_H) SELECT "
                                     "i, 100 + i % 2, ?, 1000 * i, %1, 'memo', ? FROM n")
                          .arg(yearDay(QStringLiteral("i % 336"))),
                  {box.value(), BigBookFirstLeafId})
            .ok &&
        Sql::exec(db, QStringLiteral("INSERT INTO K_Sanad (Code_SK, Date_SK, Noe_SK, ID_N) SELECT 2000000 + ID_N, "
                                     "Date_N, Noe_N, ID_N FROM K_Naghd"))
            .ok &&
        Sql::exec(db,
                  numbers.arg(Deposits) +
                      QStringLiteral("INSERT INTO K_Variz (SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H) SELECT "
                                     "CAST(i AS VARCHAR(10)), %1, 1000 * i, 'memo', ?, ? FROM n")
                          .arg(yearDay(QStringLiteral("i % 336"))),
                  {bank.value(), BigBookFirstLeafId})
            .ok &&
        Sql::exec(db, QStringLiteral("INSERT INTO K_Sanad (Code_SK, Date_SK, Noe_SK, ID_Vr) SELECT 3000000 + ID_Vr, "
                                     "Date_Vr, 200, ID_Vr FROM K_Variz"))
            .ok;
    return ok && GatherBigBookStatistics(db);
}

// The first page of a document browser's kind, as its window opens it.
qint64 browserPage(Database &db, int kind)
{
    // Kinds are found by number in a registry that main() fills before adding the cases; an
    // unknown kind gives -1.
    const DocumentBrowserKind *k = FindDocumentBrowserKind(kind);
    return k ? firstPage(db, k->listSql(QString()), k->listValues) : -1;
}

void addDocumentPages(const QString &p, Database *db)
{
    // The tables are filled here, while the cases are being registered, so no case times it. On
    // failure this group is left out and noted, and the other cases still run.
    if (!prepareDocuments(*db)) {
        NoteBenchFailure(p + QStringLiteral("no documents"));
        return;
    }
    add(QStringLiteral("InvoiceList/") + p + QStringLiteral("builder"), [db] { return browserPage(*db, KindSale); });
    add(QStringLiteral("InvoiceList/") + p + QStringLiteral("plain"), [db] {
        return firstPage(*db, QStringLiteral("SELECT ID_F, Matn, Date_F, Code_F FROM A_Faktor WHERE Noe_F = 2 ORDER "
                                             "BY Code_F"));
    });
    add(QStringLiteral("StockNoteList/") + p + QStringLiteral("builder"),
        [db] { return browserPage(*db, KindConversion); });
    add(QStringLiteral("StockNoteList/") + p + QStringLiteral("plain"), [db] {
        return firstPage(*db, QStringLiteral("SELECT ID_AH, Matn, Date_AH, Code_AH FROM A_Havale WHERE Noe = 1 ORDER "
                                             "BY Code_AH"));
    });
    // The register's first page, as the window reads it when it opens.
    add(QStringLiteral("IssuedCheckRegister/") + p + QStringLiteral("builder"), [db] {
        QList<RegisterRow> rows;
        // The page size goes to the register itself, so it is asked for one page and not for the
        // whole list.
        return IssuedCheckRegister(*db, false, RegisterField::Serial, QString(), &rows, nullptr, GridPager::PageRows)
                       .ok
                   ? qint64(rows.size())
                   : -1;
    });
    add(QStringLiteral("IssuedCheckRegister/") + p + QStringLiteral("plain"), [db] {
        // The limit is a literal while the case above uses GridPager::PageRows; a new page size
        // has to be carried over here for both sides to read the same rows.
        return readAll(*db, QStringLiteral("SELECT ID_CH, ID_NC, Date_V, Date_S, Price, Babat, Vajh, Code_CH FROM "
                                           "K_Checks ORDER BY Code_CH, ID_CH LIMIT 256"));
    });
    // Nested here because the deposits need the K_Bank row of the documents made above.
    if (prepareCashDocuments(*db)) {
        add(QStringLiteral("CashDocumentList/") + p + QStringLiteral("builder"),
            [db] { return firstPage(*db, CashDocumentListSql(QString()), {int(CashReceipt)}); });
        add(QStringLiteral("CashDocumentList/") + p + QStringLiteral("plain"), [db] {
            return firstPage(*db,
                             QStringLiteral("SELECT ID_N, Babat, Price, Date_N FROM K_Naghd WHERE Noe_N = ? ORDER BY "
                                            "Date_N, ID_N"),
                             {int(CashReceipt)});
        });
        add(QStringLiteral("DepositList/") + p + QStringLiteral("builder"),
            [db] { return firstPage(*db, DepositListSql(QString())); });
        add(QStringLiteral("DepositList/") + p + QStringLiteral("plain"), [db] {
            return firstPage(*db, QStringLiteral("SELECT ID_Vr, Matn, Price, Date_Vr FROM K_Variz ORDER BY Date_Vr, "
                                                 "ID_Vr"));
        });
    } else {
        NoteBenchFailure(p + QStringLiteral("no cash documents"));
    }
}

// ---- a whole process ---------------------------------------------------------

const char *const ProcessArgument = "--period-process";

// The child: opens the period as the program's start does (the upgrade
// check with its every-run steps), builds the trial balance unless only
// the start is asked for, and closes. The exit code tells what failed.
int runPeriodProcess(const QStringList &args)
{
    // The arguments are what to do, the engine and the database, in the order periodProcess()
    // passes them.
    if (args.size() < 3)
        return 2;
    ConnectionSettings s;
    // Any other engine word keeps the default settings, to which only the database name is added.
    if (args[1] == QLatin1String("postgres"))
        s = BenchServer();
    s.database = args[2];
    Database db;
    if (!db.open(s))
        return 3;
    UpgradeOptions quiet;
    quiet.masterLogin = true;
    // Only a failed upgrade ends the child; every other result goes on to the report.
    if (Update_DB(db, SchemaKind::Period, quiet) == UpgradeResult::Failed)
        return 4;
    // Any other word, such as the start that addProcess() sends, skips the report. A report
    // without rows counts as a failure, as the book is known to hold lines.
    if (args[0] == QLatin1String("trial-balance")) {
        TrialBalance tb;
        if (!BuildTrialBalance(db, TrialBalanceRequest(), &tb).ok || tb.rows.isEmpty())
            return 5;
    }
    // Closed explicitly and before the exit, so the cost of closing falls within the time the
    // parent measures.
    db.close();
    return 0;
}

// Runs this program as the child; false when it failed.
bool periodProcess(const QString &what, const QString &engine, const QString &database)
{
    QProcess child;
    // The child writes to this program's own output and error streams, so its messages are seen
    // and no pipe has to be emptied.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ProcessArgument), what, engine, database});
    // -1 waits without a limit, where the default would give up after 30 seconds on a large book.
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

void addProcess(const QString &p, Database *db)
{
    // The prefix postgres/ gives postgres, the word runPeriodProcess() compares with. Both strings
    // are captured by value, as the cases run after this function has returned.
    const QString engine = p.section(QLatin1Char('/'), 0, 0);
    const QString database = db->settings().database;
    add(QStringLiteral("TrialBalanceProcess/") + p + QStringLiteral("builder"), [=] {
        return periodProcess(QStringLiteral("trial-balance"), engine, database) ? 1 : -1;
    });
    // The floor: a process that only starts and closes, and the report
    // built in this one.
    add(QStringLiteral("TrialBalanceProcess/") + p + QStringLiteral("plain"), [=] {
        // The cast is needed: a lambda with two returns must give both the same type, and the
        // other one is qint64.
        if (!periodProcess(QStringLiteral("start"), engine, database))
            return qint64(-1);
        TrialBalance tb;
        return BuildTrialBalance(*db, TrialBalanceRequest(), &tb).ok ? qint64(tb.rows.size()) : -1;
    });
}

// Registers the reading cases of one book and fills the tables they need on the way. The filling
// happens at once, the lambdas run later, so what one case reads is in place before the first is
// timed.
void addPages(const QString &p, Database *db)
{
    add(QStringLiteral("VoucherList/") + p + QStringLiteral("builder"),
        [db] { return firstPage(*db, VoucherListSql()); });
    add(QStringLiteral("VoucherList/") + p + QStringLiteral("plain"), [db] {
        return firstPage(*db, QStringLiteral("SELECT Sharh_S, Date_S, Code_S, ID_S FROM Sanad ORDER BY Code_S"));
    });

    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("builder"), [db] {
        TrialBalance tb;
        return BuildTrialBalance(*db, TrialBalanceRequest(), &tb).ok ? qint64(tb.rows.size()) : -1;
    });
    // Reads every row and not just a page, because the report beside it also needs them all.
    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(CoveredTrialBalance)); });
    // Before anything here posts: a book without document lines.
    addProcess(p, db);
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("builder"), [db] {
        AccountTree tree;
        return BuildAccountTree(*db, TreeSign::All, &tree).ok ? qint64(tree.nodes.size()) : -1;
    });
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(CoveredTree)); });
    add(QStringLiteral("ClosingSums/") + p + QStringLiteral("builder"), [db] {
        QList<YearEndLine> lines;
        return YearEndLines(*db, AccountClass::BalanceSheet, YearEndSplit(), lines).ok ? qint64(lines.size()) : -1;
    });
    add(QStringLiteral("ClosingSums/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(CoveredTree)); });

    add(QStringLiteral("RangeCaption/") + p + QStringLiteral("builder"), [db] {
        QString codes;
        DbResult r;
        const QString dates = RangeCaption(*db, LedgerSubject(), LineTerms(), RangeTerms(), codes, &r);
        return r.ok && !dates.isEmpty() ? qint64(1) : -1;
    });
    // MIN and MAX stand in separate subqueries because SQLite can answer a lone one from the end
    // of an index, but scans when both are in one SELECT.
    add(QStringLiteral("RangeCaption/") + p + QStringLiteral("plain"), [db] {
        return readAll(*db, QStringLiteral("SELECT (SELECT MIN(Date_S) FROM Sanad), (SELECT MAX(Date_S) FROM Sanad)"));
    });

    // One leaf's ledger from the middle of the year, with its opening.
    const QString leaf =
        Sql::first(*db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"), {BigBookFirstLeafId + 437})
            .value()
            .toString();
    // The leaf code was looked up once outside the case and is captured by value, so the lookup is
    // not timed.
    add(QStringLiteral("LedgerFirstPage/") + p + QStringLiteral("builder"), [db, leaf] {
        const LedgerRequest r = HalfYearLedger(leaf, Year);
        LedgerSummary sum;
        // The summary comes first because LedgerQuery() takes it as input; the case thus times two
        // steps, where the plain side has a single statement.
        if (!SummarizeLedger(*db, r, &sum))
            return qint64(-1);
        const ReportQuery q = LedgerQuery(r, sum);
        return firstPage(*db, q.sql, q.values);
    });
    add(QStringLiteral("LedgerFirstPage/") + p + QStringLiteral("plain"), [db] {
        return firstPage(*db,
                         QStringLiteral("SELECT ID_SS, Bed, Bes FROM SSanad WHERE ID_H = ? AND Date_SS >= ? "
                                        "ORDER BY ID_H, ID_SS"),
                         {BigBookFirstLeafId + 437, Year + QStringLiteral("/07/01")});
    });
    // Comes before addDocumentPages(), which reads the bank row made here; without the checks
    // neither group is added.
    if (prepareChecks(*db)) {
        // The register's first page, as the window reads it when it opens.
        add(QStringLiteral("ReceivedCheckRegister/") + p + QStringLiteral("builder"), [db] {
            QList<ReceivedRegisterRow> rows;
            return ReceivedCheckRegister(*db, ReceivedRegisterField::Serial, QString(), &rows, 0, GridPager::PageRows)
                           .ok
                       ? qint64(rows.size())
                       : -1;
        });
        add(QStringLiteral("ReceivedCheckRegister/") + p + QStringLiteral("plain"), [db] {
            return readAll(*db, QStringLiteral("SELECT ID_CV, ID_NC, Date_SR, Price, Code_B, Serial, ID_H, BGN FROM "
                                               "K_VCheck ORDER BY ID_CV LIMIT 256"));
        });
        addDocumentPages(p, db);
    } else {
        NoteBenchFailure(p + QStringLiteral("no received checks"));
    }
    add(QStringLiteral("JournalFirstPage/") + p + QStringLiteral("builder"), [db] {
        const ReportQuery q = JournalQuery(JournalLines, JournalRequest(), false);
        return firstPage(*db, q.sql, q.values);
    });
    add(QStringLiteral("JournalFirstPage/") + p + QStringLiteral("plain"),
        [db] { return firstPage(*db, QStringLiteral("SELECT ID_SS, Bed, Bes FROM SSanad ORDER BY ID_SS")); });
}

} // namespace

int main(int argc, char **argv)
{
    // Lets the program run without a display. It must be set before QApplication, which loads its
    // platform plugin when constructed; a value given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The child leaves before any benchmark is set up or book opened. mid(2) drops the program
    // path and the marker argument, so runPeriodProcess() starts at the word for what to do.
    if (argc > 1 && qstrcmp(argv[1], ProcessArgument) == 0)
        return runPeriodProcess(app.arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    RegisterInvoiceBrowserKinds();
    RegisterNoteBrowser();

    const BigBookSize size = BenchBigBookSize();
    QTemporaryDir folder;
    // Collects the databases to be dropped at the end.
    std::vector<ConnectionSettings> made;
    std::vector<OpenedBook> books = OpenBigBooks(folder.path(), size, made);
    // The cases keep raw pointers to these objects. Held through unique_ptr, they stay at their
    // address when the vector grows.
    std::vector<std::unique_ptr<PostedDocuments>> documents;
    for (OpenedBook &book : books) {
        auto docs = std::make_unique<PostedDocuments>();
        docs->db = book.db.get();
        // A book without the table gets no cases at all, and the next book is still tried.
        if (!docs->prepare()) {
            NoteBenchFailure(book.engine + QStringLiteral(": no document table"));
            continue;
        }
        const QString p = book.engine + QLatin1Char('/');
        // Pages before posting: cases run in the order they are registered, so the reading cases
        // see the book before the posting cases add to it.
        addPages(p, book.db.get());
        addPosting(p, docs.get());
        documents.push_back(std::move(docs));
    }
    const int code = RunBenchmarks();
    PrintBenchRatios();
    std::printf("(posting: milliseconds per document)\n");
    // After the ratios are printed and while the books are still open, since remove() works
    // through their connections.
    for (auto &d : documents)
        d->remove();
    // The documents point into the books, so they go first. The connections must then be closed
    // before the drop, as PostgreSQL refuses to drop a database that is in use.
    documents.clear();
    books.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return code;
}
