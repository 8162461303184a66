/*
 * RegisterReference fills one list for the whole process, and IsReferenced queries the matching
 * columns one by one until a column holds the id or a query fails. No therefore means that each
 * usable column was asked without a hit.
 */
#include "core/References.h"

#include "core/Sql.h"
#include "core/Upgrade.h"

#include <QList>

namespace {

struct Reference
{
    QString target;
    QString table;
    QString column;
};

QList<Reference> &references()
{
    static QList<Reference> refs;
    return refs;
}

bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // isLetterOrNumber accepts letters of all scripts; the bound of 128 leaves the ASCII ones.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void RegisterReference(const QString &target, const QString &table, const QString &column)
{
    for (const Reference &r : std::as_const(references())) {
        if (same(r.target, target) && same(r.table, table) && same(r.column, column))
            return;
    }
    references().append({target, table, column});
}

QStringList References(const QString &target)
{
    QStringList out;
    for (const Reference &r : std::as_const(references())) {
        if (same(r.target, target))
            out << r.table + QLatin1Char('.') + r.column;
    }
    return out;
}

Referenced IsReferenced(Database &db, const QString &target, const QVariant &id)
{
    for (const Reference &r : std::as_const(references())) {
        // Table and column names go into the SQL text, since only values can be bound, so anything
        // but a plain identifier is passed over.
        if (!same(r.target, target) || !isIdentifier(r.table) || !isIdentifier(r.column))
            continue;
        QString stored;
        if (SchemaObjectType(db, r.table, &stored) != QLatin1String("table"))
            continue;
        const DbResult found =
            Sql::first(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(stored, r.column), {id});
        // Stops at once, as a later column without a hit would prove nothing.
        if (!found)
            return Referenced::Failed;
        if (found.found)
            return Referenced::Yes;
    }
    return Referenced::No;
}
