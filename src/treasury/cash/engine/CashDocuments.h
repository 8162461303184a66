#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/KhazanehSanad.h"

#include <QString>

class Database;

// Cash documents (K_Naghd): a payment (100) out of a cash box or a receipt
// (101) into one, against one counter account. A save writes the document
// row, its two-line treasury voucher and the voucher's ledger lines in one
// transaction; a delete removes all three in one. Nothing here shows or
// asks anything: the ledger voucher is chosen before (AskCashDocumentVoucher).

enum CashDocumentKind { CashPayment = 100, CashReceipt = 101 };

// The stored values of a document, as the window gathers them and as a
// load gives them back.
struct CashDocument
{
    qint64 id = 0; // ID_N; 0 for a new document
    int kind = CashPayment;
    qint64 code = 0; // Code_N, given by the save
    qint64 boxId = 0;
    qint64 amount = 0;
    QString date;
    QString babat;
    QString tavasot;
    qint64 accountId = 0;
    qint64 sarfaslLinkId = 0;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    int userId = 0;

    // The fields a save writes, for telling whether the stored row is still
    // the one a window loaded.
    bool sameStored(const CashDocument &o) const;
};

enum class CashRefusal {
    None,
    BadKind,       // neither a payment nor a receipt
    NoAmount,      // the amount is not above 0
    NoBox,         // the box is not stored
    NoCashAccount, // the box has no cash account
    BadCounter,    // the counter account is not a last-level one with its sub-heading
    NotChosen,     // no ledger voucher was chosen: nothing written
    Permanent,     // the ledger voucher holding the lines is permanent
    Changed,       // the document was changed on another workstation since it was loaded
    NotFound,      // the document is gone
    DatabaseError  // a statement failed; nothing was stored
};

struct CashResult
{
    bool ok = false;
    CashRefusal refusal = CashRefusal::None;
    qint64 id = 0;   // ID_N
    qint64 code = 0; // Code_N
    // Its treasury voucher with that voucher's posting (a delete's: the
    // definitive ledger vouchers its removals sent back or deleted).
    KhazanehResult voucher;
    DbResult failure; // set on DatabaseError

    explicit operator bool() const { return ok; }
};

// A document as stored, with its treasury voucher, that voucher's line
// count and its ledger voucher (0 when none) and whether that voucher is
// permanent. found false when the document is gone.
struct LoadedCashDocument
{
    DbResult read; // !ok: a look-up failed
    bool found = false;
    CashDocument document;
    qint64 sanadId = 0;
    int sanadLines = 0;
    qint64 ledgerId = 0;
    qint64 ledgerCode = 0;
    bool permanent = false;
};
LoadedCashDocument LoadCashDocument(Database &db, qint64 id);

// The document list of one kind (bound as the first value): per document
// its id, treasury voucher, ledger voucher number (of its lines, looked up
// for the rows read only), memo, amount, date, cash box title, code and an
// empty column the grid numbers, in date order along IX_K_Naghd_Date, so
// its first page is read without sorting the year. `where` adds terms on
// the view CH_Naghd as `c` from fixed column names, their values bound
// after the kind.
QString CashDocumentListSql(const QString &where);
// Its columns: the row number's.
inline constexpr int CashDocumentListRowColumn = 8;

// The treasury voucher of document `id` of `kind`; found false when none.
DbResult CashDocumentSanad(Database &db, qint64 id, int kind);

// The chooser's question for the document's ledger voucher (`id` 0 for a
// new document); asked before the save's transaction.
AutoSanadChoice AskCashDocumentVoucher(Database &db, qint64 id, int kind, const QString &date,
                                       const AutoSanadChooser &chooser);

// Saves `doc` (new when doc.id is 0) with its treasury voucher, posted into
// the chosen ledger voucher, in one transaction. For an edit `loaded` is the
// document as the window read it: a stored row that differs is refused
// (Changed). A new document takes the next Code_N of its kind (from 100)
// inside the transaction; an edit keeps its number.
CashResult SaveCashDocument(Database &db, const CashDocument &doc, const CashDocument *loaded,
                            const AutoSanadChoice &choice, const QString &today);

// Del_SK_N: deletes cash document `id` of `kind` with its treasury voucher,
// its ledger lines and a ledger voucher left empty, in one transaction;
// refused while those lines stand in a permanent voucher.
CashResult Del_SK_N(Database &db, qint64 id, int kind);
