/*
 * Readies the check leaves for their unique key: fills in each leaf's missing bank account,
 * numbers the leaves that share an account and a serial, then has the schema files run. The old
 * key is dropped first, since the updates in between may pass through states it would refuse. The
 * first step that fails ends the run with false and its reason in `error`, so each later step can
 * count on the earlier ones.
 */
#include "core/CheckSerials.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "core/Upgrade.h"

namespace {

bool failed(const DbResult &r, QString *error)
{
    Sql::TellError(error, r);
    return false;
}

} // namespace

bool SettleCheckSerials(Database &db, const QString &files, QString *error)
{
    for (const char *column : {"ID_B INTEGER", "Twin SMALLINT NOT NULL DEFAULT 0"}) {
        if (!AddMissingColumn(db, QStringLiteral("K_Checks"), QString::fromLatin1(column), error))
            return false;
    }
    // A period restored from an old backup has the key already and leaves
    // without their account; the key comes back once they are settled.
    DbResult r = Sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS IX_K_Checks_Serial"));
    if (!r)
        return failed(r, error);
    // A leaf whose book is not found keeps a null account; null equals nothing in the join below,
    // so such a leaf is never counted as a repeat.
    r = Sql::exec(db, QStringLiteral("UPDATE K_Checks SET ID_B = (SELECT d.ID_B FROM K_Daste d "
                                     "WHERE d.ID_D = K_Checks.ID_D) WHERE ID_B IS NULL"));
    if (!r)
        return failed(r, error);

    // Every leaf of a repeated serial after the first, in the order the
    // books were made; only these change.
    struct Repeat
    {
        qint64 leaf, book, bank, serial, kept;
        int twin;
    };
    // Gathered while reading and written afterwards, so that the table is not changed under the
    // open query.
    QList<Repeat> repeats;
    qint64 bank = 0, serial = 0, kept = 0;
    int twin = 0;
    r = Sql::forEach(db,
                     QStringLiteral("SELECT c.ID_CH, c.ID_D, c.ID_B, c.Code_CH FROM K_Checks c "
                                    "JOIN (SELECT ID_B, Code_CH FROM K_Checks GROUP BY ID_B, Code_CH "
                                    "HAVING COUNT(*) > 1) r ON r.ID_B = c.ID_B AND r.Code_CH = c.Code_CH "
                                    "ORDER BY c.ID_B, c.Code_CH, c.ID_CH"),
                     {}, [&](const QSqlQuery &q) {
                         const qint64 leaf = q.value(0).toLongLong();
                         // `twin` is 0 only before the first row, so even account 0 with serial 0
                         // starts a group. With leaves 7, 9 and 12 on one serial, 7 becomes `kept`
                         // and is not stored, 9 gets twin 1 and 12 gets twin 2.
                         if (twin == 0 || q.value(2).toLongLong() != bank || q.value(3).toLongLong() != serial) {
                             bank = q.value(2).toLongLong();
                             serial = q.value(3).toLongLong();
                             kept = leaf;
                             twin = 1;
                             return true;
                         }
                         repeats << Repeat{leaf, q.value(1).toLongLong(), bank, serial, kept, twin++};
                         return true;
                     });
    if (!r)
        return failed(r, error);
    for (const Repeat &x : repeats) {
        r = Sql::exec(db, QStringLiteral("UPDATE K_Checks SET Twin = ? WHERE ID_CH = ?"), {x.twin, x.leaf});
        if (!r)
            return failed(r, error);
        WriteLog(nullptr, 0,
                 QStringLiteral("check leaf %1 of book %2 repeats serial %3 of bank account %4 (leaf %5); kept as "
                                "repeat %6")
                     .arg(x.leaf)
                     .arg(x.book)
                     .arg(x.serial)
                     .arg(x.bank)
                     .arg(x.kept)
                     .arg(x.twin),
                 QStringLiteral("SettleCheckSerials"), QString());
    }
    // Runs last, because the key these files create needs the repeats numbered.
    return RunSchemaFiles(db, files, error);
}
