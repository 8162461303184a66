#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/Banks.h"
#include "treasury/checks/engine/KhazanehKinds.h"

#include <QString>

class Database;

// The treasury voucher: a header in K_Sanad and its lines in K_SSanad. A
// treasury event writes one of two lines (line 1 on the treasury side with
// ID_B, line 2 the counter account the caller gives) and posts it into a
// ledger voucher of source 10 (KhazanehPosting.h). Everything here runs in
// the caller's transaction when there is one (each function holds its own
// nested guard) and shows or asks nothing.

// The source code of treasury lines in the ledger.
inline constexpr int SourceKhazaneh = 10;

// One treasury event, as a window hands it over.
struct KhazanehEvent
{
    qint64 treasuryId = 0; // ID_B of a bank account or ID_SB of a cash box, by the kind
    QString date;          // document date: in the line text; the ledger voucher's date
    qint64 amount = 0;
    int kind = 0;                // Noe_SK
    QString text;                // appended to the line text
    qint64 voucherId = 0;        // ID_SK to rewrite in place; 0 for a new voucher
    TreasuryAccountPair counter; // line 2
    qint64 projectId = 0;        // both lines
    qint64 costCentreId = 0;     // both lines
    QString number;              // check serial or deposit slip number
    qint64 linkId = 0;           // the document, in the kind's link column
    int generation = 0;          // K_Sanad.BGN
    QString dueDate;
    QString opName;       // the operation word that starts some line texts
    int currentState = 0; // kind 23: the state of the check whose voucher holds the party
    int userId = 0;
    QString today; // Date_SK
};

enum class KhazanehRefusal {
    None,
    NoKind,            // the kind is not written by an event
    NoTreasuryAccount, // the bank account or cash box has no account for the kind
    NoCounterAccount,  // the counter account is 0 or empty
    NotChosen,         // the voucher chooser gave no ledger voucher: nothing written
    Permanent,         // the ledger voucher holding the lines is permanent
    Unbalanced,        // the voucher's lines do not balance: nothing posted
    NotFound,          // the voucher to rewrite, reverse or delete is gone
    DatabaseError      // a statement failed; nothing was stored
};

struct KhazanehResult
{
    bool ok = false;
    KhazanehRefusal refusal = KhazanehRefusal::None;
    qint64 sanadId = 0; // ID_SK written
    qint64 code = 0;    // its Code_SK
    // The posting of its lines (the ledger voucher that took them, whether
    // the posting made it, the definitive vouchers it sent back to temporary
    // and those it deleted, for the window to tell), or the removal's.
    PostingResult posting;
    DbResult failure; // set on DatabaseError

    explicit operator bool() const { return ok; }
};

// The answer of an event whose treasury voucher was refused: its refusal
// `Voucher`, a voucher gone `NotFound`, a failed statement passed on. The
// event's result keeps the voucher's own answer in `voucher`.
template <class Result> Result VoucherRefusedWith(const KhazanehResult &k)
{
    Result r;
    r.voucher = k;
    using Why = decltype(r.refusal);
    if (k.refusal == KhazanehRefusal::DatabaseError) {
        r.refusal = Why::DatabaseError;
        r.failure = k.failure;
    } else if (k.refusal == KhazanehRefusal::NotFound) {
        r.refusal = Why::NotFound;
    } else {
        r.refusal = Why::Voucher;
    }
    return r;
}

// The answer of an event for which no ledger voucher was chosen: nothing
// written; a choice whose read failed passes the failure on.
inline KhazanehResult KhazanehNotChosen(const AutoSanadChoice &choice)
{
    KhazanehResult k;
    k.refusal = choice.readFailed ? KhazanehRefusal::DatabaseError : KhazanehRefusal::NotChosen;
    k.failure = choice.failure;
    return k;
}
template <class Result> Result VoucherNotChosen(const AutoSanadChoice &choice)
{
    return VoucherRefusedWith<Result>(KhazanehNotChosen(choice));
}

// Writes (or rewrites in place) the treasury voucher of an event, without
// posting it. A rewrite keeps ID_SK and Code_SK, sets Date_SK to today,
// overwrites the first two lines and leaves further lines as they are.
KhazanehResult WriteKhazanehSanad(Database &db, const KhazanehEvent &event);

// KS_Back: the reversing voucher of voucher `sanadId`: a new header of kind
// `kind` dated `date` by `userId`, with the generation and link of the
// original, and each of its lines with the sides exchanged and `text` as
// line text. Answers the id it wrote (not posted).
KhazanehResult KS_Back(Database &db, qint64 sanadId, int kind, const QString &date, const QString &text, int userId);

// The voucher a check stands on now: its state's voucher kind
// (VoucherKindOfState), its generation, its link; the newest when several.
// found false when there is none.
DbResult CurrentKhazanehSanad(Database &db, KhazanehLink link, qint64 linkId, int state, int generation);

// Removes a treasury voucher with its lines and the ledger lines posted
// from it (a ledger voucher left empty goes too). Refused when those lines
// stand in a permanent voucher.
KhazanehResult DeleteKhazanehSanad(Database &db, qint64 sanadId);

// Removes, as above, every treasury voucher of `kind` linked to a document
// (a cash document's or a deposit's), in the caller's transaction; the
// first refusal stops it. The result names the first voucher and gathers
// the ledger vouchers all of them sent back to temporary or deleted.
KhazanehResult DeleteLinkedKhazanehSanads(Database &db, KhazanehLink link, qint64 linkId, int kind);

// Del_SK: the issued leaf's current voucher (kind of the leaf's state, the
// leaf's generation), and the leaf back to the state before it in the same
// transaction: a cleared, returned, lost or void leaf to issued, an issued
// one to blank. Del_SK_V: the voucher alone, for a received check (its
// delete moves the check itself).
KhazanehResult Del_SK(Database &db, qint64 leafId);
KhazanehResult Del_SK_V(Database &db, qint64 checkId);
