#pragma once

#include "core/Database.h"
#include "core/PeriodDates.h"
#include "core/PeriodNaming.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The vouchers of the year's end, computed by grouped sums on the period
// database and written as temporary ledger vouchers (state 1, issuer 90):
//   - the profit-and-loss voucher takes the balances of the income-statement
//     accounts out and carries their net, per project and cost centre, to
//     one chosen account;
//   - the closing voucher takes the balances of the balance-sheet accounts
//     out of the working period, and the opening voucher brings the same
//     balances into the next period, whose database is a second connection.
// Only definitive and permanent vouchers count. An account belongs to the
// kind of its level-1 ancestor (the account whose code is the first level's
// length of its own): kinds 6 and 7 are the income statement, the other
// kinds below 6 and kind 8 the balance sheet, kind 9 and above neither.
// Amounts are whole rials in 64-bit integers from the sums to the lines.
// Nothing here shows a window or asks a question.

// The amount when it stands on the asked side, else 0: kind 1 a positive
// amount, kind 2 the absolute value of a negative one.
constexpr qint64 Bed_Bes(int kind, qint64 amount)
{
    if (kind == 1 && amount > 0)
        return amount;
    if (kind == 2 && amount < 0)
        return -amount;
    return 0;
}

// What marks a voucher as a year-end voucher (H_Sanad_Payan.Noe_P).
enum class YearEndKind { Closing = 1, Opening = 2, ProfitAndLoss = 3 };

enum class AccountClass { BalanceSheet, IncomeStatement };

struct YearEndSplit
{
    bool byProject = false;
    bool byCostCentre = false;
};

// One line that takes a group's balance out: its debit and credit stand on
// the side opposite the balance, and exactly one of them is above 0 (both 0
// on a balancing line whose pair cancels out). Codes and names are for the
// preview.
struct YearEndLine
{
    qint64 accountId = 0;
    QString accountCode;
    QString accountName;
    qint64 sarfaslLinkId = 0; // 0: none
    QString sarfaslCode;
    QString sarfaslName;
    qint64 projectId = 0; // 0: none, or not split
    QString projectCode;
    qint64 costCentreId = 0;
    QString costCentreCode;
    qint64 debit = 0;
    qint64 credit = 0;
};

// The lines that take out the balances of one class of accounts, grouped by
// account and sub-heading and, as asked, project and cost centre, in account
// code order; a group whose debits equal its credits gives none.
DbResult YearEndLines(Database &db, AccountClass accounts, YearEndSplit split, QList<YearEndLine> &out);

// The profit-and-loss voucher's balancing lines: one per project and cost
// centre pair of the reversing lines, on `accountId` with `sarfaslLinkId`,
// taking the pair's net to the other side (a credit for a profit).
QList<YearEndLine> BalancingLines(const QList<YearEndLine> &reversing, qint64 accountId, qint64 sarfaslLinkId);

VoucherTotals TotalsOf(const QList<YearEndLine> &lines);

// The period a closing carries into, by its code in H_Dore (main database).
struct TargetPeriod
{
    int id = 0;
    int code = 0;
    QString name;
    PeriodDates dates;
};
enum class TargetLookup { Found, NoSuchPeriod, SameAsWorking, Failed };
TargetLookup FindTargetPeriod(Database &main, int code, int workingCode, TargetPeriod &out);

// Opens `target` on the period database of `code`; false, with nothing
// made, when that database does not exist or does not open.
bool OpenTargetDatabase(const PeriodLocation &where, int code, Database &target);

// The latest year-end voucher of a kind in a period: found false when none.
struct EarlierVoucher
{
    qint64 id = 0;
    qint64 code = 0;
    QString date;
};
DbResult FindEarlierYearEnd(Database &db, YearEndKind kind, EarlierVoucher &out);

enum class YearEndRefusal {
    None,
    BadDate,              // the voucher date is not in the working period
    OpeningDateOutside,   // the opening date is not in the target period
    NoTarget,             // no target period, or the working one
    NoAccount,            // no profit-and-loss account
    EarlierClosing,       // a closing voucher exists (asked unless anotherRun)
    EarlierOpening,       // the target holds an opening voucher
    EarlierProfitAndLoss, // a profit-and-loss voucher exists
    ChartDiffers,         // the target lacks codes the lines use: `gaps`
    Unbalanced,           // the definitive balances do not close; see `totals` and `unbalanced`
    NoBalances,           // no definitive balance to carry: the voucher would be empty; see `unbalanced`
    DatabaseError         // a statement failed; see `failure` and `stage`
};

// What keeps the definitive balances of the balance sheet from closing:
// vouchers of the year still temporary (their lines do not count), and the
// profit-and-loss voucher not made or not definitive (the income statement's
// balances are then not carried to the balance sheet).
struct UnbalancedClosing
{
    int temporaryVouchers = 0;
    enum class ProfitAndLoss { Missing, Temporary, Definitive } profitAndLoss = ProfitAndLoss::Missing;
    qint64 profitAndLossCode = 0; // when made
};

// What the target period lacks of the closing's lines, by code: the
// opening names each account, sub-heading link, project and cost centre by
// the target's own id of the same code.
struct ChartGaps
{
    QStringList accounts;              // account codes, in code order
    QStringList links;                 // "account code/sub-heading code"
    QStringList projects, costCentres; // codes
    bool isEmpty() const
    {
        return accounts.isEmpty() && links.isEmpty() && projects.isEmpty() && costCentres.isEmpty();
    }
    // Accounts and links can be brought across from the working period's
    // chart (BringChartAcross); projects and cost centres are the user's.
    bool bringable() const { return !accounts.isEmpty() || !links.isEmpty(); }
};

