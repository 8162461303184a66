/*
 * Hands out the next number of a column by proposing the largest stored one plus one and letting
 * the caller's insert decide whether it is still free. Table, column and scope are checked as text
 * because they are built into the SQL, while the values are bound. Each refused number is looked
 * up in the table, which tells a lost race from a conflict on some other key. Failures travel back
 * as a DbResult or an error text.
 */
#include "core/NextNumber.h"

#include <QRegularExpression>

namespace {
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// The scope is the program's own text: its values are bound, so quotes or a
// second statement in it mean a mistake in the caller.
bool isPlainCondition(const QString &where)
{
    return !where.contains(QLatin1Char(';')) && !where.contains(QLatin1Char('\'')) &&
           !where.contains(QLatin1String("--"));
}

QString checkRule(const NumberRule &rule)
{
    if (!isPlainName(rule.table) || !isPlainName(rule.column))
        return QStringLiteral("the number's table or column is not a plain name");
    if (!isPlainCondition(rule.scopeWhere))
        return QStringLiteral("the number's scope is not a plain condition");
    return {};
}

// The brackets keep an OR inside the scope from widening the rest of the condition. The scope is
// added at the end, so its values must be bound after those `sql` already has.
QString scoped(const QString &sql, const NumberRule &rule, bool hasWhere)
{
    if (rule.scopeWhere.trimmed().isEmpty())
        return sql;
    return sql + (hasWhere ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + rule.scopeWhere +
           QLatin1Char(')');
}

// Lets digit texts be compared by value: "0099" and "100" become 99 and 100, where text order
// could mislead.
qint64 numberOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong() : v.toLongLong();
}

DbResult failedRead(const QString &sql, const QString &why)
{
    DbResult r;
    r.sql = sql;
    r.error = QSqlError(why, QString(), QSqlError::StatementError);
    return r;
}
} // namespace

// The width is only a minimum, so "9999" is followed by "10000". A text that is empty or not all
// digits gives an invalid QVariant, unlike a null, which gives 1.
QVariant NewCode(const QVariant &maxCode)
{
    if (!maxCode.isValid() || maxCode.isNull())
        return 1;
    if (maxCode.typeId() == QMetaType::QString) {
        const QString text = maxCode.toString().trimmed();
        bool ok = false;
        const qulonglong n = text.toULongLong(&ok);
        if (!ok)
            return QVariant();
        // Keep the width, so "0099" is followed by "0100".
        return QStringLiteral("%1").arg(n + 1, int(text.size()), 10, QLatin1Char('0'));
    }
    bool ok = false;
    const qlonglong n = maxCode.toLongLong(&ok);
    return ok ? QVariant(n + 1) : QVariant();
}

QVariant ProposeNextNumber(Database &db, const NumberRule &rule, DbResult *result)
{
    const QString bad = checkRule(rule);
    if (!bad.isEmpty()) {
        if (result)
            *result = failedRead(rule.table, bad);
        return QVariant();
    }
    const QString sql = scoped(QStringLiteral("SELECT MAX(%1) FROM %2").arg(rule.column, rule.table), rule, false);
    DbResult r = Sql::first(db, sql, rule.scopeValues);
    QVariant next;
    if (r.ok) {
        // MAX over no rows still returns one row holding null, so an empty scope shows here and
        // not as a missing row.
        if (r.isNull(0)) {
            next = rule.first;
        } else {
            next = NewCode(r.value(0));
            if (!next.isValid()) {
                r.ok = false;
                r.error = QSqlError(QStringLiteral("the largest number is not a number"), QString(),
                                    QSqlError::StatementError);
            } else if (numberOf(next) < numberOf(rule.first)) {
                // With `first` at 1000 and a largest stored number of 57, the proposal 58 is
                // raised to 1000.
                next = rule.first;
            }
        }
    }
    if (result)
        *result = r;
    return r.ok ? next : QVariant();
}

// An insert held off by a conflict is a statement that succeeded, so it has no error of its own
// and the text in `taken` is used instead.
DbResult NumberFailure(const TakenNumber &taken, const DbResult &insert, const QString &insertSql)
{
    if (!insert.ok && insert.error.isValid())
        return insert;
    return failedRead(insertSql, taken.error.isEmpty() ? QStringLiteral("no number was taken") : taken.error);
}

NumberInsert InsertUnlessTaken(Database &db, const QString &insertSql, const QVariantList &values, DbResult *result)
{
    static const QRegularExpression doNothing(QStringLiteral("\\bON\\s+CONFLICT\\b.*\\bDO\\s+NOTHING\\b"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    if (!doNothing.match(insertSql).hasMatch()) {
        // A plain INSERT would fail on the taken number and, on PostgreSQL,
        // take the save's transaction with it.
        if (result)
            *result = failedRead(insertSql, QStringLiteral("the insert does not say ON CONFLICT DO NOTHING"));
        return NumberInsert::Failed;
    }
    const DbResult r = Sql::exec(db, insertSql, values);
    if (result)
        *result = r;
    // A negative row count means the count is unknown, so it cannot tell inserted from taken and
    // is treated as a failure.
    if (!r.ok || r.rowsAffected < 0)
        return NumberInsert::Failed;
    return r.rowsAffected > 0 ? NumberInsert::Inserted : NumberInsert::Taken;
}

// Meant to run in the same transaction as the rest of the save. `insertRow` may be called many
// times, so it should do nothing that cannot be repeated beyond the insert itself.
TakenNumber TakeNextNumber(Database &db, const NumberRule &rule,
                           const std::function<NumberInsert(const QVariant &candidate)> &insertRow)
{
    TakenNumber out;
    QVariant last;
    for (int attempt = 1; attempt <= rule.attempts; ++attempt) {
        DbResult read;
        QVariant candidate = ProposeNextNumber(db, rule, &read);
        if (!candidate.isValid()) {
            out.error = read.error.text();
            return out;
        }
        // Never offer again a number already refused, whatever the largest
        // stored one says now.
        if (last.isValid() && numberOf(candidate) <= numberOf(last))
            candidate = NewCode(last);
        // Why the step above matters: in a text column holding "9" and "10", MAX gives "9" and
        // "10" is proposed. Once that is refused, the next round proposes "10" again, and NewCode
        // turns it into "11".
        out.attempts = attempt;
        switch (insertRow(candidate)) {
        case NumberInsert::Inserted:
            out.ok = true;
            out.number = candidate;
            return out;
        case NumberInsert::Failed:
            out.error = QStringLiteral("the row with number %1 could not be inserted").arg(candidate.toString());
            return out;
        case NumberInsert::Taken:
            break;
        }
        // Nothing went in. When the number is not there after all, another
        // unique key of the row held it off, and no other number will help.
        const DbResult there = Sql::first(
            db, scoped(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(rule.table, rule.column), rule, true),
            QVariantList{candidate} + rule.scopeValues);
        // A failed lookup ends the attempts, since it leaves open whether another number would
        // help.
        if (!there.ok) {
            out.error = there.error.text();
            return out;
        }
        if (!there.found) {
            out.error = QStringLiteral("the row is held off by another unique key than its number");
            return out;
        }
        last = candidate;
    }
    out.error = QStringLiteral("no free number after %1 attempts").arg(rule.attempts);
    return out;
}
