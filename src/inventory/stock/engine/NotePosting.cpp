/*
 * Turns the stored lines of a stock note into debit and credit lines and adds them to a voucher.
 * WriteNoteVoucherLines reads the rows, passes them to NoteVoucherLines, which touches no
 * database, and stores the answer line by line. Amounts stay long double while they are summed and
 * are rounded to rials once per resulting line; what that rounding leaves over goes to one debit.
 */
#include "inventory/stock/engine/NotePosting.h"

#include "core/Database.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QSqlQuery>

#include <cmath>

namespace {

struct Group
{
    qint64 account = 0, link = 0, project = 0;
    long double amount = 0;
};

qint64 rials(long double v)
{
    return qint64(std::llround(v)); // halves away from zero
}

// A group is one account, link and project together, so a warehouse used for two projects gets two
// lines. New groups go to the end, which keeps the order of first appearance.
void addTo(QList<Group> &groups, qint64 account, qint64 link, qint64 project, long double amount)
{
    for (Group &g : groups) {
        if (g.account == account && g.link == link && g.project == project) {
            g.amount += amount;
            return;
        }
    }
    groups.append({account, link, project, amount});
}

} // namespace

QList<AutoLine> NoteVoucherLines(const QList<NotePostingRow> &rows)
{
    QList<Group> credits, stockIn;
    QList<Group> waste; // one per out line, as the lines come
    for (const NotePostingRow &r : rows) {
        const long double value = (long double)r.unitCost * (long double)r.quantity;
        if (r.direction == NoteOut) {
            addTo(credits, r.inventoryAccount, r.inventoryLink, r.projectId, value);
            // The credit above already holds the full quantity, so the waste is a share of it: 10
            // units at 1000 with 1 wasted credit 10000, debit 1000 as waste and leave 9000 for the
            // in warehouses.
            if (r.waste > 0)
                waste.append({r.wasteAccount, r.wasteLink, r.projectId, (long double)r.unitCost * r.waste});
        } else if (r.direction == NoteIn) {
            addTo(stockIn, r.inventoryAccount, r.inventoryLink, r.projectId, value);
        }
    }

    QList<AutoLine> out;
    qint64 creditTotal = 0;
    QList<AutoLine> creditLines;
    for (const Group &g : std::as_const(credits)) {
        AutoLine l{g.account, g.link, g.project, 0, 0, rials(g.amount)};
        creditTotal += l.credit;
        creditLines.append(l);
    }
    // The debits: the in warehouses first, then the waste; each rounded,
    // the last one taking what the credits leave.
    QList<AutoLine> debitLines;
    for (const Group &g : std::as_const(stockIn))
        debitLines.append({g.account, g.link, g.project, 0, rials(g.amount), 0});
    for (const Group &g : std::as_const(waste))
        debitLines.append({g.account, g.link, g.project, 0, rials(g.amount), 0});
    // With one side missing there is no total to share out, so the lines that exist keep their own
    // rounding.
    if (!debitLines.isEmpty() && !creditLines.isEmpty()) {
        // The waste keeps its own rounded cost; the complement lands on the
        // last in warehouse, or on the waste when nothing came in.
        const int last = stockIn.isEmpty() ? int(debitLines.size()) - 1 : int(stockIn.size()) - 1;
        qint64 others = 0;
        for (int i = 0; i < debitLines.size(); ++i) {
            if (i != last)
                others += debitLines.at(i).debit;
        }
        // Two out warehouses of 100.4 each credit 100 + 100 = 200; a single in warehouse of 200.8
        // would round to 201 but takes 200 - 0 = 200 here.
        debitLines[last].debit = creditTotal - others;
    }
    for (const AutoLine &l : std::as_const(debitLines)) {
        if (l.debit != 0)
            out.append(l);
    }
    // Stable, so that equal credits keep the order in which their groups first appeared.
    std::stable_sort(creditLines.begin(), creditLines.end(),
                     [](const AutoLine &a, const AutoLine &b) { return a.credit < b.credit; });
    for (const AutoLine &l : std::as_const(creditLines)) {
        if (l.credit != 0)
            out.append(l);
    }
    return out;
}

QString NoteLineText(int kind, qint64 number, const QString &description)
{
    const QString prefix = kind == ProductionNote ? StockTexts::ProductionLineText : StockTexts::ConversionLineText;
    // The cut falls on the end of the joined text, so a long description loses its tail before the
    // note number is touched.
    return (prefix + QString::number(number) + QLatin1Char(' ') + description).left(100);
}

QString NoteHeaderText(int kind)
{
    return kind == ProductionNote ? StockTexts::ProductionVoucherText : StockTexts::ConversionVoucherText;
}

// The sort by ID_SAH settles the order in which NoteVoucherLines meets the warehouses, and so
// which one takes the remainder. Null accounts, projects and waste read as 0. Rows are appended;
// the list is not cleared first.
DbResult ReadNotePostingRows(Database &db, qint64 noteId, QList<NotePostingRow> *rows)
{
    return Sql::forEach(db,
                        QStringLiteral("SELECT Noe_AH, Num_K, Price_M, COALESCE(Zayeat, 0), "
                                       "COALESCE(ID_H_Kharid, 0), COALESCE(ID_SFH_Kharid, 0), "
                                       "COALESCE(ID_H_Zayeat, 0), COALESCE(ID_SFH_Zayeat, 0), COALESCE(ID_Pr, 0) "
                                       "FROM AN_H_Havale WHERE ID_AH = ? ORDER BY ID_SAH"),
                        {noteId}, [&](const QSqlQuery &q) {
                            NotePostingRow r;
                            r.direction = q.value(0).toInt();
                            r.quantity = q.value(1).toDouble();
                            r.unitCost = q.value(2).toDouble();
                            r.waste = q.value(3).toDouble();
                            r.inventoryAccount = q.value(4).toLongLong();
                            r.inventoryLink = q.value(5).toLongLong();
                            r.wasteAccount = q.value(6).toLongLong();
                            r.wasteLink = q.value(7).toLongLong();
                            r.projectId = q.value(8).toLongLong();
                            rows->append(r);
                            return true;
                        });
}

DbResult WriteNoteVoucherLines(Database &db, const PostingContext &context)
{
    QList<NotePostingRow> rows;
    DbResult read = ReadNotePostingRows(db, context.documentId, &rows);
    if (!read)
        return read;
    // Preset to success, since a note that yields no voucher lines skips the loop and is not a
    // failure.
    DbResult last;
    last.ok = true;
    for (const AutoLine &l : NoteVoucherLines(rows)) {
        last = AddSanadLine(db, context, l, context.lineText);
        if (!last)
            return last;
    }
    return last;
}
