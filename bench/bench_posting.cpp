// Posting documents through the posting service: 10,000 fake documents of
// two lines each, every one saved in its own transaction with its voucher,
// as a document window does; then the same documents posted again. Then
// documents of five lines, (a) each in its own transaction, which waits for
// the disk's sync every time, and (b) a batch in one transaction, which
// shows what the engine itself costs.
#include "BenchBook.h"

#include "core/KeptStatements.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {
const int Documents = BenchSize(10000, 20);
constexpr int BenchSource = 10;
// Five-line documents: one source per run, so that each run posts afresh.
constexpr int FiveLineOwn = 11;
constexpr int FiveLineBatch = 12;
const int FiveLineDocuments = BenchSize(2000, 10);

// A period book: two leaf accounts and the fake documents' table.
bool prepareBook(Database &db, QString *error)
{
    if (!BuildDatabaseSchema(db, SchemaKind::Period, error))
        return false;
    const DbResult l1 = Sql::first(db, QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                                      "VALUES (1, 'k', 1, 0) RETURNING ID_ST"));
    const DbResult l2 = Sql::first(db, QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                                      "VALUES (2, 'm', 2, 0) RETURNING ID_ST"));
    DbResult r = Sql::exec(db,
                           QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                          "VALUES ('1', '1', 'g', '', ?)"),
                           {l1.value()});
    QList<qint64> accounts;
    for (const char *seg : {"01", "02"}) {
        const DbResult a = Sql::first(db,
                                      QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                                     "VALUES (?, ?, 'a', '1', ?) RETURNING ID_H"),
                                      {QStringLiteral("1") + QLatin1String(seg), QLatin1String(seg), l2.value()});
        accounts << a.toInt();
        r.ok = r.ok && a.ok;
    }
    if (!r || !Sql::exec(db, QStringLiteral("CREATE TABLE Bench_Doc (ID_D INTEGER NOT NULL PRIMARY KEY, "
                                            "Date_D VARCHAR(10) NOT NULL, Amount BIGINT NOT NULL)"))) {
        *error = QStringLiteral("book not prepared");
        return false;
    }
    // Documents over the year's first hundred days.
    Transaction tx(db);
    for (int d = 1; d <= Documents; ++d) {
        const int day = (d % 100);
        const QString date = QStringLiteral("1390/%1/%2")
                                 .arg(1 + day / 30, 2, 10, QLatin1Char('0'))
                                 .arg(1 + day % 30, 2, 10, QLatin1Char('0'));
        if (!Sql::exec(db, QStringLiteral("INSERT INTO Bench_Doc (ID_D, Date_D, Amount) VALUES (?, ?, ?)"),
                       {d, date, 1000 + d})) {
            *error = QStringLiteral("documents not made");
            return false;
        }
    }
    if (!tx.commit())
        return false;
    const qint64 debit = accounts.value(0), credit = accounts.value(1);
    RegisterLineWriter(BenchSource, [debit, credit](Database &db, const PostingContext &c) {
        const DbResult doc =
            Sql::first(db, QStringLiteral("SELECT Amount FROM Bench_Doc WHERE ID_D = ?"), {c.documentId});
        if (!doc || !doc.found)
            return doc;
        DbResult w = AddSanadLine(db, c, {debit, 0, 0, 0, doc.toInt(), 0}, c.lineText);
        return w ? AddSanadLine(db, c, {credit, 0, 0, 0, 0, doc.toInt()}, c.lineText) : w;
    });
    // Two debits and three credits, as an invoice with tax and a discount.
    const LineWriter fiveLines = [debit, credit](Database &db, const PostingContext &c) {
        const DbResult doc =
            Sql::firstKept(db, QStringLiteral("SELECT Amount FROM Bench_Doc WHERE ID_D = ?"), {c.documentId});
        if (!doc || !doc.found)
            return doc;
        const qint64 a = doc.toInt();
        const AutoLine lines[] = {{debit, 0, 0, 0, a, 0},
                                  {debit, 0, 0, 0, 90, 0},
                                  {credit, 0, 0, 0, 0, a - 10},
                                  {credit, 0, 0, 0, 0, 60},
                                  {credit, 0, 0, 0, 0, 40}};
        DbResult w = doc;
        for (const AutoLine &l : lines) {
            if (!(w = AddSanadLine(db, c, l, c.lineText)))
                break;
        }
        return w;
    };
    RegisterLineWriter(FiveLineOwn, fiveLines);
    RegisterLineWriter(FiveLineBatch, fiveLines);
    return true;
}

PostingRequest requestFor(Database &db, int source, int d)
{
    const DbResult doc = Sql::firstKept(db, QStringLiteral("SELECT Date_D FROM Bench_Doc WHERE ID_D = ?"), {d});
    PostingRequest req;
    req.kind = {source, 0};
    req.documentId = d;
    req.documentDate = doc.value(0).toString();
    req.headerText = QStringLiteral("سند اتومات");
    req.lineText = QStringLiteral("سند شماره ") + QString::number(d);
    req.userId = 1;
    return req;
}

void countDocuments(benchmark::State &state, int documents)
{
    state.SetItemsProcessed(state.iterations() * documents);
    state.counters["documents_per_second"] =
        benchmark::Counter(double(state.iterations() * documents), benchmark::Counter::kIsRate);
}

// Posts documents 1..count of `source`, each saved in its own transaction
// with the chooser asked before it, as a window does; `batch` wraps them all
// in one transaction, which leaves out the disk's sync.
void postDocuments(benchmark::State &state, Database *db, int source, int count, const AutoSanadChooser &chooser,
                   bool batch)
{
    for (auto _ : state) {
        std::optional<Transaction> all;
        if (batch)
            all.emplace(*db);
        for (int d = 1; d <= count; ++d) {
            const PostingRequest req = requestFor(*db, source, d);
            const AutoSanadChoice choice = ChooseAutoSanad(*db, AskFor(req), chooser);
            Transaction tx(*db);
            const PostingResult r = PostDocument(*db, req, choice);
            if (!r || !tx.commit()) {
                state.SkipWithError("a posting failed");
                return;
            }
        }
        if (all && !all->commit()) {
            state.SkipWithError("the batch did not commit");
            return;
        }
    }
    countDocuments(state, count);
}

void registerEngine(const char *engine, Database *db)
{
    const auto add = [&](const char *what, AutoSanadChooser chooser) {
        BenchRuns(benchmark::RegisterBenchmark((QByteArray("PostDocuments/") + engine + "/" + what).constData(),
                                               [db, chooser](benchmark::State &state) {
                                                   postDocuments(state, db, BenchSource, Documents, chooser, false);
                                               })
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime(),
                  0, 1);
    };
    // First into the latest voucher of each date (a new one for the first
    // document of a date), then reposted into the vouchers they are in.
    add("new_10000_docs_2_lines", ProposalChooser());
    add("repost_10000_docs_2_lines", KeepVoucherChooser());
    for (const bool batch : {false, true}) {
        BenchRuns(
            benchmark::RegisterBenchmark((QByteArray("PostDocuments/") + engine +
                                          (batch ? "/five_lines_one_transaction" : "/five_lines_own_transactions"))
                                             .constData(),
                                         [db, batch](benchmark::State &state) {
                                             postDocuments(state, db, batch ? FiveLineBatch : FiveLineOwn,
                                                           FiveLineDocuments, ProposalChooser(), batch);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime(),
            0, 1);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    return ForEachBenchEngine(
        [](Database &db, const char *engine, QString *error) {
            if (!prepareBook(db, error))
                return false;
            registerEngine(engine, &db);
            return true;
        },
        [] { return RunBenchmarks(); });
}
