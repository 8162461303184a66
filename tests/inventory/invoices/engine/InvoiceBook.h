/*
 * Builds a ready-to-use invoice book on top of the masters fixture and offers helpers to save
 * invoices and read back what they posted. Construction installs the engines and runs fill(),
 * which makes the accounts first and then the warehouses, items, party, agent and settings that
 * store their ids. A test checks ok, composes an Invoice with line() and invoice(), and stores it
 * with save(). The Acc order is shared state: it decides the account codes, indexes acc and must
 * match the labels in roleName().
 */
#pragma once

// A small book for invoices: a chart of last-level accounts under "1", one
// warehouse whose goods post to purchases (stock), sales and cost of sales,
// a second warehouse without a cost-of-sales account, three items, a
// customer, an agent, two cost types and the invoice settings.

#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoicesEngine.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "inventory/masters/engine/MastersEngine.h"
#include "inventory/masters/engine/MastersFixture.h"
#include "support/BookBuilder.h"
#include "support/StatementFault.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

class InvoiceBook : public MastersFixture
{
public:
    // Accounts by role.
    enum Acc {
        // The position matters, not just the name: fill() turns it into the account's code, and
        // roleName() looks its label up by it.
        Stock,
        Sales,
        CostOfSales,
        Party,
        PurchaseDiscount,
        SalesDiscount,
        Vat,
        Duty,
        Transport,
        Payable,
        Distribution,
        Stock2,
        Sales2,
        // Must stay last, as it sizes acc and bounds the loops over the roles.
        AccCount
    };
    // Ids of the accounts, indexed by Acc. Tests that recode the accounts, as the year closing
    // does, can go on using them because the ids stay the same.
    qint64 acc[AccCount] = {};
    qint64 item1 = 0, item2 = 0, item3 = 0; // item3 in the second warehouse
    qint64 party = 0, agent = 0, project = 0;
    // The first two values bound the year. Dates are zero-padded text, so an invoice date has to
    // be written the same way, as in 1393/06/05.
    InvoiceSaveContext context{QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29"), 1};

    InvoiceBook()
    {
        // ok comes from the base fixture. When that setup failed it stays false and nothing is
        // filled; otherwise fill() decides it, so one check of ok covers both.
        if (!ok)
            return;
        InstallMastersEngine();
        InstallInvoicesEngine();
        ok = fill();
    }

    // Runs a statement and returns the first column of its first row, which for INSERT ...
    // RETURNING is the new row's id. A failed statement or an empty result only logs a warning, so
    // the caller has to check the number.
    qint64 one(const QString &sql, const QVariantList &v = {})
    {
        const DbResult r = Sql::first(db(), sql, v);
        if (!r.ok || !r.found)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.toInt();
    }

    bool fill()
    {
        BookBuilder chart(db());
        chart.level(1, 1, QStringLiteral("k"));
        chart.level(2, 2, QStringLiteral("m"));
        chart.account(QString(), QStringLiteral("1"), 1, QStringLiteral("حساب 1"));
        for (int i = 0; i < AccCount; ++i) {
            // Starting at 10 keeps each segment two digits wide. Stock (0) gets segment 10 and
            // code 110, Sales2 (12) gets segment 22 and code 122.
            const QString segment = QString::number(i + 10);
            acc[i] = chart.account(QStringLiteral("1"), segment, 2, QStringLiteral("حساب 1") + segment);
        }
        project = one(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (1, 'P1') RETURNING ID_Pr"));

        levels({2});
        const qint64 w1 = warehouse(QStringLiteral("01"), QStringLiteral("انبار يك"));
        const qint64 w2 = warehouse(QStringLiteral("02"), QStringLiteral("انبار دو"));
        Sql::exec(db(),
                  QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = ?, ID_H_Forosh = ?, ID_H_Baha = ?, ID_Pr = ? "
                                 "WHERE ID_AN = ?"),
                  {acc[Stock], acc[Sales], acc[CostOfSales], project, w1});
        // Neither a cost-of-sales account nor a project is set here, so a check of the inventory
        // account against stock value can only use item1 and item2.
        Sql::exec(db(), QStringLiteral("UPDATE A_TAnbar SET ID_H_Kharid = ?, ID_H_Forosh = ? WHERE ID_AN = ?"),
                  {acc[Stock2], acc[Sales2], w2});
        const qint64 g1 = group(1, w1, QStringLiteral("01"), QStringLiteral("گروه يك"));
        const qint64 g2 = group(1, w2, QStringLiteral("02"), QStringLiteral("گروه دو"));
        const qint64 u = unit(QStringLiteral("عدد"));
        item1 = item(g1, QStringLiteral("001"), QStringLiteral("كالا يك"), u);
        item2 = item(g1, QStringLiteral("002"), QStringLiteral("كالا دو"), u);
        item3 = item(g2, QStringLiteral("003"), QStringLiteral("كالا سه"), u);

        party = one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (1, ?, ?) RETURNING ID_HT"),
                    {QStringLiteral("مشتري"), acc[Party]});
        agent = one(QStringLiteral("INSERT INTO A_Vizitor (Code_HV, Name_HV, ID_H, ID_H2) VALUES (1, ?, ?, ?) "
                                   "RETURNING ID_HV"),
                    {QStringLiteral("بازارياب"), acc[Payable], acc[Distribution]});
        Sql::exec(db(), QStringLiteral("INSERT INTO A_Hazine (Code_HF, Name_HF, ID_H) VALUES (1, ?, ?)"),
                  {QStringLiteral("حمل"), acc[Transport]});
        // Starts from the defaults and replaces only what the book needs; the account ids must
        // exist by now.
        InvoiceSettings s = DefaultInvoiceSettings();
        s.purchaseDiscount = {acc[PurchaseDiscount], 0};
        s.salesDiscount = {acc[SalesDiscount], 0};
        s.vat = {acc[Vat], 0};
        s.duty = {acc[Duty], 0};
        s.rates = {9, 3};
        // An id of zero means its insert gave no row. The settings are written only when all five
        // ids are there.
        return item1 && item2 && item3 && party && agent &&
               SaveInvoiceSettings(db(), s).outcome == InvoiceSettingsSave::Saved;
    }

