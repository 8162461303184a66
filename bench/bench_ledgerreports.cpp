// The ledger reports on a big book (a year, about a thousand accounts on
// three levels, a million voucher lines), each beside the plain engine
// query that computes the same sums; the ratios are printed at the end.
#include "BenchBook.h"
#include "BigBook.h"

#include "core/Sql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    BigBookSize size;
    if (qEnvironmentVariableIsSet("MV_BENCH_LINES"))
        size.lines = qEnvironmentVariableIntValue("MV_BENCH_LINES");

    QTemporaryDir folder;
    QList<Dialect> engines{Dialect::SQLite};
    if (BenchHasPostgres())
        engines << Dialect::PostgreSQL;
    std::vector<std::unique_ptr<Database>> books;
    std::vector<ConnectionSettings> made;
    for (Dialect dialect : engines) {
        const char *engine = dialect == Dialect::SQLite ? "sqlite" : "postgres";
        const ConnectionSettings s = BenchDatabase(dialect, folder.path());
        made.push_back(s);
        auto db = std::make_unique<Database>();
        QString error;
        QElapsedTimer t;
        t.start();
        if (!db->open(s) || !MakeBigBook(*db, size, &error)) {
            std::fprintf(stderr, "%s: no book: %s %s\n", engine, qPrintable(error), qPrintable(db->lastError().text()));
            continue;
        }
        const DbResult check = Sql::first(*db, QStringLiteral("SELECT COUNT(*), SUM(Bed) - SUM(Bes) FROM SSanad"));
        std::fprintf(stderr, "%s: book of %lld lines (difference %lld) made in %lld ms\n", engine,
                     check.toInt(0), check.toInt(1), qint64(t.elapsed()));
        books.push_back(std::move(db));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    books.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return 0;
}
