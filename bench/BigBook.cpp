/*
 * Fills a period database with a computed book and opens such books for the benchmarks.
 * FillBigBook writes the chart row by row, then vouchers and lines with one recursive INSERT each,
 * all in one transaction. The steps agree through id arithmetic instead of lookups, so a formula
 * changed in fillChart must change in the line statement too. OpenBigBook reuses a kept book or
 * has MakeBigBook build the schema, fill it and gather statistics; it signals failure by leaving
 * `db` closed.
 */
#include "BigBook.h"

#include "BenchBook.h"

#include "core/Sql.h"
#include "core/Upgrade.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs one statement with its values bound; false with the reason.
bool run(Database &db, const QString &sql, const QVariantList &values, QString *error)
{
    // Values bind by position, so their order must follow the question marks. The SQL text joins
    // the driver's message to tell which statement failed.
    QSqlQuery q(db.sql());
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text() + QStringLiteral(": ") + sql;
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text() + QStringLiteral(": ") + sql;
        return false;
    }
    return true;
}

bool plain(Database &db, const QString &sql, QString *error)
{
    QSqlQuery q(db.sql());
    if (!q.exec(sql)) {
        if (error)
            *error = q.lastError().text() + QStringLiteral(": ") + sql;
        return false;
    }
    return true;
}

// The days of a solar year in order, "yyyy/mm/dd": six months of 31 days,
// five of 30 and Esfand of 29.
QStringList yearDays(const QString &year)
{
    // 6 * 31 + 5 * 30 + 29 gives 365 entries, and a day's position becomes its D in Bench_Day.
    // Zero padding makes text order the same as date order.
    QStringList days;
    for (int m = 1; m <= 12; ++m) {
        const int length = m <= 6 ? 31 : (m <= 11 ? 30 : 29);
        for (int d = 1; d <= length; ++d)
            days << QStringLiteral("%1/%2/%3").arg(year).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
    }
    return days;
}

bool fillChart(Database &db, const BigBookSize &size, QString *error)
{
    const QString sath = QStringLiteral("INSERT INTO H_Sath (ID_ST, Code_ST, Name_ST, Len_ST, Color_ST) VALUES (?, ?, ?, ?, 0)");
    if (!run(db, sath, {1, 1, QStringLiteral("كل"), 1}, error) ||
        !run(db, sath, {2, 2, QStringLiteral("معين"), 2}, error) ||
        !run(db, sath, {3, 3, QStringLiteral("تفصيلي"), 3}, error))
        return false;

    const QString account =
        QStringLiteral("INSERT INTO Norek (ID_H, Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Each level appends its padded segment to the parent's code. For a = 3, b = 4, c = 0 and 9
    // leaves per parent, account "3" has id 4, "304" has 11 + 34 = 45 and "304001" has 111 + 34 *
    // 9 = 417.
    for (int a = 0; a < 10; ++a) {
        const QString code = QString::number(a);
        // Eight balance-sheet groups (kinds 1 to 5), then income and costs,
        // so the year's end has both classes to close.
        const int kind = a < 8 ? 1 + a % 5 : 6 + (a - 8);
        if (!run(db, account, {a + 1, code, code, QStringLiteral("حساب كل ") + code, QStringLiteral(""), kind, 1}, error))
            return false;
        for (int b = 0; b < 10; ++b) {
            const QString seg = QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
            const QString code2 = code + seg;
            if (!run(db, account,
                     {11 + a * 10 + b, code2, seg, QStringLiteral("حساب معين ") + code2, code, QVariant(), 2}, error))
                return false;
            for (int c = 0; c < size.leavesPerParent; ++c) {
                const QString seg3 = QStringLiteral("%1").arg(c + 1, 3, 10, QLatin1Char('0'));
                const QString code3 = code2 + seg3;
                const int id = BigBookFirstLeafId + (a * 10 + b) * size.leavesPerParent + c;
                if (!run(db, account, {id, code3, seg3, QStringLiteral("حساب تفصيلي ") + code3, code2, QVariant(), 3},
                         error))
                    return false;
            }
        }
    }

    const QString heading = QStringLiteral("INSERT INTO H_Sarfasl (ID_SF, Code_SF, Name_SF) VALUES (?, ?, ?)");
    for (int k = 1; k <= 50; ++k)
        if (!run(db, heading, {k, QString::number(100 + k), QStringLiteral("سرفصل ") + QString::number(k)}, error))
            return false;
    const QString link = QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SFH, ID_SF, ID_H) VALUES (?, ?, ?)");
    const int leaves = BigBookLeaves(size);
    // The line statement in FillBigBook computes these link ids again for ID_SFH. The shift of 17
    // keeps a leaf's two headings different: k = 40 links to 41 and, from 57 % 50 + 1, to 8.
    for (int k = 0; k < leaves; ++k) {
        if (!run(db, link, {2 * k + 1, k % 50 + 1, BigBookFirstLeafId + k}, error) ||
            !run(db, link, {2 * k + 2, (k + 17) % 50 + 1, BigBookFirstLeafId + k}, error))
            return false;
    }
    for (int k = 1; k <= 20; ++k)
        if (!run(db, QStringLiteral("INSERT INTO H_Project (ID_Pr, Code_Pr, Name_Pr) VALUES (?, ?, ?)"),
                 {k, k, QStringLiteral("پروژه ") + QString::number(k)}, error))
            return false;
    for (int k = 1; k <= 10; ++k)
        if (!run(db, QStringLiteral("INSERT INTO H_Hazine (ID_Hz, Code_Hz, Name_Hz) VALUES (?, ?, ?)"),
                 {k, k, QStringLiteral("مركز ") + QString::number(k)}, error))
            return false;
    return true;
}

