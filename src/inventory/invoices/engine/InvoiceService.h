#pragma once

#include "core/Sql.h"
#include "inventory/invoices/engine/Invoice.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QStringList>

class Database;

// The invoice service the windows call: they gather an Invoice, ask for its
// checks, ask the user for the voucher (ChooseAutoSanad with InvoiceAsk,
// before any transaction) and hand both to SaveInvoice, which stores the
// header, lines, costs and cost prices and posts the voucher in ONE
// transaction. Nothing here shows or asks anything: messages come back as
// values.

// What a save needs beside the invoice.
struct InvoiceSaveContext
{
    QString periodStart, periodEnd; // the working period; empty: not tested
    int userId = 0;
};

enum class InvoiceOutcome {
    Saved,
    NothingToSave,   // no line: nothing happens, nothing is said
    Refused,         // a check refused it: `message`, `messageType`, `field`
    DuplicateNumber, // the kind has the number: `message` asks for the free one
    NotPosted,       // the posting refused (`refusal`): nothing stored
    Failed           // a statement failed (`failure`): nothing stored
};

struct InvoiceResult
{
    InvoiceOutcome outcome = InvoiceOutcome::Failed;
    QString message;
    QString title;       // empty: the window's caption
    int messageType = 0; // MessageType
    QString field;       // the control that gets the focus back, by name
    // Notices shown before the save goes on (one "repeated item" per line
    // that has a twin, as often as it has twins).
    QStringList notices;
    qint64 invoiceId = 0;
    qint64 vat = 0, duty = 0; // as stored
    PostingResult posting;    // NotPosted: its refusal says why
    DbResult failure;
    explicit operator bool() const { return outcome == InvoiceOutcome::Saved; }
};

// The save's checks, in the order the window makes them: lines, number,
// party, agent and commission, repeated items (notices only), stock of
// sales (each item's quantity over the whole invoice against its stock and
// what this invoice held before), the party's ledger link, the date in the
// period, a payable not below zero. Saved means "passed".
InvoiceResult CheckInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context);

// The chooser's question for the invoice (documentId 0 for a new one).
AutoSanadAsk InvoiceAsk(const Invoice &invoice);

// Checks again inside the transaction, then writes and posts. Pro-forma
// invoices are stored without posting (the choice is not read).
InvoiceResult SaveInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context,
                          const AutoSanadChoice &choice);
// The three steps with a fixed chooser (tests, batch work).
InvoiceResult SaveInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context,
                          const AutoSanadChooser &chooser);

// A line a return takes goods back from, as the return-line dialog fills
// itself and the save checks it: the line with its item, what earlier
// returns (other than those of `exceptInvoiceId`) took of it, and what is
// left. A return line takes the net unit price (the unit discount taken
// off), so a refund is never more than was paid.
struct ReturnSource
{
    bool ok = false;
    bool found = false;
    qint64 lineId = 0;
    qint64 invoiceId = 0;
    int invoiceKind = 0;
    qint64 partyId = 0;
    qint64 itemId = 0;
    QString itemCode, itemName, unitName;
    double quantity = 0;
    qint64 price = 0, discount = 0;
    qint64 costPrice = 0; // Price_M
    double returned = 0;  // by earlier returns
    qint64 netPrice() const { return price - discount; }
    double remaining() const { return quantity - returned; }
    DbResult failure;
};
ReturnSource LoadReturnSource(Database &db, qint64 sourceLineId, qint64 exceptInvoiceId = 0);

// The invoice kind a return takes its lines from (1 for 6, 2 for 7; 0 for
// any other kind).
int ReturnSourceKind(int returnKind);

// A stored invoice as the editor shows it.
struct InvoiceRead
{
    bool ok = false;
    bool found = false;
    Invoice invoice;
    qint64 vat = 0, duty = 0; // stored
    QList<qint64> costPrices; // Price_M of each line
    DbResult failure;
};
InvoiceRead LoadInvoice(Database &db, qint64 invoiceId);

// The next number of a kind (largest + 1, at least 1), for the window to
// propose; the save still relies on the unique key.
qint64 NextInvoiceNumber(Database &db, int kind);

// Posts a stored invoice again (the voucher rebuild): its stored figures,
// into the voucher the chooser gives.
PostingResult RepostInvoice(Database &db, qint64 invoiceId, const AutoSanadChooser &chooser, int userId);

// Deletes an invoice with its lines, costs and voucher lines in one
// transaction; refused (PermanentDocument) while its lines stand in a
// permanent voucher, and refused with `message` (nothing changed) when
// returns were taken from its lines or its goods are no longer all there
// (the stock of an item would go below zero at some date).
struct InvoiceDeletion : PostingResult
{
    QString message; // the refusal's text; empty unless refused so
};
InvoiceDeletion DeleteInvoice(Database &db, qint64 invoiceId);

// The party's balance before an invoice, for the print (definitive and
// permanent vouchers up to the date, less the invoice's own lines);
// sub-headings match null to null.
DbResult Mande_HT(Database &db, qint64 partyId, const QString &date, qint64 invoiceId);
// The signed sum of an invoice's cost lines (0 without any).
DbResult Jame_HZ(Database &db, qint64 invoiceId);
