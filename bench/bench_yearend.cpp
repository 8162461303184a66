// The year's end on the big book (a year, about a thousand accounts on three
// levels, a million voucher lines): the profit-and-loss voucher, and the
// closing voucher with the opening voucher written into a second period
// database. Each iteration writes a new pair, so later ones run as a
// confirmed second run; the vouchers are temporary and change no balance.
// The closing runs as on a real book, after one profit-and-loss voucher was
// made definitive.
#include "BenchBook.h"
#include "BigBook.h"

#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/engine/YearEnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const PeriodDates Year93{QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};

struct Books
{
    std::unique_ptr<Database> working;
    std::unique_ptr<Database> next;
    bool incomeClosed = false; // a definitive profit-and-loss voucher is there
};

ProfitAndLossRequest profitAndLossRequest()
{
    ProfitAndLossRequest r;
    r.workingDates = Year93;
    r.date = QStringLiteral("1393/12/29");
    r.description = QStringLiteral("بستن حسابها");
    r.accountId = BigBookFirstLeafId; // a leaf under "0"
    r.userId = 1;
    r.anotherRun = true;
    return r;
}

// The closing refuses a book whose income statement is not carried to the
// balance sheet: as on a real book, the profit-and-loss voucher is made and
// made definitive first (once; the closings after it change no balance).
bool closeIncome(Books *books, QString *error)
{
    if (books->incomeClosed)
        return true;
    const YearEndRun pl = MakeProfitAndLoss(*books->working, profitAndLossRequest());
    if (!pl) {
        *error = QStringLiteral("no profit-and-loss voucher: refusal %1 %2")
                     .arg(int(pl.refusal))
                     .arg(pl.failure.error.text());
        return false;
    }
    Transaction tx(*books->working);
    books->incomeClosed = Sql::exec(*books->working, QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S = ?"),
                                    {int(SanadDefinitive), pl.voucherId})
                              .ok &&
                          SyncLineState(*books->working, pl.voucherId).ok && tx.commit();
    if (!books->incomeClosed)
        *error = QStringLiteral("the profit-and-loss voucher was not made definitive");
    return books->incomeClosed;
}

// The generator leaves the kinds empty: the level-1 heads "0".."9" get
// 1..8 in turn, so "5" and "6" are the income statement.
bool giveKinds(Database &db)
{
    return Sql::exec(db, QStringLiteral("UPDATE Norek SET ID_Noe = CAST(Code_H AS INTEGER) % 8 + 1 WHERE ID_ST = 1"))
        .ok;
}

ConnectionSettings secondDatabase(const ConnectionSettings &first)
{
    ConnectionSettings s = first;
    if (s.dialect == Dialect::SQLite) {
        s.database = first.database + QStringLiteral(".next.db");
        return s;
    }
    ConnectionSettings admin = first;
    admin.database = QStringLiteral("postgres");
    s.database = first.database + QStringLiteral("_next");
    Database::dropDatabase(admin, s.database);
    QString error;
    if (!Database::createDatabase(admin, s.database, &error))
        std::fprintf(stderr, "second database not made: %s\n", qPrintable(error));
    return s;
}

void closeAndOpen(benchmark::State &state, Books *books, YearEndSplit split)
{
    ClosingRequest r;
    r.workingDates = Year93;
    r.workingCode = 93;
    r.target.code = 94;
    r.target.dates = {QStringLiteral("1394/01/01"), QStringLiteral("1394/12/29")};
    r.split = split;
    r.closingDate = QStringLiteral("1393/12/29");
    r.closingDescription = QStringLiteral("بستن حسابها");
    r.openingDate = QStringLiteral("1394/01/01");
    r.openingDescription = QStringLiteral("سند افتتاحيه");
    r.userId = 1;
    r.anotherRun = true;
    QString error;
    if (!closeIncome(books, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    int lines = 0;
    for (auto _ : state) {
        const YearEndRun run = MakeClosingAndOpening(*books->working, *books->next, r);
        if (!run) {
            state.SkipWithError(
                qPrintable(QStringLiteral("refusal %1: %2")
                               .arg(int(run.refusal))
                               .arg(run.failure.error.text() + run.gaps.accounts.join(QLatin1Char(' ')))));
            break;
        }
        lines = run.lineCount;
    }
    state.counters["lines"] = lines;
}

void profitAndLoss(benchmark::State &state, Books *books)
{
    const ProfitAndLossRequest r = profitAndLossRequest();
    int lines = 0;
    for (auto _ : state) {
        const YearEndRun run = MakeProfitAndLoss(*books->working, r);
        if (!run) {
            state.SkipWithError(qPrintable(run.failure.error.text()));
            break;
        }
        lines = run.lineCount;
    }
    state.counters["lines"] = lines;
}

void registerEngine(const char *engine, Books *books)
{
    const auto add = [&](const char *what, auto body) {
        BenchRuns(benchmark::RegisterBenchmark((QByteArray("YearEnd/") + engine + "/" + what).constData(), body)
                      ->Unit(benchmark::kMillisecond),
                  0, 3);
    };
    // Before the profit-and-loss voucher that closes the income is made:
    // with it, there would be nothing left to carry.
    add("profit_and_loss", [books](benchmark::State &s) { profitAndLoss(s, books); });
    add("closing_and_opening", [books](benchmark::State &s) { closeAndOpen(s, books, {}); });
    add("closing_and_opening_split", [books](benchmark::State &s) {
        closeAndOpen(s, books, YearEndSplit{true, true});
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const BigBookSize size = BenchBigBookSize();
    BigBookSize chartOnly = size;
    chartOnly.lines = 2; // the same chart, ids included, and one small voucher

    QTemporaryDir folder;
    std::vector<std::unique_ptr<Books>> all;
    std::vector<ConnectionSettings> made;
    for (Dialect dialect : BenchEngines()) {
        const char *engine = dialect == Dialect::SQLite ? "sqlite" : "postgres";
        const ConnectionSettings s = BenchDatabase(dialect, folder.path());
        const ConnectionSettings t = secondDatabase(s);
        made.push_back(s);
        made.push_back(t);
        auto books = std::make_unique<Books>();
        books->working = std::make_unique<Database>();
        books->next = std::make_unique<Database>();
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!books->working->open(s) || !MakeBigBook(*books->working, size, &error) || !giveKinds(*books->working) ||
            !books->next->open(t) || !MakeBigBook(*books->next, chartOnly, &error) || !giveKinds(*books->next)) {
            NoteBenchFailure(QStringLiteral("%1: no book: %2").arg(QLatin1String(engine), error));
            continue;
        }
        std::fprintf(stderr, "%s: book of %d lines made in %lld ms\n", engine, size.lines, qint64(timer.elapsed()));
        registerEngine(engine, books.get());
        all.push_back(std::move(books));
    }
    const int code = RunBenchmarks();
    all.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return code;
}
