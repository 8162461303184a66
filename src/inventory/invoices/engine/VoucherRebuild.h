#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QList>
#include <QString>
#include <functional>

class Database;

// The voucher rebuild: every purchase invoice, or every sales invoice, of
// the period posted again, in the order of date and number, each in a
// transaction of its own through the invoice service. A sale's lines first
// take their cost price again from the moving average at its date, so
// sales entered out of date order end up costed as if entered in order.
// Each invoice keeps its stored figures (taxes included) and the voucher
// that holds it; the run's one voucher answer places the invoices that
// have none. Invoices whose voucher is permanent and invoices without lines
// are skipped and listed, as is one whose posting is refused. A failed
// statement stops the run; what was rebuilt before it stays.

enum class RebuildSkip {
    PermanentVoucher, // its voucher is permanent: neither reposted nor touched
    NoLines,          // nothing to post
    Refused,          // the posting refused it (`refusal`: an account missing, unbalanced, ...)
    Gone,             // deleted meanwhile
};

struct RebuildSkipped
{
    qint64 invoiceId = 0;
    qint64 number = 0;
    QString date;
    RebuildSkip reason = RebuildSkip::Refused;
    PostingRefusal refusal = PostingRefusal::None;
    qint64 voucherCode = 0; // the permanent voucher
};

struct RebuildSummary
{
    bool ok = false;        // false: stopped by a failed statement (`failure`)
    bool cancelled = false; // the progress callback asked to stop
    int total = 0;          // invoices of the kind
    int rebuilt = 0;
    QList<RebuildSkipped> skipped;
    // Definitive vouchers the postings sent back to temporary, and those
    // they left empty and deleted: their numbers, each once.
    QList<qint64> reopened;
    QList<qint64> removed;
    DbResult failure;
    qint64 failedInvoice = 0; // the invoice whose statement failed: id and number
    qint64 failedNumber = 0;
};

// The invoices a rebuild of `kind` (1 purchases, 2 sales) goes through, in
// its order: id, number, date.
struct RebuildInvoice
{
    qint64 id = 0;
    qint64 number = 0;
    QString date;
};
DbResult ListRebuildInvoices(Database &db, int kind, QList<RebuildInvoice> *invoices);

// The question to ask once for a run: the first invoice, in the run's order,
// whose lines stand in no voucher. found false when every invoice has one
// (nothing to ask).
struct RebuildQuestion
{
    bool ok = false;
    bool found = false;
    AutoSanadAsk ask;
    DbResult failure;
};
RebuildQuestion RebuildVoucherQuestion(Database &db, int kind);

// Called after each invoice with the number done and the total; false
// stops the run after that invoice.
using RebuildProgress = std::function<bool(int done, int total)>;

// Runs the rebuild. `answer` is the voucher answer asked once (a voucher to
// take the invoices that have none, or a new voucher, made by the first of
// them and taken by the rest).
RebuildSummary RebuildInvoiceVouchers(Database &db, int kind, const AutoSanadChoice &answer, int userId,
                                      const RebuildProgress &progress = {});
