#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/Banks.h"
#include "treasury/checks/engine/IssuedCheckStates.h"
#include "treasury/checks/engine/KhazanehSanad.h"
#include "treasury/checks/engine/TreasurySettings.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// Check books and issued checks: a book with its blank leaves, issuing a
// leaf with its treasury voucher, the later states of an issued leaf, the
// register's rows and a check's movement. Every write runs in one
// transaction (nested in the caller's when there is one); nothing here
// shows or asks anything.

// The most leaves one book may hold: a range typed with a digit too many
// must not fill the period with millions of rows.
inline constexpr qint64 MaxLeavesPerBook = 10000;

enum class IssuedCheckRefusal {
    None,
    NoName,            // the book has no title
    NoBank,            // the bank account is not there
    BadRange,          // first above last, or a serial below 1
    TooManyLeaves,     // more leaves than a book may hold (MaxLeavesPerBook)
    Overlap,           // a serial of the range is a leaf of the same bank account already
    NotFound,          // the leaf is gone
    NotBlank,          // the leaf was issued meanwhile (or was never blank)
    StateChanged,      // the leaf is no longer in the state the window showed
    NotIssued,         // the operation is offered for issued leaves only
    BadOperation,      // not one of clearing, return, lost, void
    NoPayee,           // issuing needs the payee
    NoAmount,          // and an amount above zero
    NoCounterAccount,  // and a counter account
    NoTreasuryAccount, // the bank account has no account for the voucher's kind
    NotChosen,         // the voucher chooser gave no ledger voucher: nothing written
    Permanent,         // the ledger voucher to change is permanent
    DatabaseError      // a statement failed; nothing was stored
};

struct IssuedCheckResult
{
    bool ok = false;
    IssuedCheckRefusal refusal = IssuedCheckRefusal::None;
    qint64 id = 0;        // the book written, or the leaf acted on
    qint64 serial = 0;    // Overlap: the first serial already taken
    int generation = 0;   // the leaf's BGN after the event
    QString securityCode; // taken with an issue (empty: none taken)
    // The treasury voucher written, with its posting (none for a book).
    KhazanehResult voucher;
    DbResult failure; // set on DatabaseError
    explicit operator bool() const { return ok; }
};

// A new book: its row and one blank leaf for every serial from `first` to
// `last`, inclusive, in one transaction. A range touching any leaf of a
// book of the same bank account is refused.
struct CheckBook
{
    QString name;
    qint64 bankId = 0;   // K_Bank.ID_B
    qint64 layoutId = 0; // K_Desing.ID_Ds; 0 for none
    qint64 first = 0;
    qint64 last = 0;
};
IssuedCheckResult CreateCheckBook(Database &db, const CheckBook &book);

// The kinds the issue window offers, in its list's order: post-dated,
// at sight (the default), security.
inline constexpr int CheckKindCount = 3;
inline constexpr int CheckKindDefault = 1;
int StateOfCheckKind(int index);
// The operation word of an issue of that state, for the voucher's text.
QString IssueOpName(int state);

struct CheckIssue
{
    qint64 leafId = 0;
    int kindIndex = CheckKindDefault;
    bool undated = false; // a security check with no due date: stored and printed without one
    QString payee;
    QString memo;
    qint64 amount = 0;
    QString issueDate;
    QString dueDate;
    TreasuryAccountPair counter;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    int userId = 0;
    QString today;
    // Takes the security code of a running counter with the issue, from
    // these settings (their counter advances); none: no code is taken.
    TreasurySettingsRecord *security = nullptr;
};
// Issues a blank leaf: the leaf's row (only while it is still blank: two
// workstations cannot issue one leaf) and its treasury voucher, posted by
// `choice`, in one transaction. The kind's account of the bank account is
// checked before anything is written.
IssuedCheckResult IssueCheck(Database &db, const CheckIssue &issue, const AutoSanadChoice &choice);

// The operations on an issued leaf and their words.
QString CheckOpNameOf(int operation);

struct CheckOperation
{
    qint64 leafId = 0;
    int shownState = LeafIssued; // the state the window showed
    int operation = LeafCleared; // 2 clearing, 3 return, 4 lost, 5 void
    QString date;
    int userId = 0;
    QString today;
};
// Moves an issued leaf to the operation's state and writes its voucher in
// one transaction: clearing writes a kind-2 voucher (checks payable
// debited, the bank credited); a return, loss or void reverses the issue
// voucher. Refused unless the leaf still stands in the state shown.
IssuedCheckResult ChangeIssuedCheckState(Database &db, const CheckOperation &operation, const AutoSanadChoice &choice);

// The ledger voucher that holds the current voucher of the leaf (for the
// permanent-voucher guard of a delete): found false when there is none.
DbResult IssuedCheckLedgerVoucher(Database &db, qint64 leafId);

// The register's search fields, in the window's order.
enum class RegisterField { Serial, AccountNumber, Payee, Memo, Amount, IssueDate, DueDate, State };
inline constexpr int RegisterFieldCount = 8;

struct RegisterRow
{
    qint64 ledgerCode = 0; // the highest ledger voucher number of the leaf's vouchers; 0 for none
    QString stateName;
    QString dueDate;
    QString issueDate;
    qint64 amount = 0;
    QString memo;
    QString payee;
    QString accountNumber;
    qint64 serial = 0;
    qint64 leafId = 0;
    int state = 0;
};
// Every leaf, or those whose field matches `text` (contains it for texts,
// equals it for the amount, the dates and the state), by serial. An empty
// text lists every leaf. The text is bound, never part of the statement.
//
// A page of them: at most `limit` rows (0: no limit) that come after
// `after` (its serial and leaf) in the register's order, so the register
// reads its first page at once and the next one after the last row it
// shows.
DbResult IssuedCheckRegister(Database &db, bool filtered, RegisterField field, const QString &text,
                             QList<RegisterRow> *rows, const RegisterRow *after = nullptr, int limit = 0);
// The number an amount search looks for, read as every numeric search box
// reads it (core/SearchTerms.h).
qint64 LeadingAmount(const QString &text);

// The leaves whose vouchers do not match their state: a leaf without the
// voucher of its state, or with a voucher its road does not pass through,
// a voucher of another life of its leaf or not posted, and ledger lines
// of a treasury voucher that is gone. Empty when everything is in step.
QStringList IssuedCheckMismatches(Database &db);

// The movement of one check: for each line of each of its treasury
// vouchers, each ledger line posted from that voucher (or one row with
// empty ledger columns when the voucher was never posted).
struct MovementRow
{
    QString accountName; // the treasury line's account, full name
    qint64 credit = 0;   // the ledger line's
    qint64 debit = 0;
    QString text;
    QString sarfaslName;
    QString accountCode;
    qint64 ledgerCode = 0;
    qint64 sanadId = 0;
    qint64 ledgerLineId = 0; // 0 when not posted
};
// `link` picks the issued leaf (ID_CH) or the received check (ID_CV).
DbResult SMA_K_Gardesh(Database &db, KhazanehLink link, qint64 checkId, QList<MovementRow> *rows);
