/*
 * Builds a set of real fiscal periods for tests that carry stock from one period to the next. The
 * working period is made and loaded first, then filled with masters and invoice lines, and only
 * then are the neighbouring periods created. Invoices are inserted as plain rows, with the
 * movement sums rebuilt after each one. Success is threaded through one flag, so most later steps
 * are skipped once one has failed.
 */
#pragma once

#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "inventory/invoices/engine/InvoicesEngine.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/engine/MastersEngine.h"
#include "ledger/accounts/PeriodFixture.h"
#include "ledger/vouchers/engine/YearEnd.h"

#include <QtTest>

// Real periods for the stock carry-over: 93 is the working one, 94 follows
// it, 92 comes before, 97 has a row but no database. In 93, item a: 2 at
// 500 and 1 at 1 (3 worth 1001); item b: 5 bought and 5 sold (nothing
// left); item c: 4 at 250, 1 sold (3 at 250). Period 94 already holds
// purchase number 7. `next` is a connection to 94.
struct CarryOverBook
{
    // Declared before the connection to 94, so that connection is destroyed first and the periods
    // after it.
    PeriodFixture f;
    qint64 a = 0, b = 0, c = 0, party = 0;
    std::unique_ptr<Database> next = std::make_unique<Database>();

    qint64 insert(Database &db, const QString &sql, const QVariantList &values)
    {
        // The statement needs a RETURNING clause, since the new id is read from the first row that
        // comes back.
        const DbResult r = Sql::first(db, sql, values);
        if (!r.ok || !r.found)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.toInt();
    }

    // An invoice of one line as the save stores it, without its voucher.
    bool movement(Database &db, int kind, int number, qint64 item, double quantity, qint64 cost)
    {
        const qint64 id = insert(db,
                                 QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) VALUES (?, "
                                                "'1393/02/01', ?, ?) RETURNING ID_F"),
                                 {number, party, kind});
        // The one cost goes into both Price and Price_M, and the kind is repeated on the line. The
        // sums are rebuilt because these rows bypass the normal save.
        return id > 0 && Sql::exec(db,
                                   QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, "
                                                  "Date_FF) VALUES (?, ?, ?, ?, ?, ?, '1393/02/01')"),
                                   {id, item, quantity, cost, kind, cost})
                             .ok &&
               RebuildMovementSums(db).ok;
    }

    // Makes the periods and the book; false (with a warning) when it could
    // not. Run once per test process.
    bool make()
    {
        bool ok = f.ok;
        InstallMastersEngine();
        InstallInvoicesEngine();
        ok = ok && f.create(93) > 0;
        // The load below is given no period number, so the current period's id has to be set
        // before it.
        CurDoreID = Sql::first(f.main(), QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = 93")).toInt();
        ok = ok && LoadDoreFrom(f.main(), f.fiscalSlot, f.where);
        // Leaves before f.fiscal() is used, as there is no loaded period to fill.
        if (!ok) {
            qWarning("carry-over book: period 93 not made");
            return false;
        }
        Database &db = f.fiscal();
        // Level 1 takes codes of length 2, which the group segment "01" below fits.
        ok = Sql::exec(db, QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (1, 's', 2)")).ok;
        WarehouseInput w;
        w.code = QStringLiteral("01");
        w.name = QStringLiteral("انبار");
        qint64 warehouse = 0, group = 0, unit = 0;
        ok = ok && SaveWarehouse(db, w, &warehouse) == MasterSaveResult::Saved;
        GroupInput g;
        g.level = 1;
        g.warehouseId = warehouse;
        g.segment = QStringLiteral("01");
        g.name = QStringLiteral("گروه");
        ok = ok && SaveGroup(db, g, &group) == MasterSaveResult::Saved;
        SaveUnit(db, 0, QStringLiteral("عدد"), &unit);
        // Pointers to the members let the loop store each new id in place: i = 0 makes segment 001
        // and fills a.
        qint64 *ids[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            ItemInput k;
            k.groupId = group;
            k.segment = QStringLiteral("00%1").arg(i + 1);
            k.name = QStringLiteral("كالا %1").arg(i + 1);
            k.unitId = unit;
            ok = ok && SaveItem(db, k, ids[i]) == MasterSaveResult::Saved;
        }
        party = insert(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (1, ?) RETURNING ID_HT"),
                       {QStringLiteral("طرف حساب")});
        // Kind 1 adds stock and kind 2 takes it out, each with its own run of numbers. Item a ends
        // with 1001 for 3 pieces, which gives no whole unit price.
        ok = ok && movement(db, 1, 1, a, 2, 500) && movement(db, 1, 2, a, 1, 1) && movement(db, 1, 3, b, 5, 200) &&
             movement(db, 2, 1, b, 5, 200) && movement(db, 1, 4, c, 4, 250) && movement(db, 2, 2, c, 1, 250);
        // Period 97 gets only its row in the main database and no create call, so there is nothing
        // to open behind it.
        ok = ok && f.create(94) > 0 && f.create(92) > 0 &&
             Sql::exec(f.main(), QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore, Name_Data_Dore, Path, "
                                                "Date_S, Date_E) VALUES (97, 'x', 'x', 'x', '1397/01/01', "
                                                "'1397/12/29')"))
                 .ok;
        // The item and party ids come from 93 even though the row goes into 94. The helper writes
        // a fixed 1393 date, so the invoice is then moved to 1394/01/01.
        ok = ok && OpenTargetDatabase(f.where, 94, *next) && movement(*next, 1, 7, a, 1, 100) &&
             Sql::exec(*next, QStringLiteral("UPDATE A_Faktor SET Date_F = '1394/01/01'")).ok;
        if (!ok)
            qWarning("carry-over book not made");
        return ok;
    }
};
