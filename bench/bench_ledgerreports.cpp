// The ledger reports on a big book (a year, about a thousand accounts on
// three levels, a million voucher lines), each beside the plain engine
// query that computes the same sums; the ratios are printed at the end.
#include "BenchBook.h"
#include "BenchCases.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "ledger/accounts/engine/AccountTree.h"
#include "reports/ReportGridModel.h"
#include "reports/engine/LedgerReports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// Takes the same path for the built ledger and journal queries and for the plain ones, so fetching
// costs both sides of a pair the same.
qint64 readAll(Database &db, const QString &sql, const QVariantList &values)
{
    return ReadAllRows(db, sql, values);
}

void add(const QString &name, const std::function<qint64()> &work)
{
    AddTimedCase(name, work, 2.0);
}

// In SQLite a CROSS JOIN fixes the order of the loops: vouchers outside, their lines inside.
// PostgreSQL treats it with this WHERE as an ordinary inner join and picks its own order.
const char *const PlainTrialBalance =
    "SELECT ss.ID_H, SUM(ss.Bed), SUM(ss.Bes) FROM Sanad s CROSS JOIN SSanad ss "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 GROUP BY ss.ID_H";
const char *const PlainTree =
    "SELECT ss.ID_H, ss.ID_SFH, SUM(ss.Bed) - SUM(ss.Bes) FROM Sanad s CROSS JOIN SSanad ss "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 GROUP BY ss.ID_H, ss.ID_SFH";
// Starts from the lines, as the account is the narrow filter here. The values bind in the order
// account, first date, last date. Dates compare as text, which gives calendar order only because
// they are zero-padded as yyyy/mm/dd.
const char *const PlainLedger =
    "SELECT s.Date_S, ss.ID_SS, ss.Bed, ss.Bes FROM SSanad ss CROSS JOIN Sanad s "
    "WHERE ss.ID_S = s.ID_S AND ss.ID_H = ? AND s.BGN > 1 AND s.Date_S BETWEEN ? AND ? ORDER BY s.Date_S, ss.ID_SS";
// The date test is strict: a line of 1393/07/01 belongs to PlainLedger, whose BETWEEN includes its
// first day, and must not count in the opening balance too.
const char *const PlainOpening =
    "SELECT SUM(ss.Bed) - SUM(ss.Bes) FROM SSanad ss CROSS JOIN Sanad s "
    "WHERE ss.ID_S = s.ID_S AND ss.ID_H = ? AND s.BGN > 1 AND s.Date_S < ?";
const char *const PlainJournal =
    "SELECT ss.Sharh, s.Date_S, ss.Bes, ss.Bed, h.Name_H, h.Code_H, s.Code_S, 1, ss.ID_SS FROM Sanad s "
    "CROSS JOIN SSanad ss JOIN Norek h ON h.ID_H = ss.ID_H "
    "WHERE ss.ID_S = s.ID_S AND s.BGN > 1 AND s.Date_S BETWEEN ? AND ? ORDER BY s.Date_S, ss.ID_SS";

