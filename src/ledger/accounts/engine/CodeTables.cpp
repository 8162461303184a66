/*
 * Saves, links and deletes rows of three tables that share one shape: id, code, name and
 * description. columnsOf turns the table chosen by the caller into fixed names, which are put into
 * the SQL text, while what the user typed is passed as bound values. Saving and linking run in a
 * transaction and report through CodeRowSave; returning before the commit is how a failed step
 * keeps earlier ones from being stored. The deletes are single statements and hand back the raw
 * DbResult.
 */
#include "ledger/accounts/engine/CodeTables.h"

#include "core/Database.h"

namespace {

// Every table and column name put into a statement comes from here.
struct TableColumns
{
    const char *table, *id, *code, *name, *description;
};

TableColumns columnsOf(CodeTable table)
{
    switch (table) {
    case CodeTable::Project:
        return {"H_Project", "ID_Pr", "Code_Pr", "Name_Pr", "Sharh_Pr"};
    case CodeTable::Hazine:
        return {"H_Hazine", "ID_Hz", "Code_Hz", "Name_Hz", "Sharh_Hz"};
    // Leaves the switch for the return below it, which also gives the function a value on every
    // path.
    case CodeTable::Sarfasl:
        break;
    }
    return {"H_Sarfasl", "ID_SF", "Code_SF", "Name_SF", "Sharh_SF"};
}

// The outcome needs no setting, since a new CodeRowSave starts as Failed.
CodeRowSave failed(const DbResult &r)
{
    CodeRowSave s;
    s.failure = r;
    return s;
}

// The commit itself gives only yes or no, so the DbResult for the caller is made from the
// connection here.
CodeRowSave failedCommit(Database &db)
{
    return failed(Sql::stepFailed(db, "COMMIT"));
}

const QString LinkCount = QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_SF = ? AND ID_H = ?");
const QString InsertLink = QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?)");

} // namespace

DbResult DeleteCodeRow(Database &db, CodeTable table, qint64 id)
{
    const TableColumns c = columnsOf(table);
    // A table or column name can't be a bound value in SQL, so names are inserted as text and only
    // the id is bound.
    return Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.id)),
                     {id});
}

DbResult UnlinkSarfasl(Database &db, qint64 linkId)
{
    return Sql::exec(db, QStringLiteral("DELETE FROM H_Sarfasl_H WHERE ID_SFH = ?"), {linkId});
}

CodeRowSave SaveCodeRow(Database &db, CodeTable table, qint64 id, const CodeRow &row, qint64 accountId)
{
    const TableColumns c = columnsOf(table);
    const QString t = QLatin1String(c.table), idCol = QLatin1String(c.id), codeCol = QLatin1String(c.code),
                  nameCol = QLatin1String(c.name), descCol = QLatin1String(c.description);

    Transaction tx(db);
    if (!tx.isActive()) {
        return failed(Sql::stepFailed(db, "BEGIN"));
    }
    // Leaves out the row being edited, so keeping its own code is no duplicate. Every id below 1
    // means a new row and is passed as -1.
    const DbResult taken =
        Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 <> ?").arg(t, codeCol, idCol),
                   {row.code, id < 1 ? qint64(-1) : id});
    if (!taken)
        return failed(taken);
    if (taken.toInt() > 0) {
        CodeRowSave s;
        s.outcome = CodeRowOutcome::DuplicateCode;
        return s;
    }

    // The order matches the column lists of both statements; the update appends the id as the
    // fifth value, for its WHERE.
    const QVariantList values{row.code, row.name, row.description};
    qint64 savedId = id;
    if (id < 1) {
        const DbResult inserted = Sql::first(db,
                                             QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?) RETURNING %5")
                                                 .arg(t, codeCol, nameCol, descCol, idCol),
                                             values);
        if (!inserted || !inserted.found)
            return failed(inserted);
        savedId = inserted.toInt();
    } else {
        const DbResult updated = Sql::exec(db,
                                           QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ?")
                                               .arg(t, codeCol, nameCol, descCol, idCol),
                                           QVariantList(values) << id);
        if (!updated)
            return failed(updated);
    }
    // Comes after the insert because the link needs the new heading's id. An existing heading is
    // not linked here, even with an account given; LinkSarfasl does that.
    if (table == CodeTable::Sarfasl && id < 1 && accountId != 0) {
        const DbResult linked = Sql::exec(db, InsertLink, {savedId, accountId});
        if (!linked)
            return failed(linked);
    }
    if (!tx.commit())
        return failedCommit(db);
    CodeRowSave s;
    s.outcome = CodeRowOutcome::Saved;
    s.id = savedId;
    return s;
}

CodeRowSave LinkSarfasl(Database &db, qint64 headingId, qint64 accountId)
{
    Transaction tx(db);
    if (!tx.isActive()) {
        return failed(Sql::stepFailed(db, "BEGIN"));
    }
    const DbResult linked = Sql::first(db, LinkCount, {headingId, accountId});
    if (!linked)
        return failed(linked);
    // A pair that is linked already is left as it is and still reported as Saved, so repeating the
    // call adds no second link.
    if (linked.toInt() == 0) {
        const DbResult inserted = Sql::exec(db, InsertLink, {headingId, accountId});
        if (!inserted)
            return failed(inserted);
    }
    if (!tx.commit())
        return failedCommit(db);
    CodeRowSave s;
    s.outcome = CodeRowOutcome::Saved;
    s.id = headingId;
    return s;
}
