/*
 * Environment variables decide which engines a run measures and how large it is; the helpers here
 * turn that into temporary databases, registered cases and one exit code. ForEachBenchEngine ties
 * them together: it makes and opens a database per engine, lets `prepare` fill it, calls `run`
 * once for all engines, then closes and drops. Failures outside the library's cases go through
 * NoteBenchFailure into a process-wide counter, which counts toward the exit code if noted before
 * RunBenchmarks returns.
 */
#include "BenchBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/Sql.h"

bool BenchHasPostgres()
{
    return !qEnvironmentVariable("MV_PG_HOST").isEmpty();
}

bool BenchSmoke()
{
    return !qEnvironmentVariableIsEmpty("MV_BENCH_SMOKE");
}

int BenchSize(int full, int small)
{
    return BenchSmoke() ? small : full;
}

QList<Dialect> BenchEngines()
{
    // Any value but exactly "postgres" means SQLite. MV_PG_HOST is not consulted here.
    if (BenchSmoke())
        return {qEnvironmentVariable("MV_TEST_ENGINE") == QLatin1String("postgres") ? Dialect::PostgreSQL
                                                                                    : Dialect::SQLite};
    QList<Dialect> engines{Dialect::SQLite};
    if (BenchHasPostgres())
        engines << Dialect::PostgreSQL;
    return engines;
}

namespace {
int &benchFailures()
{
    static int failures = 0;
    return failures;
}

// The console's report, counting the cases that failed.
class CountingReporter : public benchmark::ConsoleReporter
{
public:
    int runs = 0;
    int failed = 0;

    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &r : reports) {
            ++runs;
            if (r.error_occurred)
                ++failed;
        }
        ConsoleReporter::ReportRuns(reports);
    }
};
} // namespace

void NoteBenchFailure(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    ++benchFailures();
}

benchmark::internal::Benchmark *BenchRuns(benchmark::internal::Benchmark *b, double minTime, int iterations)
{
    // Smoke mode wins over both arguments, and a positive minTime wins over iterations: 0.5 and 10
    // run for 0.5 seconds, ignoring the 10.
    if (BenchSmoke())
        return b->Iterations(1);
    if (minTime > 0)
        return b->MinTime(minTime);
    return iterations > 0 ? b->Iterations(iterations) : b;
}

int RunBenchmarks()
{
    CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed > 0)
        std::fprintf(stderr, "%d case(s) failed\n", reporter.failed);
    if (BenchSmoke() && reporter.runs == 0)
        std::fprintf(stderr, "no case ran\n");
    return reporter.failed > 0 || benchFailures() > 0 || (BenchSmoke() && reporter.runs == 0) ? 1 : 0;
}

ConnectionSettings BenchServer()
{
    ConnectionSettings s;
    s.dialect = Dialect::PostgreSQL;
    s.host = qEnvironmentVariable("MV_PG_HOST");
    s.port = qEnvironmentVariableIntValue("MV_PG_PORT");
    s.user = qEnvironmentVariable("MV_PG_USER", QStringLiteral("postgres"));
    s.database = QStringLiteral("postgres");
    return s;
}

ConnectionSettings BenchDatabase(Dialect dialect, const QString &folder)
{
    // The process id keeps simultaneous runs from sharing a database.
    const QString name = QStringLiteral("mv_bench_%1").arg(QCoreApplication::applicationPid());
    if (dialect == Dialect::SQLite) {
        ConnectionSettings s;
        s.database = QDir(folder).filePath(name + QStringLiteral(".db"));
        return s;
    }
    ConnectionSettings s = BenchServer();
    // An earlier process with the same id may have left its database behind. Both calls get
    // settings that still name the maintenance database. A failed creation is just warned about
    // here.
    Database::dropDatabase(s, name);
    QString error;
    if (!Database::createDatabase(s, name, &error))
        qWarning("bench database not made: %s", qPrintable(error));
    s.database = name;
    return s;
}

void DropBenchDatabase(const ConnectionSettings &settings)
{
    // PostgreSQL refuses to drop a database that has open sessions, so connect to the maintenance
    // database and close the others first.
    if (settings.dialect == Dialect::PostgreSQL)
        Database::dropDatabase(BenchServer(), settings.database);
    else
        Database::dropDatabase(settings, settings.database);
}