// The cases keep the raw pointer and run later, so the Database must stay open until RunBenchmarks
// has returned. Names differ only in their last part within a pair, as TrialBalance/sqlite/builder
// and TrialBalance/sqlite/plain would.
void registerEngine(const QString &engine, Database *db)
{
    const QString p = engine + QLatin1Char('/');
    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("builder"), [db] {
        TrialBalance tb;
        // A case returns its row count, with -1 for a failed build, so that a failure can't pass
        // for an empty report.
        return BuildTrialBalance(*db, TrialBalanceRequest(), &tb).ok ? qint64(tb.rows.size()) : -1;
    });
    add(QStringLiteral("TrialBalance/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(PlainTrialBalance), {}); });
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("builder"), [db] {
        AccountTree tree;
        return BuildAccountTree(*db, TreeSign::All, &tree).ok ? qint64(tree.nodes.size()) : -1;
    });
    add(QStringLiteral("AccountTree/") + p + QStringLiteral("plain"),
        [db] { return readAll(*db, QString::fromLatin1(PlainTree), {}); });

    // One last-level account from the middle of the year on, with the
    // opening balance of what lies before.
    const QString leaf = Sql::first(*db, QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?"),
                                    {BigBookFirstLeafId + 437})
                             .value()
                             .toString();
    // Times both steps of the report: the summary comes first because LedgerQuery needs it to
    // build the statement. The account code was looked up at registration and stays out of the
    // timing.
    add(QStringLiteral("Ledger/") + p + QStringLiteral("builder"), [db, leaf] {
        const LedgerRequest r = HalfYearLedger(leaf, QStringLiteral("1393"));
        LedgerSummary sum;
        if (!SummarizeLedger(*db, r, &sum))
            return qint64(-1);
        const ReportQuery q = LedgerQuery(r, sum);
        return readAll(*db, q.sql, q.values);
    });
    add(QStringLiteral("Ledger/") + p + QStringLiteral("plain"), [db] {
        const qint64 id = BigBookFirstLeafId + 437;
        // The opening sum is run for its cost and checked for success; its value is not used, as
        // only the row count is returned.
        if (!Sql::first(*db, QString::fromLatin1(PlainOpening), {id, QStringLiteral("1393/07/01")}).ok)
            return qint64(-1);
        return readAll(*db, QString::fromLatin1(PlainLedger),
                       {id, QStringLiteral("1393/07/01"), QStringLiteral("1393/12/29")});
    });

    add(QStringLiteral("MonthJournal/") + p + QStringLiteral("builder"), [db] {
        JournalRequest r;
        r.range.byDate = true;
        // Must stay the same month as in the plain case below, or the two would read different
        // numbers of lines.
        r.range.dateFrom = QStringLiteral("1393/05/01");
        r.range.dateTo = QStringLiteral("1393/05/31");
        const ReportQuery q = JournalQuery(JournalLines, r, false);
        return readAll(*db, q.sql, q.values);
    });
    add(QStringLiteral("MonthJournal/") + p + QStringLiteral("plain"), [db] {
        return readAll(*db, QString::fromLatin1(PlainJournal), {QStringLiteral("1393/05/01"), QStringLiteral("1393/05/31")});
    });

    // The whole year's journal in a report grid: the first page only.
    add(QStringLiteral("YearJournalFirstPage/") + p + QStringLiteral("grid"), [db] {
        // A new model for each run, so that every run pays for opening the statement and no rows
        // are left over from the run before.
        ReportGridModel model;
        const ReportQuery q = JournalQuery(JournalLines, JournalRequest(), false);
        if (!model.open(*db, q.sql, q.values))
            return qint64(-1);
        return qint64(model.rowCount());
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable when the application object is built, so it has to be set before
    // that. The offscreen platform needs no display; a platform already chosen by the caller
    // stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // MV_BENCH_SQL prints the trial balance's statement (for a plan).
    if (qEnvironmentVariableIsSet("MV_BENCH_SQL")) {
        // Needs only the statement's text, so it leaves before any book is opened or made.
        std::printf("%s\n", qPrintable(TrialBalanceQuery(TrialBalanceRequest()).sql));
        return 0;
    }
    const BigBookSize size = BenchBigBookSize();

    // Declared before the books, so it is destroyed after them and its files are not removed under
    // an open connection.
    QTemporaryDir folder;
    // MV_BENCH_KEEP keeps the SQLite book of this run for a look (its path is
    // printed); MV_BENCH_BOOK keeps one for every run (see OpenBigBook).
    const bool keep = qEnvironmentVariableIsSet("MV_BENCH_KEEP");
    folder.setAutoRemove(!keep);
    std::vector<ConnectionSettings> made;
    std::vector<OpenedBook> books = OpenBigBooks(folder.path(), size, made);
    for (OpenedBook &book : books)
        registerEngine(book.engine, book.db.get());
    const int code = RunBenchmarks();
    PrintBenchRatios();
    // Closes the connections before the databases are dropped: PostgreSQL refuses to drop a
    // database that still has sessions. The registered cases hold dangling pointers from here on,
    // so nothing may run them again.
    books.clear();
    for (const ConnectionSettings &s : made) {
        // Keeping takes both this branch and the folder's auto-remove switched off above.
        // Databases of another dialect are dropped even when keep is set.
        if (keep && s.dialect == Dialect::SQLite)
            std::fprintf(stderr, "kept %s\n", qPrintable(s.database));
        else
            DropBenchDatabase(s);
    }
    return code;
}
