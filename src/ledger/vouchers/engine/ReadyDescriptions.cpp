/*
 * Stores and removes rows of H_TSHarh, handing each database outcome back as a DbResult.
 */
#include "ledger/vouchers/engine/ReadyDescriptions.h"

DbResult SaveReadyDescription(Database &db, qint64 id, const QString &text)
{
    Transaction tx(db);
    if (!tx.isActive())
        return Sql::stepFailed(db, "BEGIN");
    // The lookup chooses between update and insert, so it shares the write's transaction.
    const DbResult found = Sql::first(db, QStringLiteral("SELECT ID_HSH FROM H_TSHarh WHERE ID_HSH = ?"), {id});
    if (!found)
        return found;
    // The insert names no ID_HSH: an `id` that was not found is dropped, not reused.
    const DbResult written =
        found.found ? Sql::exec(db, QStringLiteral("UPDATE H_TSHarh SET Sharh_HSH = ? WHERE ID_HSH = ?"), {text, id})
                    : Sql::exec(db, QStringLiteral("INSERT INTO H_TSHarh (Sharh_HSH) VALUES (?)"), {text});
    if (!written)
        return written;
    if (!tx.commit())
        return Sql::stepFailed(db, "COMMIT");
    return written;
}

DbResult DeleteReadyDescription(Database &db, qint64 id)
{
    return Sql::exec(db, QStringLiteral("DELETE FROM H_TSHarh WHERE ID_HSH = ?"), {id});
}
