#pragma once

#include "../../masters/engine/MastersFixture.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "support/LedgerBook.h"

#include <QHash>

// A period with a small chart (support/LedgerBook.h) and two warehouses:
// A (code 11) posts its inventory to 10101 and its waste to 10102, B (12)
// to 20101 and 102 with project P1. Each warehouse has one group; items
// (unit "عدد"):
//   raw   A  weight 2    (a raw material)
//   p1    A  weight 1    p2  B  weight 0.5   (products)
//   m1    A  weight 1    m2  B  weight 1     (materials)
//   prod  A  weight 1    (a produced item)
class StockFixture : public MastersFixture
{
public:
    StockFixture()
    {
        if (!ok)
            return;
        ok = book.fill(db());
        levels({2});
        const qint64 wa = warehouse(QStringLiteral("11"), QStringLiteral("انبار الف"));
        const qint64 wb = warehouse(QStringLiteral("12"), QStringLiteral("انبار ب"));
        const auto accounts = [&](qint64 w, const QString &inv, const QString &waste, const QVariant &project) {
            const DbResult r = Sql::exec(db(),
                                         QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = ?, ID_H_Zayeat = ?, "
                                                        "ID_Pr = ? WHERE ID_AN = ?"),
                                         {book.account[inv], book.account[waste], project, w});
            ok = ok && r.ok;
        };
        accounts(wa, QStringLiteral("10101"), QStringLiteral("10102"), QVariant());
        accounts(wb, QStringLiteral("20101"), QStringLiteral("102"), book.project);
        const qint64 ga = group(1, wa, QStringLiteral("10"), QStringLiteral("مواد"));
        const qint64 gb = group(1, wb, QStringLiteral("20"), QStringLiteral("كالا"));
        const qint64 u = unit(QStringLiteral("عدد"));
        const auto make = [&](const char *key, qint64 g, const QString &segment, double weight) {
            const qint64 id = item(g, segment, QString::fromLatin1(key), u);
            Sql::exec(db(), QStringLiteral("UPDATE A_Kala SET Vazn = ? WHERE ID_K = ?"), {weight, id});
            items[QLatin1String(key)] = id;
            ok = ok && id > 0;
        };
        make("raw", ga, QStringLiteral("001"), 2);
        make("p1", ga, QStringLiteral("002"), 1);
        make("p2", gb, QStringLiteral("003"), 0.5);
        make("m1", ga, QStringLiteral("004"), 1);
        make("m2", gb, QStringLiteral("005"), 1);
        make("prod", ga, QStringLiteral("006"), 1);
        inventoryA = book.account[QStringLiteral("10101")];
        wasteA = book.account[QStringLiteral("10102")];
        inventoryB = book.account[QStringLiteral("20101")];
        wasteB = book.account[QStringLiteral("102")];
    }

    qint64 operator[](const char *key) const { return items.value(QLatin1String(key)); }

    // A purchase of one line, written as the invoice save stores it (the
    // movement and its cost price), without its voucher: the notes read
    // only the movements.
    bool purchase(const char *key, double quantity, qint64 price, const QString &date)
    {
        if (supplier == 0) {
            supplier = Sql::first(db(),
                                  QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (1, ?, ?) "
                                                 "RETURNING ID_HT"),
                                  {QStringLiteral("فروشنده"), book.account[QStringLiteral("20101")]})
                           .toInt();
        }
        const DbResult f = Sql::first(db(),
                                      QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) "
                                                     "VALUES (?, ?, ?, 1) RETURNING ID_F"),
                                      {++purchases, date, supplier});
        return f.ok && f.found &&
               Sql::exec(db(),
                         QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
                                        "VALUES (?, ?, ?, ?, 1, ?, ?)"),
                         {f.toInt(), (*this)[key], quantity, price, price, date})
                   .ok &&
               RebuildMovementSums(db()).ok;
    }

    // Movement lines whose copy of their document's date is not that date
    // (every road that writes lines or dates keeps them equal).
    int linesOffTheirDate()
    {
        return int(Sql::first(db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM A_FFaktor l JOIN A_Faktor f ON "
                                                   "f.ID_F = l.ID_F WHERE l.Date_FF IS NULL OR l.Date_FF <> f.Date_F) "
                                                   "+ (SELECT COUNT(*) FROM A_HavaleS s JOIN A_Havale h ON h.ID_AH = "
                                                   "s.ID_AH WHERE s.Date_SAH IS NULL OR s.Date_SAH <> h.Date_AH)"))
                       .toInt());
    }

    LedgerBook book;
    QHash<QString, qint64> items;
    qint64 inventoryA = 0, wasteA = 0, inventoryB = 0, wasteB = 0;
    qint64 supplier = 0;
    int purchases = 0;
};
