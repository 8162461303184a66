#pragma once

#include "core/Database.h"
#include "core/PeriodDates.h"
#include "core/Sql.h"

#include <QList>
#include <QSet>
#include <QString>

// The ledger voucher: a header in Sanad with its lines in SSanad. Every
// writer of vouchers goes through these functions; other modules never
// write the two tables themselves. Each function that writes more than one
// statement holds its own Transaction guard, so it runs inside its caller's
// transaction when there is one and commits alone otherwise. Nothing here
// shows a window or asks a question.

// Voucher states (Sanad.BGN).
enum VoucherState { SanadTemporary = 1, SanadDefinitive = 2, SanadPermanent = 3 };

// The issuer of lines typed in the voucher window and of its headers.
inline constexpr int SourceLedger = 90;

// The name of an issuer code ("" for an unknown code).
QString Noe_Send(int source);
// The word of a voucher state ("" for anything but 1, 2 and 3).
QString Noe_Sanad(int state);

struct VoucherHeader
{
    qint64 id = 0;   // 0 for a new voucher
    qint64 code = 0; // Code_S as typed; a new voucher may get the next free one
    QString date;
    QString description;
    int userId = 0;
    int state = SanadTemporary;
};

struct VoucherLine
{
    qint64 accountId = 0; // ID_H; 0 makes the row a blank one that is skipped
    QString description;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 sarfaslLinkId = 0; // ID_SFH
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    int source = SourceLedger;
    qint64 documentId = 0; // ID_SA
    qint64 matchGroup = 0; // Mach
    // The line was edited: its matching group is dissolved by the save.
    bool dissolveMatch = false;
};

enum class VoucherRefusal {
    None,
    NoLines,             // nothing to save
    Unbalanced,          // a definitive or permanent voucher whose sides differ
    OutsidePeriod,       // the date is not in the working period
    BadNumber,           // a voucher number below 1
    NumberTaken,         // an existing voucher renumbered to another's number
    Permanent,           // the stored voucher is permanent
    NotFound,            // the voucher to change is gone
    HoldsAutoLines,      // a delete of a voucher with lines of documents
    DropsDocumentLine,   // a save without a stored line of a document
    ChangesDocumentLine, // a save that changes a line of a document, or makes one
    DatabaseError        // a statement failed; nothing was stored
};

struct VoucherSave
{
    bool ok = false;
    VoucherRefusal refusal = VoucherRefusal::None;
    qint64 id = 0;
    qint64 code = 0;
    // A new voucher got another number than the one typed, because another
    // workstation took it meanwhile.
    bool renumbered = false;
    DbResult failure; // set on DatabaseError

    explicit operator bool() const { return ok; }
};

// A copy of a line made in the voucher window (Ctrl+F5) is a hand-made
// line: the account, sub-heading, project, cost centre, description and
// amounts of the original, issued by the window, of no document and in no
// matching group.
VoucherLine CopiedLine(const VoucherLine &original);

// Sums of a voucher's lines.
struct VoucherTotals
{
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 difference() const { return debit - credit; }
};
VoucherTotals TotalsOf(const QList<VoucherLine> &lines);

// Saves a voucher: the header (Source 90) and, when `linesChanged`, its
// lines rewritten in order; `deletedGroups` are the matching groups of lines
// deleted in the window since the voucher was loaded. In one transaction:
// the groups to dissolve are gathered first and their lines cleared, then
// the lines are written (a line of a dissolved group is written unmatched),
// then the groups' HS_Mach rows go. A new voucher takes its number inside
// the transaction: the typed one when free, else the next free one.
// The lines of documents are the documents' own: a save that leaves one out
// or changes anything of it but its description and matching group is
// refused (only the document's posting writes them).
VoucherSave SaveVoucher(Database &db, const VoucherHeader &header, const QList<VoucherLine> &lines, bool linesChanged,
                        const QList<qint64> &deletedGroups, const PeriodDates &period);

// Deletes a voucher with its lines, dissolving their matching groups, in
// one transaction. Refused for a permanent voucher and for one holding
// lines of documents (they are removed through their documents).
VoucherSave DeleteVoucher(Database &db, qint64 voucherId);

// Dissolves a matching group: its lines become unmatched, then its row goes.
// Runs in the caller's transaction when there is one.
DbResult ClearMach(Database &db, qint64 group);

// Dissolves every matching group that holds a line of the document
// (Source, ID_SA).
DbResult ClearDocMachs(Database &db, qint64 documentId, int source);

// One or two lines added to an automatic voucher. The second is added when
// its account is above 0. Zero ids are stored as null.
struct AutoLine
{
    qint64 accountId = 0;
    qint64 sarfaslLinkId = 0;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    qint64 debit = 0;
    qint64 credit = 0;
};
DbResult AddSanadLinePair(Database &db, qint64 voucherId, int source, const QString &description, qint64 documentId,
                          const AutoLine &first, const AutoLine &second);

// The voucher list's statement: every voucher (SS) with its issuer and state
// names, totals and line count (S, H_L_Sanad), in number order. `terms` are
// " AND ..." conditions on SS with bound values. The totals are those of the
// rows read, so a first page costs a page.
QString VoucherListSql(const QString &terms = QString());

// Every line keeps its voucher's state and date (SSanad.BGN_SS, Date_SS), so
// that balances read the lines alone. Lines written through this engine are
// born with them; every road that changes a voucher's state or date, or
// moves lines into another voucher, calls this in the same transaction. It
// writes only the lines that differ; `voucherId` 0 means every voucher.
DbResult SyncLineState(Database &db, qint64 voucherId = 0);

// The voucher that holds a document's lines: found false when none does.
DbResult FindAutoSanad(Database &db, qint64 documentId, int source);

// A guard's answer. A failed read blocks (fail closed).
enum class GuardAnswer { Allowed, Blocked, Failed };

// Whether the voucher is permanent: Blocked when it is, Failed when the
// read failed. `code` receives its number for the message.
GuardAnswer IsSanadDaem(Database &db, qint64 voucherId, qint64 *code = nullptr);

// Whether an automatic line may be changed: Blocked when the line comes from
// a document and automatic lines are not editable.
bool WarnAutoSabtBlocks(qint64 documentId, bool editAutoSabt);

// The right to edit and delete vouchers of the user `userId` (PUser.ID_U),
// read now from the main database: position 11 of his EN_S (a string
// without it denies). No user (0) is Blocked.
GuardAnswer CanEditAsnadFor(Database &main, int userId);

// Whether projects (kind 0) or cost centres (kind 1) exist: rows with an id
// other than 0. `ok` is false when the count failed.
struct HasRows
{
    bool ok = false;
    bool has = false;
};
HasRows HasProjectOrHazine(Database &db, int kind);
