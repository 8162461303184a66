/*
 * Makes the vouchers of all purchase or all sale invoices again, oldest first, from the figures
 * stored in their lines. The movement sums are rebuilt first, then each invoice runs in a
 * transaction of its own: its items are held, the checks are made, a sale gets fresh cost prices,
 * and the invoice is posted again. The order matters, because a sale's cost is read from movements
 * that earlier sales in the run may have changed. A skipped invoice is noted and the run goes on,
 * while a failure ends it and leaves the invoices committed before it as they are.
 */
#include "inventory/invoices/engine/VoucherRebuild.h"

#include "core/Database.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoicePosting.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"

#include <QSqlQuery>
#include <memory>

namespace {

// Rebuilt is set only after the commit; Skipped and Failed both leave the invoice as it was.
enum class Step { Rebuilt, Skipped, Failed };

struct StepResult
{
    // Starts as Failed, so a result counts as done or skipped only where the code says so.
    Step step = Step::Failed;
    RebuildSkipped skipped;
    PostingResult posting;
    DbResult failure;
};

StepResult failedStep(const DbResult &r)
{
    StepResult s;
    s.failure = r;
    s.failure.ok = false;
    return s;
}

StepResult skippedStep(RebuildSkip why)
{
    StepResult s;
    s.step = Step::Skipped;
    s.skipped.reason = why;
    return s;
}

// One invoice in one transaction: the checks, a sale's cost prices, the
// posting of its stored figures.
StepResult rebuildOne(Database &db, const RebuildInvoice &invoice, const AutoSanadChooser &chooser, int userId)
{
    // Each early return below leaves before the commit, so the cost prices, the sums and the
    // voucher change together or not at all.
    Transaction tx(db);
    if (!tx.isActive())
        return failedStep(Sql::stepFailed(db, "BEGIN"));
    // Comes before the reads, so that the checks and the costs see what earlier saves of these
    // items committed.
    const DbResult held = HoldItems(db, {}, MovementDocument::Invoice, invoice.id);
    if (!held)
        return failedStep(held);
    const DbResult head =
        Sql::first(db,
                   QStringLiteral("SELECT Noe_F, Date_F, (SELECT COUNT(*) FROM A_FFaktor l WHERE l.ID_F = f.ID_F) "
                                  "FROM A_Faktor f WHERE f.ID_F = ?"),
                   {invoice.id});
    if (!head)
        return failedStep(head);
    // The list was read before this transaction began, so the invoice may have been deleted since.
    if (!head.found)
        return skippedStep(RebuildSkip::Gone);
    if (head.toInt(2) == 0)
        return skippedStep(RebuildSkip::NoLines);
    const int kind = int(head.toInt(0));
    const QString date = head.value(1).toString();
    // Looked for before any cost price is written; the voucher's number goes into the skip entry.
    const DbResult permanent = Sql::first(db,
                                          QStringLiteral("SELECT s.Code_S FROM SSanad l JOIN Sanad s ON s.ID_S = "
                                                         "l.ID_S WHERE l.ID_SA = ? AND l.Source = ? AND s.BGN = 3 "
                                                         "LIMIT 1"),
                                          {invoice.id, DocumentSource(kind)});
    if (!permanent)
        return failedStep(permanent);
    if (permanent.found) {
        StepResult s = skippedStep(RebuildSkip::PermanentVoucher);
        s.skipped.voucherCode = permanent.toInt();
        return s;
    }
    if (kind == KindSale) {
        // Each item's cost at the sale's date, from the movements as they
        // stand now (earlier sales already rebuilt).
        QList<qint64> items;
        DbResult r =
            Sql::forEach(db, QStringLiteral("SELECT DISTINCT ID_K FROM A_FFaktor WHERE ID_F = ? ORDER BY ID_K"),
                         {invoice.id}, [&](const QSqlQuery &q) {
                             items << q.value(0).toLongLong();
                             return true;
                         });
        if (!r)
            return failedStep(r);
        // One collection of days is enough: the loop changes Price_M and no item or date, so the
        // pairs before and after are the same.
        MovementDays days;
        for (const qint64 item : std::as_const(items)) {
            const MovingAverage avg = Kala_PA(db, item, invoice.id, 0, date);
            if (!avg)
                return failedStep(avg.failure);
            // Sets the item's lines in one go: an item standing on three lines of the sale gets
            // the same cost on each.
            r = Sql::exec(db, QStringLiteral("UPDATE A_FFaktor SET Price_M = ? WHERE ID_F = ? AND ID_K = ?"),
                          {avg.cost, invoice.id, item});
            if (!r)
                return failedStep(r);
        }
        // The value sums depend on Price_M, so they are brought up to date here, before the commit
        // and before a later sale takes its cost from them.
        if (!(r = AddDocumentDays(db, MovementDocument::Invoice, invoice.id, days)) ||
            !(r = SyncMovementSums(db, days)))
            return failedStep(r);
    }
    StepResult s;
    s.posting = RepostInvoice(db, invoice.id, chooser, userId);
    if (!s.posting) {
        if (s.posting.refusal == PostingRefusal::DatabaseError)
            return failedStep(s.posting.failure);
        // Refused: the cost prices written above go back with it.
        s.step = Step::Skipped;
        // The posting can find a permanent document too; it is reported under the same reason as
        // the check above, but without a voucher number.
        s.skipped.reason = s.posting.refusal == PostingRefusal::PermanentDocument ? RebuildSkip::PermanentVoucher
                                                                                  : RebuildSkip::Refused;
        s.skipped.refusal = s.posting.refusal;
        return s;
    }
    if (!tx.commit())
        return failedStep(Sql::stepFailed(db, "COMMIT"));
    s.step = Step::Rebuilt;
    return s;
}

} // namespace

