/*
 * Reads and writes the services settings row by column position. Loading puts the defaults in
 * place first and then overwrites them, so the caller has usable values even after a failed or
 * empty read. Saving checks the account pair, tries an update and falls back to an insert, all
 * inside one transaction.
 */
#include "inventory/services/engine/ServiceSettings.h"

#include "core/Database.h"
#include "inventory/services/engine/ServicesEngineTexts.h"
#include "ledger/accounts/engine/Accounts.h"

namespace {
QVariant idOrNull(qint64 id)
{
    // An id of 0 or less is bound as a typed null, so "no account" reaches the column as NULL and
    // not as the number 0.
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

ServiceSettings DefaultServiceSettings()
{
    ServiceSettings s;
    s.titr = ServicesEngineTexts::DefaultTitr;
    s.emza1 = ServicesEngineTexts::DefaultEmza1;
    s.emza2 = ServicesEngineTexts::DefaultEmza2;
    s.emza3 = ServicesEngineTexts::DefaultEmza3;
    return s;
}

DbResult LoadServiceSettings(Database &db, ServiceSettings *out)
{
    *out = DefaultServiceSettings();
    const DbResult r = Sql::first(db, QStringLiteral("SELECT ID_H_KH_TK, ID_SFH_KH_TK, TopTitr, Titr, Matn1, Matn2, "
                                                     "Emza1, Emza2, Emza3 FROM KH_Setting"));
    // `out` already holds the defaults here; `ok` and `found` tell the caller whether the read
    // failed or the table was empty.
    if (!r.ok || !r.found)
        return r;
    out->discountAccount = r.toInt(0);
    out->discountSfh = r.toInt(1);
    // Same order as the SELECT from column 2 on: i = 0 puts column 2 in topTitr, i = 6 puts column
    // 8 in emza3. A new text must be added to both and to the loop's limit.
    QString *texts[] = {&out->topTitr, &out->titr, &out->matn1, &out->matn2, &out->emza1, &out->emza2, &out->emza3};
    for (int i = 0; i < 7; ++i)
        *texts[i] = r.value(2 + i).toString();
    return r;
}

ServiceSettingsResult SaveServiceSettings(Database &db, const ServiceSettings &s, QString *error)
{
    Transaction tx(db);
    if (!tx.isActive())
        return ServiceSettingsResult::Failed;
    const int sound = AccountPairIsSound(db, s.discountAccount, s.discountSfh, true);
    // Below zero means the check itself failed, so it is told apart before the plain "not sound"
    // of 0.
    if (sound < 0)
        return ServiceSettingsResult::Failed;
    if (!sound)
        return ServiceSettingsResult::BadAccount;
    // Both statements below bind this one list, so their columns must stay in this order.
    const QVariantList values{idOrNull(s.discountAccount),
                              idOrNull(s.discountSfh),
                              s.topTitr,
                              s.titr,
                              s.matn1,
                              s.matn2,
                              s.emza1,
                              s.emza2,
                              s.emza3};
    // One row: the update finds it, or the insert adds it.
    DbResult r = Sql::exec(db,
                           QStringLiteral("UPDATE KH_Setting SET ID_H_KH_TK = ?, ID_SFH_KH_TK = ?, TopTitr = ?, "
                                          "Titr = ?, Matn1 = ?, Matn2 = ?, Emza1 = ?, Emza2 = ?, Emza3 = ?"),
                           values);
    // A failed update skips the insert and keeps its own error for the report below.
    if (r.ok && r.rowsAffected == 0)
        r = Sql::exec(db,
                      QStringLiteral("INSERT INTO KH_Setting (ID_H_KH_TK, ID_SFH_KH_TK, TopTitr, Titr, Matn1, Matn2, "
                                     "Emza1, Emza2, Emza3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    if (!r) {
        Sql::TellError(error, r);
        return ServiceSettingsResult::Failed;
    }
    return tx.commit() ? ServiceSettingsResult::Saved : ServiceSettingsResult::Failed;
}