// Moves PostgreSQL's identity counters above the ids written explicitly.
bool moveIdentities(Database &db, QString *error)
{
    // Rows inserted with explicit ids do not advance a PostgreSQL sequence, so without this step
    // the next generated id could collide with an existing one.
    if (db.dialect() != Dialect::PostgreSQL)
        return true;
    const QList<QPair<QString, QString>> keys{
        {QStringLiteral("h_sath"), QStringLiteral("id_st")},     {QStringLiteral("norek"), QStringLiteral("id_h")},
        {QStringLiteral("h_sarfasl"), QStringLiteral("id_sf")},  {QStringLiteral("h_sarfasl_h"), QStringLiteral("id_sfh")},
        {QStringLiteral("h_project"), QStringLiteral("id_pr")},  {QStringLiteral("h_hazine"), QStringLiteral("id_hz")},
        {QStringLiteral("sanad"), QStringLiteral("id_s")},       {QStringLiteral("ssanad"), QStringLiteral("id_ss")}};
    // With false as its third argument, setval makes the value the next one handed out: 20
    // projects give 21, and an empty table gives 1 through COALESCE.
    for (const auto &k : keys) {
        if (!plain(db,
                   QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                  "(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), false)")
                       .arg(k.first, k.second),
                   error))
            return false;
    }
    return true;
}

} // namespace

bool FillBigBook(Database &db, const BigBookSize &size, QString *error)
{
    // An odd linesPerVoucher would split a debit and credit pair over two vouchers, and more than
    // 999 leaves would not fit the three-digit segment.
    if (size.lines < 2 || size.linesPerVoucher < 2 || size.linesPerVoucher % 2 != 0 || size.leavesPerParent < 1 ||
        size.leavesPerParent > 999) {
        if (error)
            *error = QStringLiteral("bad book size");
        return false;
    }
    const int vouchers = (size.lines + size.linesPerVoucher - 1) / size.linesPerVoucher;
    const int leaves = BigBookLeaves(size);

    {
        // The inner block ends the transaction before statistics are gathered, since PostgreSQL
        // rejects VACUUM inside one. Each early return leaves it uncommitted.
        Transaction tx(db);
        if (!fillChart(db, size, error))
            return false;
        // The days of the year, numbered from 0, for the voucher dates.
        if (!plain(db, QStringLiteral("CREATE TABLE Bench_Day (D INTEGER PRIMARY KEY, Date_S VARCHAR(10) NOT NULL)"),
                   error))
            return false;
        // Voucher n takes day (n - 1) * 365 / vouchers: of 400 vouchers the first gets 0 and the
        // last 399 * 365 / 400 = 364, so every voucher finds its day in the join.
        const QStringList days = yearDays(size.year);
        for (int d = 0; d < days.size(); ++d)
            if (!run(db, QStringLiteral("INSERT INTO Bench_Day (D, Date_S) VALUES (?, ?)"), {d, days.at(d)}, error))
                return false;

        // Vouchers 1..n spread over the year in number order.
        if (!run(db,
                 QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                "WITH RECURSIVE v(n) AS (SELECT CAST(1 AS BIGINT) UNION ALL "
                                "SELECT n + 1 FROM v WHERE n < ?) "
                                "SELECT n, n, d.Date_S, 'سند ' || n, 1, "
                                "CASE WHEN n % 20 = 0 THEN 1 WHEN n % 3 = 0 THEN 3 ELSE 2 END, 90 "
                                "FROM v JOIN Bench_Day d ON d.D = ((n - 1) * ?) / ?"),
                 {vouchers, qint64(days.size()), vouchers}, error))
            return false;

        // Lines in pairs of one amount, debit then credit, on leaves spread
        // by a multiplicative step.
        if (!run(db,
                 QStringLiteral("INSERT INTO SSanad (ID_SS, ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source, "
                                "BGN_SS, Date_SS) "
                                "WITH RECURSIVE s(i) AS (SELECT CAST(1 AS BIGINT) UNION ALL "
                                "SELECT i + 1 FROM s WHERE i < ?), "
                                "l(i, p, k) AS (SELECT i, (i - 1) / 2, "
                                "((((i - 1) / 2) * 7919 + ((i - 1) % 2) * 313) % ?) FROM s) "
                                "SELECT i, (i - 1) / ? + 1, ? + k, 'شرح رديف ' || i, "
                                "CASE WHEN i % 2 = 1 THEN ((p * 7919) % 99991 + 1) * 100 ELSE 0 END, "
                                "CASE WHEN i % 2 = 0 THEN ((p * 7919) % 99991 + 1) * 100 ELSE 0 END, "
                                "CASE i % 3 WHEN 1 THEN 2 * k + 1 WHEN 2 THEN 2 * k + 2 END, "
                                "CASE WHEN i % 7 = 0 THEN (i / 7) % 20 + 1 END, "
                                "CASE WHEN i % 11 = 0 THEN (i / 11) % 10 + 1 END, 90, v.BGN, v.Date_S "
                                "FROM l JOIN Sanad v ON v.ID_S = (l.i - 1) / ? + 1"),
                 {qint64(size.lines), leaves, size.linesPerVoucher, BigBookFirstLeafId, size.linesPerVoucher}, error))
            return false;
        // Dropping the helper table in the same transaction keeps it out of the finished book.
        // Identities move last, once the highest ids are in place.
        if (!plain(db, QStringLiteral("DROP TABLE Bench_Day"), error) || !moveIdentities(db, error))
            return false;
        if (!tx.commit()) {
            if (error)
                *error = QStringLiteral("commit failed: ") + db.lastError().text();
            return false;
        }
    }
    return size.statistics ? GatherBigBookStatistics(db, error) : true;
}

