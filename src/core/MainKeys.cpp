/*
 * Clears repeated rows out of three tables of the main database and then runs a schema script on
 * the same connection. Each helper reads its whole table first, noting what has to change, and
 * sends its UPDATE, DELETE or INSERT statements only after that read has ended. The helpers run in
 * a fixed chain that stops at the first failure, so the script only meets data that all three have
 * settled. No transaction is opened here, so undoing a half-finished run is left to the caller.
 */
#include "core/MainKeys.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "core/Upgrade.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <limits>

namespace {

const QString Sender = QStringLiteral("SettleMainKeys");

void note(const QString &text)
{
    WriteLog(nullptr, 0, text, Sender, QString());
}

bool failed(const DbResult &r, QString *error)
{
    Sql::TellError(error, r);
    return false;
}

// Sorting by code and then ID_U puts repeats next to each other with the lowest ID_U first, so
// comparing with the previous row is enough. With codes 5, 5, 9 on users 1, 2, 3, user 2 is moved
// and gets 10.
bool settleUserCodes(Database &main, QString *error)
{
    QList<QPair<int, qint64>> moved; // ID_U, the code it had
    QSet<qint64> used;
    qint64 largest = 0;
    qint64 previous = 0;
    // Without this flag a lowest code of 0 would look like a repeat of the starting value of
    // `previous`.
    bool first = true;
    const DbResult read = Sql::forEach(main, QStringLiteral("SELECT ID_U, Code_U FROM PUser ORDER BY Code_U, ID_U"), {},
                                       [&](const QSqlQuery &q) {
                                           const qint64 code = q.value(1).toLongLong();
                                           if (!first && code == previous)
                                               moved << qMakePair(q.value(0).toInt(), code);
                                           first = false;
                                           previous = code;
                                           used.insert(code);
                                           largest = qMax(largest, code);
                                           return true;
                                       });
    if (!read.ok)
        return failed(read, error);

    // The next codes after the largest, as a new user would get; past the
    // column's range, the smallest unused ones.
    qint64 next = largest;
    for (const auto &[id, code] : moved) {
        ++next;
        // A largest code of 2147483647 makes `next` one too big for an int, so the search restarts
        // at 1 and the loop below climbs to the first unused code.
        if (next > std::numeric_limits<int>::max())
            next = 1;
        while (used.contains(next))
            ++next;
        // Codes given out here count as used too, so a restart at 1 cannot hand the same one to a
        // later user.
        used.insert(next);
        const DbResult r = Sql::exec(main, QStringLiteral("UPDATE PUser SET Code_U = ? WHERE ID_U = ?"), {next, id});
        if (!r.ok)
            return failed(r, error);
        note(QStringLiteral("user %1: login code %2 was repeated, now %3").arg(id).arg(code).arg(next));
    }
    return true;
}

bool settleWorkstations(Database &main, QString *error)
{
    QList<int> dropped;
    QString previous;
    bool first = true;
    const DbResult read = Sql::forEach(
        main, QStringLiteral("SELECT sysid, sysCom, Vahed, TimeMin, TimeMax FROM Sysclient ORDER BY sysCom, sysid"), {},
        [&](const QSqlQuery &q) {
            const QString name = q.value(1).toString();
            if (!first && name == previous) {
                dropped << q.value(0).toInt();
                // Logged during the read because only the sysid is carried to the delete loop. The
                // three texts go into one arg call so that a percent sign and digit inside one of
                // them is not taken for a placeholder.
                note(QStringLiteral("workstation %1 (unit %2, hours %3 to %4) repeated an earlier row and was removed")
                         .arg(q.value(0).toInt())
                         .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString()));
            }
            first = false;
            previous = name;
            return true;
        });
    if (!read.ok)
        return failed(read, error);
    for (int id : dropped) {
        const DbResult r = Sql::exec(main, QStringLiteral("DELETE FROM Sysclient WHERE sysid = ?"), {id});
        if (!r.ok)
            return failed(r, error);
    }
    return true;
}

// Deletes every row and inserts the first one again, so no column is needed to tell the rows
// apart. With no row or just one it returns before writing anything.
bool settleCompanyRow(Database &main, QString *error)
{
    // The first row of an unordered read is the one the program reads.
    QSqlRecord kept;
    QVariantList values;
    int rows = 0;
    const DbResult read = Sql::forEach(main, QStringLiteral("SELECT * FROM Setting"), {}, [&](const QSqlQuery &q) {
        if (rows++ == 0) {
            kept = q.record();
            for (int i = 0; i < kept.count(); ++i)
                values << q.value(i);
        }
        return true;
    });
    if (!read.ok)
        return failed(read, error);
    if (rows <= 1)
        return true;

    // The column names come from the database's own answer; only plain names
    // are written back.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList columns, marks;
    for (int i = 0; i < kept.count(); ++i) {
        // Column names are joined into the SQL text, where a bound value cannot stand. The check
        // comes before the DELETE, so a refused name leaves the table as it was.
        if (!plainName.match(kept.fieldName(i)).hasMatch()) {
            if (error)
                *error = QStringLiteral("Setting has a column of an unexpected name");
            return false;
        }
        // `columns`, `marks` and `values` keep the order of the record, which is what ties each
        // bound value to its column.
        columns << kept.fieldName(i);
        marks << QStringLiteral("?");
    }
    DbResult r = Sql::exec(main, QStringLiteral("DELETE FROM Setting"));
    if (!r.ok)
        return failed(r, error);
    r = Sql::exec(main,
                  QStringLiteral("INSERT INTO Setting (") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                  values);
    if (!r.ok)
        return failed(r, error);
    note(QStringLiteral("Setting held %1 rows; the first, which the program reads, is kept").arg(rows));
    return true;
}

} // namespace

bool SettleMainKeys(Database &main, const QString &script, QString *error)
{
    if (!settleUserCodes(main, error) || !settleWorkstations(main, error) || !settleCompanyRow(main, error))
        return false;
    return RunSchemaFiles(main, script, error);
}
