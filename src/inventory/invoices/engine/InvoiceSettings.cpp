/*
 * Loads and saves the invoice settings row and parses rates typed by the user. A load starts from
 * the built-in defaults and lays the stored row over them, so a database without a row still gives
 * usable texts. A save first checks the account pairs, stopping at the first bad one, and opens
 * its transaction only after every check has passed. The column order in the SELECT, UPDATE and
 * INSERT has to stay in step with the positions used around them.
 */
#include "inventory/invoices/engine/InvoiceSettings.h"

#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/KeptStatements.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "ledger/accounts/engine/Accounts.h"

#include <QRegularExpression>

namespace {

// 1 a last-level account with its own link where it has links; 0 not a
// last-level account (none given included); 2 no sub-heading of its own
// chosen; -1 a read failed.
int checkPair(Database &db, const AccountPair &pair)
{
    // An unset account gets its answer without a query, the same one as an account that is not
    // last-level.
    if (pair.ID_H <= 0)
        return 0;
    switch (IsLeafNorekById(db, pair.ID_H)) {
    case NorekLeaf::Leaf:
        break;
    case NorekLeaf::Failed:
        return -1;
    default:
        return 0;
    }
    // Reached only for a last-level account. A negative answer is a failed read, 1 is sound, and
    // anything else becomes 2, which the save reports as NoSarfasl.
    const int sound = AccountPairIsSound(db, pair.ID_H, pair.ID_SFH, true);
    return sound < 0 ? -1 : sound == 1 ? 1 : 2;
}

} // namespace

InvoiceSettings DefaultInvoiceSettings()
{
    using namespace InvoiceTexts;
    InvoiceSettings s;
    // The top title and the first footer get no default here and stay empty.
    s.title = QString::fromUtf8(DefaultTitr);
    s.footer2 = QString::fromUtf8(DefaultMatn2);
    s.sign1 = QString::fromUtf8(DefaultEmza1);
    s.sign2 = QString::fromUtf8(DefaultEmza2);
    s.sign3 = QString::fromUtf8(DefaultEmza3);
    return s;
}

InvoiceSettingsRead LoadInvoiceSettings(Database &db)
{
    InvoiceSettingsRead out;
    // Set before the read, so the defaults are also there when the read fails or finds no row; ok
    // and stored tell these cases apart.
    out.settings = DefaultInvoiceSettings();
    // Kept prepared: every invoice save reads it.
    const DbResult r = Sql::firstKept(
        db,
        QStringLiteral("SELECT ID_K_H_Takh, ID_K_SFH_Takh, ID_F_H_Takh, ID_F_SFH_Takh, ID_H_AS, ID_SFH_AS, "
                       "ID_H_ML, ID_SFH_ML, Per_AS, Per_ML, TopTitr, Titr, Matn1, Matn2, Emza1, Emza2, Emza3 "
                       "FROM A_Setting ORDER BY ID_ST LIMIT 1"),
        {});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    if (!r.found)
        return out;
    out.stored = true;
    InvoiceSettings &s = out.settings;
    // Columns are read by position: 0 to 7 are the four pairs, account first, then its link.
    s.purchaseDiscount = {r.toInt(0), r.toInt(1)};
    s.salesDiscount = {r.toInt(2), r.toInt(3)};
    s.duty = {r.toInt(4), r.toInt(5)};
    s.vat = {r.toInt(6), r.toInt(7)};
    s.rates.duty = r.value(8).toDouble();
    s.rates.vat = r.value(9).toDouble();
    QString *texts[] = {&s.topTitle, &s.title, &s.footer1, &s.footer2, &s.sign1, &s.sign2, &s.sign3};
    // Columns 10 to 16 follow the order of the array above. A stored NULL becomes an empty text
    // and replaces the default.
    for (int i = 0; i < 7; ++i)
        *texts[i] = r.value(10 + i).toString();
    return out;
}

InvoiceSettingsSaveResult SaveInvoiceSettings(Database &db, const InvoiceSettings &s)
{
    InvoiceSettingsSaveResult out;
    const AccountPair pairs[] = {s.purchaseDiscount, s.salesDiscount, s.duty, s.vat};
    for (int i = 0; i < 4; ++i) {
        // Indexes 2 and 3 are duty and tax, which may be left unset. An unset discount pair goes
        // on to the check and is refused there.
        if (i >= 2 && pairs[i].ID_H <= 0)
            continue;
        const int c = checkPair(db, pairs[i]);
        if (c < 0) {
            out.failure = Sql::stepFailed(db, "SELECT");
            return out;
        }
        if (c != 1) {
            out.outcome = c == 0 ? InvoiceSettingsSave::NotLastLevel : InvoiceSettingsSave::NoSarfasl;
            // The index tells the caller which pair to point at, so the array order must match the
            // numbering of `pair` in the header.
            out.pair = i;
            return out;
        }
    }
    // Bound by position to both statements below. The row's key is a literal in each, which lets
    // one list serve the two.
    const QVariantList values = {EmptyToNull(s.purchaseDiscount.ID_H),
                                 EmptyToNull(s.purchaseDiscount.ID_SFH),
                                 EmptyToNull(s.salesDiscount.ID_H),
                                 EmptyToNull(s.salesDiscount.ID_SFH),
                                 EmptyToNull(s.duty.ID_H),
                                 EmptyToNull(s.duty.ID_SFH),
                                 EmptyToNull(s.vat.ID_H),
                                 EmptyToNull(s.vat.ID_SFH),
                                 s.rates.duty,
                                 s.rates.vat,
                                 s.topTitle,
                                 s.title,
                                 s.footer1,
                                 s.footer2,
                                 s.sign1,
                                 s.sign2,
                                 s.sign3};
    Transaction tx(db);
    DbResult r = Sql::exec(db,
                           QStringLiteral("UPDATE A_Setting SET ID_K_H_Takh = ?, ID_K_SFH_Takh = ?, ID_F_H_Takh = ?, "
                                          "ID_F_SFH_Takh = ?, ID_H_AS = ?, ID_SFH_AS = ?, ID_H_ML = ?, ID_SFH_ML = ?, "
                                          "Per_AS = ?, Per_ML = ?, TopTitr = ?, Titr = ?, Matn1 = ?, Matn2 = ?, "
                                          "Emza1 = ?, Emza2 = ?, Emza3 = ? WHERE ID_ST = 1"),
                           values);
    // No row was updated, so this is the first save and the row is inserted with key 1.
    if (r && r.rowsAffected == 0)
        r = Sql::exec(db,
                      QStringLiteral("INSERT INTO A_Setting (ID_K_H_Takh, ID_K_SFH_Takh, ID_F_H_Takh, ID_F_SFH_Takh, "
                                     "ID_H_AS, ID_SFH_AS, ID_H_ML, ID_SFH_ML, Per_AS, Per_ML, TopTitr, Titr, Matn1, "
                                     "Matn2, Emza1, Emza2, Emza3, ID_ST) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                      values);
    if (!r) {
        out.failure = r;
        return out;
    }
    // The outcome stays Failed until the commit has succeeded.
    if (!tx.commit()) {
        out.failure = Sql::stepFailed(db, "COMMIT");
        return out;
    }
    out.outcome = InvoiceSettingsSave::Saved;
    return out;
}

double RateFromText(const QString &text)
{
    // Only unsigned digits with a point are taken: "12.5%" gives 12.5, ".5" gives 0.5, "7,5" gives
    // 7 and "-3" gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}