BigBookSize BenchBigBookSize(int lines)
{
    // 4000 lines at 10 each are 400 vouchers, more than the 365 days. An MV_BENCH_LINES that is
    // not a number reads as 0, which FillBigBook refuses.
    BigBookSize size;
    size.lines = BenchSmoke() ? 4000 : lines; // small, with a voucher every day
    if (!BenchSmoke() && qEnvironmentVariableIsSet("MV_BENCH_LINES"))
        size.lines = qEnvironmentVariableIntValue("MV_BENCH_LINES");
    return size;
}

bool GatherBigBookStatistics(Database &db, QString *error)
{
    // SQLite: what ANALYZE (of any tool, or the program's PRAGMA optimize)
    // leaves. PostgreSQL: what autovacuum does after a large load, the
    // visibility map included, so index-only scans are possible.
    return plain(db, db.dialect() == Dialect::SQLite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"),
                 error);
}

bool MakeBigBook(Database &db, const BigBookSize &size, QString *error)
{
    return BuildDatabaseSchema(db, SchemaKind::Period, error) && FillBigBook(db, size, error);
}

// `kept` must not be null; it is set before anything can fail. Callers tell success by
// db.isOpen(), because settings come back either way.
ConnectionSettings OpenBigBook(Database &db, Dialect dialect, const QString &folder, const BigBookSize &size,
                               bool *kept, QString *error)
{
    const QString name = BenchSmoke() ? QString() : qEnvironmentVariable("MV_BENCH_BOOK");
    *kept = !name.isEmpty();
    ConnectionSettings s;
    if (!*kept) {
        s = BenchDatabase(dialect, folder);
    } else if (dialect == Dialect::SQLite) {
        s.database = QDir::temp().filePath(name + QStringLiteral(".db"));
    } else {
        s = BenchServer();
        if (!Database::databaseExists(s, name) && !Database::createDatabase(s, name, error))
            return s;
        s.database = name;
    }
    if (!db.open(s)) {
        if (error)
            *error = db.lastError().text();
        return s;
    }
    if (*kept) {
        // Enough lines, and the book is reused; too few, and it is refused instead of overwritten;
        // no count at all, as in a new file without the table, and the book is built below. A fill
        // that failed after its schema was built leaves a count of 0, so the next run refuses it.
        const DbResult lines = Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM SSanad"));
        if (lines.ok && lines.toInt() >= size.lines) {
            UpgradeOptions quiet;
            quiet.masterLogin = true;
            if (Update_DB(db, SchemaKind::Period, quiet) == UpgradeResult::Failed) {
                if (error)
                    *error = QStringLiteral("the kept book could not be upgraded");
                db.close();
            }
            return s;
        }
        if (lines.ok) {
            if (error)
                *error = QStringLiteral("the kept book is not a whole one; remove it");
            db.close();
            return s;
        }
    }
    if (!MakeBigBook(db, size, error))
        db.close();
    return s;
}

std::vector<OpenedBook> OpenBigBooks(const QString &folder, const BigBookSize &size,
                                     std::vector<ConnectionSettings> &made)
{
    std::vector<OpenedBook> books;
    for (Dialect dialect : BenchEngines()) {
        OpenedBook book{dialect == Dialect::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres"),
                        std::make_unique<Database>()};
        QString error;
        QElapsedTimer t;
        t.start();
        bool kept = false;
        const ConnectionSettings s = OpenBigBook(*book.db, dialect, folder, size, &kept, &error);
        // Recorded even when opening failed, since BenchDatabase may already have created the
        // database. A kept book stays off the list and so is not dropped.
        if (!kept)
            made.push_back(s);
        if (!book.db->isOpen()) {
            NoteBenchFailure(book.engine + QStringLiteral(": no book: ") + error);
            continue;
        }
        std::fprintf(stderr, "%s: book of %d lines ready in %lld ms\n", qPrintable(book.engine), size.lines,
                     qint64(t.elapsed()));
        books.push_back(std::move(book));
    }
    return books;
}
