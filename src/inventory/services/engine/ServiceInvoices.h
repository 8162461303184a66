#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QList>
#include <QString>

class Database;

// Service invoices (KH_Khadamat) and their lines (KH_KKhadamat). A save
// writes the header, the lines (by position over the stored ones) and the
// voucher lines with the agent's fee pair in one transaction; a delete
// removes the invoice, its lines and its voucher lines in one. Nothing here
// shows or asks anything: the voucher is chosen before the save
// (AskServiceInvoiceVoucher).

// Column limits the windows' boxes and the checks share.
constexpr int ServiceSerialLength = 7;          // SN_F
constexpr int ServiceDescriptionLength = 50;    // Matn
constexpr int ServiceLineTextLength = 100;      // KH_KKhadamat.Sharh
constexpr int ServiceMaxQuantity = 32767;       // num
constexpr qint64 ServiceMaxNumber = 2147483647; // Code_KH

struct ServiceLine
{
    qint64 kindCode = 0; // Code_KHS
    QString kindName;    // Name_KHS (filled by a load; not stored)
    QString description;
    qint64 price = 0;
    int quantity = 0;

    qint64 amount() const { return price * quantity; }
};

struct ServiceInvoice
{
    qint64 id = 0; // ID_KH; 0 for a new invoice
    qint64 code = 0;
    QString date;
    QString serial;
    qint64 partyId = 0; // ID_HT
    QString description;
    qint64 discount = 0;
    qint64 agentId = 0; // ID_HV, 0 for none
    qint64 agentFee = 0;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    int userId = 0;
    QList<ServiceLine> lines;
};

// The sum of the line amounts.
qint64 ServiceInvoiceTotal(const QList<ServiceLine> &lines);

enum class ServiceRefusal {
    None,
    NoLines,   // nothing to save (the window says nothing)
    BadNumber, // the number is not at least 1 (or too large)
    NoParty,
    AgentWithoutFee,
    FeeWithoutAgent,
    SerialTooLong,
    DescriptionTooLong,
    LineTextTooLong,   // `line` tells which
    BadQuantity,       // not 1..32767; `line` tells which
    BadPrice,          // not above 0; `line` tells which
    BadDiscount,       // below 0 or above the total
    UnknownKind,       // `line` names a kind that does not exist
    NoPartyAccount,    // the party has no ledger account
    NoDiscountAccount, // a discount without the settings' discount account
    NoAgentAccounts,   // a fee on an agent without both account pairs
    DuplicateNumber,   // another service invoice has the number
    NotChosen,         // no voucher was chosen: nothing written
    Permanent,         // the invoice's voucher is permanent
    DatabaseError      // a statement failed; nothing was stored
};

struct ServiceResult
{
    bool ok = false;
    ServiceRefusal refusal = ServiceRefusal::None;
    int line = -1; // the line a refusal is about (0-based)
    qint64 id = 0;
    // The save's posting (the voucher, whether it is new, the definitive
    // vouchers sent back to temporary and those deleted), or the removal's.
    PostingResult posting;
    DbResult failure; // set on DatabaseError

    explicit operator bool() const { return ok; }
};

// The checks that need no database, in the order the window asks them:
// lines, number, party, agent and fee, then the column limits.
ServiceResult CheckServiceInvoice(const ServiceInvoice &inv);

// The posting request of an invoice (line text, header text, kind); the
// agent pair is added by the save from the agent's stored accounts.
PostingRequest ServicePostingRequest(const ServiceInvoice &inv);

// The chooser's question for the invoice's voucher, asked before the save.
AutoSanadChoice AskServiceInvoiceVoucher(Database &db, const ServiceInvoice &inv, const AutoSanadChooser &chooser);

// Saves `inv` (new when inv.id is 0 or the stored invoice is gone) and
// posts it into the chosen voucher, in one transaction.
ServiceResult SaveServiceInvoice(Database &db, const ServiceInvoice &inv, const AutoSanadChoice &choice);

// Deletes invoice `id`, its lines and its voucher lines (a voucher left
// empty goes) in one transaction; refused while the voucher is permanent.
ServiceResult DeleteServiceInvoice(Database &db, qint64 id);

struct LoadedServiceInvoice
{
    DbResult read; // !ok: a look-up failed
    bool found = false;
    ServiceInvoice invoice;
    qint64 voucherId = 0; // the voucher holding its lines, 0 for none
    qint64 voucherCode = 0;
    bool permanent = false;
};
// The invoice with its lines in stored order.
LoadedServiceInvoice LoadServiceInvoice(Database &db, qint64 id);

// The number a new invoice is offered: the largest + 1, 1 for none; 0 when
// the read failed. The save still refuses a number taken meanwhile.
qint64 NextServiceInvoiceNumber(Database &db);

// The document list's rows (KH_Khadamat_SMA with the voucher number): id,
// number, date, serial, party, description, amount (total less discount),
// voucher number. Search terms are bound values; empty ones are left out.
struct ServiceInvoiceSearch
{
    qint64 code = 0;
    QString dateFrom, dateTo;
    // LIKE patterns with "!" as the escape (the windows' ContainsPattern).
    QString partyPattern;
    QString descriptionPattern;
};
QString ServiceInvoiceListSql(const ServiceInvoiceSearch &search, QVariantList *values);