struct YearEndRun
{
    bool ok = false;
    YearEndRefusal refusal = YearEndRefusal::None;
    qint64 voucherId = 0; // the closing or the profit-and-loss voucher
    qint64 voucherCode = 0;
    qint64 openingId = 0;
    qint64 openingCode = 0;
    int lineCount = 0; // lines of the closing or profit-and-loss voucher
    VoucherTotals totals;
    EarlierVoucher earlier; // with an Earlier... refusal
    // With ChartDiffers.
    ChartGaps gaps;
    // With Unbalanced and NoBalances: why, as far as the period tells
    // (`totals` holds the sides the closing would have had).
    UnbalancedClosing unbalanced;
    DbResult failure;
    // With DatabaseError: the opening failed (the closing was not kept), or
    // the opening was written and the closing's commit failed.
    bool openingFailed = false;
    // The opening could not be removed again after the closing failed.
    bool openingLeft = false;

    explicit operator bool() const { return ok; }
};

struct ClosingRequest
{
    PeriodDates workingDates;
    int workingCode = 0;
    TargetPeriod target;
    YearEndSplit split;
    QString closingDate;
    QString closingDescription;
    QString openingDate;
    QString openingDescription;
    int userId = 0;
    // The user was told of an earlier closing or opening and wants another.
    bool anotherRun = false;
};

// Writes the closing voucher into `working` and the opening voucher into
// `target`, each in one transaction, from the same lines: the opening's
// debit is the closing's credit and the reverse. The opening commits first
// and the closing after it; when the opening fails nothing is kept, and when
// the closing's commit fails the opening is removed again. An earlier
// closing (in `working`) or opening (in `target`) is a refusal unless
// `anotherRun`; the opening a run writes replaces every opening the working
// period made in the target before (a run cut off between the two commits
// leaves one without its closing), so the opening balances stand once.
// Lines whose debits differ from their credits are never written: the run
// is refused (Unbalanced) with what keeps the balances from closing; no
// lines at all (NoBalances) write no empty vouchers either.
YearEndRun MakeClosingAndOpening(Database &working, Database &target, const ClosingRequest &request);

// Brings the accounts and sub-heading links the closing's lines (under
// `split`) use and the target lacks across from the working period's
// chart, with the levels, parent accounts and sub-headings they need: in
// one transaction on `target`, each under the target's own id; the working
// period is only read. Refused, with nothing written, when a level both
// periods have is of another length in each (the same code would mean
// another account).
struct ChartCopy
{
    bool ok = false;
    QList<int> differingLevels;                            // Code_ST of each level of another length
    int levels = 0, accounts = 0, headings = 0, links = 0; // rows written
    DbResult failure;                                      // a statement failed (ok false, differingLevels empty)
    explicit operator bool() const { return ok; }
};
ChartCopy BringChartAcross(Database &working, Database &target, YearEndSplit split);

// An opening voucher whose closing is missing: the closing run was cut off
// between its two commits (the opening commits first), or its closing was
// removed. `code` is the opening's number in the target period.
struct OrphanOpening
{
    int workingCode = 0;
    int targetCode = 0;
    qint64 code = 0;
};

// Removes the openings that the period `workingCode` (on `working`) wrote
// into the period `targetCode` (on `target`) when `working` holds no
// closing voucher for `targetCode`, so that the closing run that follows
// brings the balances in once. Only temporary openings go: one made
// definitive has been worked with and stays. A closing that is being
// written on `working` is waited for before anything is judged.
DbResult UndoOrphanOpenings(Database &working, int workingCode, Database &target, int targetCode,
                            QList<OrphanOpening> &undone);

// Walks the pairs the period `code` (on `db`) takes part in with every other
// period of `main`: `repair(working, workingCode, target, targetCode)` runs
// with this period as the working one, then, where `sourcesSql` (one
// column, a period code, read on `db` with `args`) names the other period,
// with the other period as the working one. A period whose database is
// missing or cannot be read is passed over; only a failure on `main` or
// `db` is reported.
DbResult RepairWithOtherPeriods(Database &main, const PeriodLocation &where, Database &db, int code,
                                const QString &sourcesSql, const QVariantList &args,
                                const std::function<void(Database &, int, Database &, int)> &repair);

// The same for every pair the period `code` (on `db`) takes part in: the
// openings it holds from other periods, and those the other periods of
// `main` hold from it. A period whose database is missing or cannot be
// read is passed over; only a failure on `main` or `db` is reported.
DbResult RepairInterruptedClosings(Database &main, const PeriodLocation &where, Database &db, int code,
                                   QList<OrphanOpening> &undone);

struct ProfitAndLossRequest
{
    PeriodDates workingDates;
    QString date;
    QString description;
    qint64 accountId = 0;
    qint64 sarfaslLinkId = 0;
    int userId = 0;
    bool anotherRun = false;
};

// Writes the profit-and-loss voucher in one transaction: the reversing lines
// of every income-statement group, then the balancing lines. Without any
// definitive income-statement balance nothing is written (NoBalances).
YearEndRun MakeProfitAndLoss(Database &db, const ProfitAndLossRequest &request);