// The order by date and then number is also the order of the run, on which the sales' costs
// depend.
DbResult ListRebuildInvoices(Database &db, int kind, QList<RebuildInvoice> *invoices)
{
    return Sql::forEach(db,
                        QStringLiteral("SELECT ID_F, Code_F, Date_F FROM A_Faktor WHERE Noe_F = ? "
                                       "ORDER BY Date_F, Code_F"),
                        {kind}, [&](const QSqlQuery &q) {
                            invoices->append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
                            return true;
                        });
}

// Looks for the first invoice of the kind that has lines but no voucher lines, in the order the
// run uses. With none found there is nothing to ask, since each invoice with lines already has its
// voucher; invoices without lines are left out because the run skips them.
RebuildQuestion RebuildVoucherQuestion(Database &db, int kind)
{
    RebuildQuestion out;
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT f.ID_F, f.Date_F FROM A_Faktor f WHERE f.Noe_F = ? AND "
                                                 "NOT EXISTS (SELECT 1 FROM SSanad l WHERE l.ID_SA = f.ID_F AND "
                                                 "l.Source = ?) AND EXISTS (SELECT 1 FROM A_FFaktor e WHERE "
                                                 "e.ID_F = f.ID_F) ORDER BY f.Date_F, f.Code_F LIMIT 1"),
                                  {kind, DocumentSource(kind)});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.found = r.found;
    if (r.found) {
        out.ask.source = DocumentSource(kind);
        out.ask.documentId = r.toInt(0);
        out.ask.documentDate = r.value(1).toString();
        out.ask.description = InvoiceVoucherText(kind);
    }
    return out;
}

RebuildSummary RebuildInvoiceVouchers(Database &db, int kind, const AutoSanadChoice &answer, int userId,
                                      const RebuildProgress &progress)
{
    RebuildSummary summary;
    // Other kinds end here as a success with nothing done, before the sums are touched.
    if (kind != KindPurchase && kind != KindSale) {
        summary.ok = true;
        return summary;
    }
    // The movement sums are made again from the lines first, so the run
    // (and every sale after it) reads sums that agree with the lines.
    const DbResult sums = RebuildMovementSums(db);
    if (!sums) {
        summary.failure = sums;
        return summary;
    }
    QList<RebuildInvoice> invoices;
    const DbResult listed = ListRebuildInvoices(db, kind, &invoices);
    if (!listed) {
        summary.failure = listed;
        return summary;
    }
    summary.total = int(invoices.size());
    // An invoice stays in the voucher that holds it; the others go where the
    // one answer says. A new voucher is made once, by the first of them.
    auto made = std::make_shared<qint64>(0);
    // The answer is copied, but the new voucher's id is shared, so an id stored later in the loop
    // is seen here. With answer.voucherId 0, the first invoice without a voucher is given 0; if
    // its posting makes voucher 57, the next such invoice is given 57.
    const AutoSanadChooser chooser = [answer, made](const AutoSanadProposal &p) {
        AutoSanadChoice c;
        c.post = answer.post;
        c.description = answer.description.isEmpty() ? p.description : answer.description;
        if (p.currentVoucherId > 0)
            c.voucherId = p.currentVoucherId;
        else
            c.voucherId = answer.voucherId > 0 ? answer.voucherId : *made;
        return c;
    };
    for (int i = 0; i < invoices.size(); ++i) {
        const RebuildInvoice &invoice = invoices.at(i);
        const StepResult s = rebuildOne(db, invoice, chooser, userId);
        if (s.step == Step::Failed) {
            summary.failure = s.failure;
            summary.failedInvoice = invoice.id;
            summary.failedNumber = invoice.number;
            return summary;
        }
        if (s.step == Step::Rebuilt) {
            ++summary.rebuilt;
            // A voucher touched by several invoices is listed once, at the place where it first
            // came up.
            for (const auto &[from, to] : {std::pair{&s.posting.reopened, &summary.reopened},
                                           std::pair{&s.posting.removed, &summary.removed}})
                for (const qint64 code : *from)
                    if (!to->contains(code))
                        to->append(code);
            // Taken only from a committed step, so the id of a voucher that was rolled back is
            // never handed to later invoices.
            if (s.posting.newVoucher && answer.voucherId == 0 && *made == 0)
                *made = s.posting.voucherId;
        } else {
            // The step knows only the reason; the id, number and date come from the list.
            RebuildSkipped skipped = s.skipped;
            skipped.invoiceId = invoice.id;
            skipped.number = invoice.number;
            skipped.date = invoice.date;
            summary.skipped << skipped;
        }
        // Called after skipped invoices too. Stopping at 3 of 5 counts as cancelled, but stopping
        // at 5 of 5 does not, as no invoice is left.
        if (progress && !progress(i + 1, summary.total)) {
            summary.cancelled = i + 1 < summary.total;
            break;
        }
    }
    // Holds for a cancelled run and for one with skipped invoices as well: only a failure leaves
    // by another way.
    summary.ok = true;
    return summary;
}
