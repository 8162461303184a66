/*
 * Fills an empty period database with what the invoice engine needs before a benchmark can save an
 * invoice. The order is fixed by ids: the H_Sath rows give the accounts their ID_ST, the accounts
 * are then wired into A_TAnbar, the party and the settings, and the item ids and party id go back
 * to the caller through the chart. A failed schema, item or settings save returns false, with
 * error passed only to the schema step.
 */
#include "InvoiceBenchChart.h"

#include "BenchItems.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoicesEngine.h"

namespace {

qint64 one(Database &db, const QString &sql, const QVariantList &v = {})
{
    return Sql::first(db, sql, v).toInt();
}

} // namespace

bool PrepareInvoiceBenchChart(Database &db, int items, InvoiceBenchChart *chart, QString *error)
{
    if (!BuildDatabaseSchema(db, SchemaKind::Period, error))
        return false;
    InstallInvoicesEngine();
    Sql::exec(db, QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) VALUES (1, 'k', 1, 0)"));
    Sql::exec(db, QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) VALUES (2, 'm', 2, 0)"));
    Sql::exec(db, QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                 "SELECT '1', '1', 'g', '', ID_ST FROM H_Sath WHERE Code_ST = 1"));
    QList<qint64> acc;
    // Accounts 110 to 117 land in acc[0] to acc[7]; the later steps pick them by position, so keep
    // the order.
    for (int i = 10; i < 18; ++i)
        acc << one(db,
                   QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) SELECT ?, ?, 'a', '1', "
                                  "ID_ST FROM H_Sath WHERE Code_ST = 2 RETURNING ID_H"),
                   {QStringLiteral("1%1").arg(i), QString::number(i)});
    BenchItemHome home;
    if (!MakeBenchItemHome(db, &home))
        return false;
    Sql::exec(db, QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = ?, ID_H_Forosh = ?, ID_H_Baha = ?"),
              {acc[0], acc[1], acc[2]});
    for (int i = 0; i < items; ++i) {
        ItemInput k;
        k.groupId = home.group;
        // Three digits with leading zeros: i = 4 gives 005, the thousandth item already four
        // digits.
        k.segment = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        k.name = QStringLiteral("item %1").arg(i);
        k.unitId = home.unit;
        qint64 id = 0;
        if (SaveItem(db, k, &id) != MasterSaveResult::Saved)
            return false;
        chart->items << id;
    }
    chart->party =
        one(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (1, 'p', ?) RETURNING ID_HT"),
            {acc[3]});
    InvoiceSettings s = DefaultInvoiceSettings();
    s.purchaseDiscount = {acc[4], 0};
    s.salesDiscount = {acc[5], 0};
    s.vat = {acc[6], 0};
    s.duty = {acc[7], 0};
    s.rates = {9, 3};
    return SaveInvoiceSettings(db, s).outcome == InvoiceSettingsSave::Saved;
}
