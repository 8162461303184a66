#pragma once

#include "core/Database.h"
#include "core/PeriodDates.h"
#include "core/Sql.h"

#include <QList>
#include <QString>

// The tools accountants use on the voucher book: the stored-line editor,
// renumbering, finalising, the range print's list, matching, copy and
// merge. Each writer runs in one transaction (its own Transaction guard);
// nothing here shows or asks anything.

enum class BookRefusal {
    None,
    NotFound,      // the line or voucher is gone
    Permanent,     // a permanent voucher is involved
    Unbalanced,    // the selected lines do not balance
    TooFew,        // fewer than two lines or vouchers
    Changed,       // a line was matched, moved or removed meanwhile
    NumberTaken,   // the new voucher number belongs to another voucher
    BadNumber,     // a voucher number below 1
    OutsidePeriod, // the date is not in the working period
    DatabaseError
};

// A temporary voucher whose sides differ, with its two totals.
struct UnbalancedVoucher
{
    qint64 code = 0;
    qint64 debit = 0;
    qint64 credit = 0;
};

struct BookResult
{
    bool ok = false;
    BookRefusal refusal = BookRefusal::None;
    qint64 id = 0;       // the new voucher (copy, merge) or group (matching)
    qint64 code = 0;     // the new voucher's number
    int state = 0;       // the new voucher's state (merge)
    QList<UnbalancedVoucher> unbalanced; // finalising: the temporary vouchers left as they were
    int count = 0;       // rows changed
    DbResult failure;

    explicit operator bool() const { return ok; }
};

// --- stored-line editor -------------------------------------------------

// What the stored-line editor may change of a line; the amounts, the
// voucher, the issuer and the document stay.
struct StoredLineEdit
{
    qint64 accountId = 0;
    qint64 sarfaslLinkId = 0; // 0 stores null
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    QString description;
    // An automatic line that may not be edited keeps its account and
    // sub-heading.
    bool keepAccount = false;
};

// The line as the editor loads it.
struct StoredLine
{
    bool ok = false;
    bool found = false;
    qint64 id = 0;
    qint64 voucherId = 0;
    qint64 accountId = 0;
    qint64 sarfaslLinkId = 0;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    QString description;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 documentId = 0;
    qint64 matchGroup = 0;
    int source = 0;
};
StoredLine LoadStoredLine(Database &db, qint64 lineId);

// Writes the line and, in the same transaction, dissolves its matching
// group. Refused when the line is gone or its voucher is permanent.
BookResult SaveStoredLine(Database &db, qint64 lineId, const StoredLineEdit &edit);

// --- book commands ------------------------------------------------------

// Renumbers every voucher of the period from 1, in date order and, within a
// date, in the order of the old numbers. Two phases (all numbers negative,
// then positive) so the unique key never meets a number still in use.
BookResult Sort_Asnad(Database &db);

// Makes every balanced temporary voucher definitive. The temporary vouchers
// whose sides differ stay temporary; they come back in `unbalanced`, with
// their totals.
BookResult FinalizeTempAsnad(Database &db);

// The range print's vouchers: those numbered `from` to `to` (both
// included) that have lines, in number order, with their debit total.
// `kind` is the window's list: 0 every state, 1 definitive, 2 permanent.
struct RangeVoucher
{
    qint64 id = 0;
    qint64 code = 0;
    qint64 debit = 0;
};
struct RangeRead
{
    bool ok = false;
    QList<RangeVoucher> vouchers;
    DbResult failure;
};
RangeRead VouchersInRange(Database &db, qint64 from, qint64 to, int kind);

// --- matching -------------------------------------------------------------

// Binds the lines into a new matching group made by `userId`. Refused with
// fewer than two lines, when a line is gone, already matched or not in a
// definitive or permanent voucher (Changed), and when the lines' debits
// and credits, each with its sign, do not balance.
BookResult MatchLines(Database &db, const QList<qint64> &lineIds, int userId);

// The title of the matching window: the account's full name, followed by
// " | " and the sub-heading's name when the link names one that exists.
QString MachTitle(Database &db, qint64 accountId, qint64 sarfaslLinkId);
// The account's full name for its code, then " | " and the name of the
// sub-heading numbered `sarfaslCode` when it is above 0 and exists.
QString HC_Name_SFH(Database &db, const QString &accountCode, qint64 sarfaslCode);

// --- copy and merge -------------------------------------------------------

// Copies voucher `sourceCode` as voucher `newCode`: temporary, issued by
// the voucher window (90), its lines' accounts, sub-headings, projects,
// cost centres, descriptions and amounts, without document links or
// matching groups. Refused for a missing source, a taken or bad number and
// a date outside the period.
BookResult Copy_Sanad(Database &db, qint64 sourceCode, qint64 newCode, const QString &date, const QString &description,
                      int userId, const PeriodDates &period);

// Merges the vouchers (ids) into a new voucher `newCode` issued by the
// voucher window: their lines move to it unchanged and their headers go.
// The new voucher is definitive when its lines balance, else temporary.
// The number may be one of the merged vouchers' own. Refused with fewer
// than two vouchers, when one is gone or became permanent, and for a
// taken or bad number and a date outside the period.
BookResult MergeVouchers(Database &db, const QList<qint64> &voucherIds, qint64 newCode, const QString &date,
                         const QString &description, int userId, const PeriodDates &period);

// The row of the merge list: a voucher that is not permanent, by number.
struct MergeCandidate
{
    bool ok = false;
    bool found = false;
    qint64 id = 0;
    qint64 code = 0;
    QString date;
    QString description;
    qint64 debit = 0;
    qint64 credit = 0;
};
MergeCandidate FindMergeCandidate(Database &db, qint64 code);