bool GenerateLedgerLines(Database &db, int rows, QString *error)
{
    QSqlQuery q(db.sql());
    const bool ok =
        q.exec(QStringLiteral("CREATE TABLE Bench_Lines (ID INTEGER PRIMARY KEY, Code_Acc INTEGER, "
                              "Date_Sa VARCHAR(10), Sharh VARCHAR(60), Bed BIGINT, Bes BIGINT)")) &&
        q.exec(QStringLiteral("INSERT INTO Bench_Lines (ID, Code_Acc, Date_Sa, Sharh, Bed, Bes) "
                              "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                              "SELECT n, n % 500, '1393/01/01', 'line ' || n, "
                              "CASE WHEN n % 2 = 0 THEN n * 10 ELSE 0 END, "
                              "CASE WHEN n % 2 = 1 THEN n * 10 ELSE 0 END FROM s")
                   .arg(rows)) &&
        q.exec(QStringLiteral("CREATE INDEX Bench_Lines_Acc ON Bench_Lines (Code_Acc, ID)"));
    if (!ok && error)
        *error = q.lastError().text();
    if (ok && db.dialect() == Dialect::PostgreSQL)
        q.exec(QStringLiteral("ANALYZE Bench_Lines"));
    return ok;
}

struct StatementProfile::Impl
{
    struct Seen
    {
        qint64 count = 0;
        qint64 nanoseconds = 0;
    };
    QByteArray title;
    QHash<QString, Seen> seen;
    QString last;
    QElapsedTimer clock;
    qint64 lastAt = 0;

    // Charges the time since the previous mark to `last`. Before the first statement `last` is
    // empty, so that time goes to no entry, but the mark still moves.
    void charge()
    {
        const qint64 now = clock.nsecsElapsed();
        if (!last.isEmpty())
            seen[last].nanoseconds += now - lastAt;
        lastAt = now;
    }
};

StatementProfile::StatementProfile(const char *title)
{
    if (qEnvironmentVariableIsEmpty("MV_BENCH_TRACE"))
        return;
    d = new Impl;
    d->title = title;
    d->clock.start();
    // charge() must run before `last` changes, or the elapsed time would go to the new statement.
    // Texts equal in their first 160 characters share one entry.
    Sql::SetFaultInjector([this](const QString &sql) {
        d->charge();
        d->last = sql.left(160);
        ++d->seen[d->last].count;
        return true;
    });
}

StatementProfile::~StatementProfile()
{
    if (!d)
        return;
    // Closes the last statement's interval, which no later statement would end. The hook is then
    // removed before `d` is deleted, because the lambda uses it.
    d->charge();
    Sql::SetFaultInjector({});
    QList<QPair<QString, Impl::Seen>> rows;
    qint64 count = 0, total = 0;
    for (auto it = d->seen.cbegin(); it != d->seen.cend(); ++it) {
        rows << qMakePair(it.key(), it.value());
        count += it.value().count;
        total += it.value().nanoseconds;
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return a.second.nanoseconds > b.second.nanoseconds; });
    std::fprintf(stderr, "-- %s: %lld statements, %.1f ms\n", d->title.constData(), count, total / 1e6);
    for (const auto &r : std::as_const(rows))
        std::fprintf(stderr, "%8lld %10.1f ms  %s\n", r.second.count, r.second.nanoseconds / 1e6, qPrintable(r.first));
    delete d;
}

int ForEachBenchEngine(const std::function<bool(Database &db, const char *engine, QString *error)> &prepare,
                       const std::function<int()> &run)
{
    QTemporaryDir folder;
    std::vector<std::unique_ptr<Database>> open;
    std::vector<ConnectionSettings> made;
    for (Dialect dialect : BenchEngines()) {
        const char *engine = dialect == Dialect::SQLite ? "sqlite" : "postgres";
        const ConnectionSettings s = BenchDatabase(dialect, folder.path());
        // Recorded before opening, so that a database whose open or prepare fails is dropped too.
        made.push_back(s);
        auto db = std::make_unique<Database>();
        QString error;
        if (!db->open(s) || !prepare(*db, engine, &error)) {
            NoteBenchFailure(
                QStringLiteral("%1: no book: %2 %3").arg(QLatin1String(engine), error, db->lastError().text()));
            continue;
        }
        // Moving the pointer leaves the Database at its address, so references that registered
        // cases hold stay valid until open.clear().
        open.push_back(std::move(db));
    }
    const int code = run();
    open.clear();
    for (const ConnectionSettings &s : made)
        DropBenchDatabase(s);
    return code;
}