    static InvoiceLine line(qint64 item, double quantity, qint64 price, qint64 discount = 0)
    {
        InvoiceLine l;
        l.itemId = item;
        l.quantity = quantity;
        l.price = price;
        l.discount = discount;
        return l;
    }

    // The id is left unset, which makes it a new invoice. To edit a stored one, put the id that
    // save() returned into the Invoice and save it again.
    Invoice invoice(int kind, int number, const QString &date, const QList<InvoiceLine> &lines)
    {
        Invoice inv;
        inv.kind = kind;
        inv.number = QString::number(number);
        inv.date = date;
        inv.partyId = party;
        inv.lines = lines;
        return inv;
    }

    // Saves into a new voucher; the invoice's id, 0 when not saved.
    qint64 save(const Invoice &inv, InvoiceResult *result = nullptr)
    {
        // The full result is handed out even when the save fails, so a test can tell a refusal
        // from a database error.
        const InvoiceResult r = SaveInvoice(db(), inv, context, NewVoucherChooser());
        if (result)
            *result = r;
        return r ? r.invoiceId : 0;
    }

    // The voucher lines of a document as "account-role D/C amount", in
    // line order.
    QStringList voucherLines(qint64 documentId, int source)
    {
        QStringList out;
        QSqlQuery q(db().sql());
        // A document id alone is not enough to find its lines; Source has to match as well.
        q.prepare(QStringLiteral("SELECT ID_H, Bed, Bes FROM SSanad WHERE ID_SA = ? AND Source = ? ORDER BY ID_SS"));
        q.addBindValue(documentId);
        q.addBindValue(source);
        q.exec();
        while (q.next()) {
            // Stays "?" for an account outside acc.
            QString role = QStringLiteral("?");
            for (int i = 0; i < AccCount; ++i)
                if (acc[i] == q.value(0).toLongLong())
                    role = roleName(i);
            const qint64 bed = q.value(1).toLongLong(), bes = q.value(2).toLongLong();
            // A line carries its amount on one side, so the sum below is that amount: Bed 900 and
            // Bes 0 on the Vat account gives "vat D 900".
            const QString side = bed > 0 ? QStringLiteral("D") : bes > 0 ? QStringLiteral("C") : QStringLiteral("0");
            out << QStringLiteral("%1 %2 %3").arg(role, side).arg(bed + bes);
        }
        return out;
    }

    // The labels follow Acc one for one, and the index is not range-checked. A new role needs its
    // label at the same position.
    static QString roleName(int i)
    {
        static const char *names[] = {"stock", "sales",     "cos",     "party",        "pdisc",  "sdisc", "vat",
                                      "duty",  "transport", "payable", "distribution", "stock2", "sales2"};
        return QLatin1String(names[i]);
    }

    // Makes the n-th statement of the save fail, for n = 1, 2, ... until the
    // save runs through: "" when every failure left each table as it was,
    // with no transaction open, and the save then succeeded; else what went
    // wrong. `statements`: how many the save ran.
    QString saveFailingEachStatement(const Invoice &inv, const AutoSanadChoice &choice, int *statements = nullptr)
    {
        QString wrong;
        const int ran = FailEachStatement([&](StatementFault &fault) {
            // Taken anew each round and outside during(), so these reads are not counted among the
            // save's statements.
            const QStringList before = invoiceTables();
            const InvoiceResult r = fault.during([&] { return SaveInvoice(db(), inv, context, choice); });
            // Keeps the first problem only; later rounds may just be its consequences.
            const auto tell = [&](const QString &what) {
                if (wrong.isEmpty())
                    wrong = what;
            };
            // Checked first, since tables read inside an open transaction would not show what was
            // really left behind. For a save of three statements, rounds 1 to 3 must fail cleanly,
            // and in round 4 the fault is not reached, so the save must succeed and the invoice
            // stays in the book.
            if (db().inTransaction())
                tell(QStringLiteral("statement %1: a transaction left open").arg(fault.n()));
            else if (!fault.reached() && !r)
                tell(QStringLiteral("not saved: ") + r.message + r.failure.error.text());
            else if (fault.reached() && r)
                tell(QStringLiteral("statement %1: saved all the same").arg(fault.n()));
            else if (fault.reached() && invoiceTables() != before)
                tell(QStringLiteral("statement %1: tables changed").arg(fault.n()));
        });
        if (statements)
            *statements = ran;
        return wrong;
    }

    // Every table an invoice save writes, for "nothing changed".
    QStringList invoiceTables()
    {
        // Each table is read in key order, so equal contents compare equal. A table that a save
        // starts writing must be added here, or leftovers in it go unnoticed.
        return rows(QStringLiteral("A_Faktor"), QStringLiteral("ID_F")) +
               rows(QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")) +
               rows(QStringLiteral("A_FHazine"), QStringLiteral("ID_HF")) +
               rows(QStringLiteral("Sanad"), QStringLiteral("ID_S")) +
               rows(QStringLiteral("SSanad"), QStringLiteral("ID_SS")) +
               rows(QStringLiteral("HS_Mach"), QStringLiteral("Mach")) +
               rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
               rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
    }
};
