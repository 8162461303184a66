#pragma once

#include "core/Sql.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QList>
#include <QString>

class Database;

// The automatic voucher of an invoice. A writer is a pure function of a
// snapshot of the stored invoice and the settings' accounts that gives the
// voucher lines in their order; the write step only inserts them. Purchase
// and purchase return post with source 30, sale and sales return with 31;
// the kind is the writer's variant. Pro-forma invoices never post.

// One item line as the posting reads it, with its warehouse's accounts.
struct PostingItemLine
{
    double quantity = 0;
    qint64 price = 0, discount = 0;
    qint64 costPrice = 0; // Price_M
    qint64 projectId = 0; // the warehouse's project
    AccountPair purchases, sales, costOfSales;
};

struct PostingCostLine
{
    qint64 amount = 0; // signed
    QString description;
    AccountPair account;
    qint64 projectId = 0, costCentreId = 0;
};

struct InvoicePostingSnapshot
{
    int kind = 0;
    qint64 id = 0;
    AccountPair party;
    qint64 projectId = 0, costCentreId = 0; // the invoice's
    qint64 discount = 0;                    // T
    bool taxed = false;
    qint64 vat = 0, duty = 0; // as stored with the invoice
    QList<PostingItemLine> lines;
    QList<PostingCostLine> costs;
};

// A voucher line of the invoice; `description` is the whole SSanad.Sharh.
struct InvoiceVoucherLine
{
    AutoLine line;
    QString description;
};

// The lines of the invoice's voucher, in order, for a line text (already
// cut to its 100 characters). An account that a line needs and that is not
// set is reported in `missing` (and the lines are not to be written).
struct InvoiceVoucherLines
{
    QList<InvoiceVoucherLine> lines;
    QStringList missing; // which account: "party", "sales", "vat", ...
};
InvoiceVoucherLines BuildInvoiceVoucherLines(const InvoicePostingSnapshot &invoice, const InvoiceSettings &settings,
                                             const QString &lineText);

// Reads the stored invoice for its posting; found false when it is gone.
struct PostingSnapshotRead
{
    bool ok = false;
    bool found = false;
    InvoicePostingSnapshot snapshot;
    DbResult failure;
};
PostingSnapshotRead ReadPostingSnapshot(Database &db, qint64 invoiceId);

// The snapshot of an invoice as its save is about to write it, built from
// the invoice (`costPrices` as Price_M will hold them, the party's account,
// the taxes to be stored) and one read of its items' warehouse accounts
// (and one of its cost kinds' accounts when it has costs). Once written, it
// equals what ReadPostingSnapshot reads back inside the same transaction.
PostingSnapshotRead SavedInvoiceSnapshot(Database &db, const Invoice &invoice, qint64 invoiceId,
                                         const QList<qint64> &costPrices, const AccountPair &party, qint64 vat,
                                         qint64 duty);
// The writer of a posting that hands the invoice's writer a snapshot and
// the settings the caller read, so that it reads neither again; it goes in
// the posting request. The registered writer reads the stored invoice.
LineWriter InvoiceLineWriter(const InvoicePostingSnapshot &snapshot, const InvoiceSettings &settings);

// The line text of a kind: "فاكتور فروش شماره " + number + " " + description,
// cut to 100 characters.
QString InvoiceLineText(int kind, const QString &number, const QString &description);
// The voucher description a kind proposes.
QString InvoiceVoucherText(int kind);

// Registers the four writers with the posting service.
void RegisterInvoiceLineWriters();
