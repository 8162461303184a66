#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QList>

class Database;
struct PostingContext;

// The voucher lines of a service invoice (source 40): the party debited
// with the total less the discount, the services-discount account with the
// discount, and each service kind's account credited with its lines. Kinds
// that share account, sub-heading, project and cost centre make one line.
// Debits come first (party, then discount), credits after them from the
// smallest amount. The agent's fee pair is not here: the posting service
// adds it after these lines.

constexpr int ServiceInvoiceSource = 40;

// What the lines are made of, as read from the invoice and its settings.
struct ServicePostingSnapshot
{
    AutoLine party;           // account pair with the invoice's project and cost centre
    qint64 discount = 0;      // Takhfif
    AutoLine discountAccount; // the settings' pair with the invoice's project and cost centre
    struct Line
    {
        AutoLine kind; // the kind's account, sub-heading, project and cost centre
        qint64 amount = 0;
    };
    QList<Line> lines;
};

// The lines of a snapshot; debit and credit amounts are in each line.
QList<AutoLine> ServiceVoucherLines(const ServicePostingSnapshot &s);

// Reads the snapshot of invoice `id`: `found` false when the invoice is
// gone.
DbResult ReadServicePostingSnapshot(Database &db, qint64 id, ServicePostingSnapshot *out);

// The line writer registered for source 40: reads, computes, writes.
DbResult WriteServiceInvoiceLines(Database &db, const PostingContext &context);
