#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "reports/engine/ReportKinds.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The ledger reports: trial balances, ledgers with opening and running
// balance, and the journals. Each report is one statement over the posted
// voucher lines (vouchers of state 2 and 3; temporary vouchers never count)
// with every value bound, built afresh from a typed request. Nothing is
// written: no scratch table, no view redefined per run, so two workstations
// (or two windows of one) building different reports at once never see
// each other's rows, and a report is rebuilt by running its request again.

// A statement with its bound values, read by a grid page by page or by a
// print layout as its source.
struct ReportQuery
{
    QString sql;
    QVariantList values;
};

// Terms on the voucher and its date: they narrow the lines of a report but
// never its opening balance.
struct RangeTerms
{
    bool byNumber = false;
    qint64 numberFrom = 0;
    qint64 numberTo = 0;
    bool byDate = false;
    QString dateFrom;
    QString dateTo;
};

// Terms on the line itself: they hold for the opening balance as much as
// for the lines.
struct LineTerms
{
    int state = 0;                    // 0: definitive and permanent; 2 or 3: that state only
    std::optional<qint64> project;    // ID_Pr
    std::optional<qint64> costCentre; // ID_Hz
    bool bySubHeadingRange = false;   // Code_SF between the two (texts)
    QString subHeadingFrom, subHeadingTo;
    std::optional<QStringList> subHeadingCodes; // Code_SF one of these
    std::optional<QStringList> accountCodes;    // Code_H one of these
    QString accountCode;                        // Code_H exactly (drill-down); empty: none
    int accountCodeLength = 0;                  // only accounts of this code length; 0: any
};

// What a ticked box left unchosen: a project or cost centre box ticked
// without a choice is refused rather than giving an empty report.
enum class TermsProblem { None, NoProject, NoCostCentre };
TermsProblem CheckTerms(const LineTerms &terms);

// Splits a list typed with the letter "و" between its pieces; an empty
// text is no list at all, an empty piece matches nothing.
std::optional<QStringList> SplitCodeList(const QString &text);

// The date range of the lines a condition keeps, "از تاريخ a تا تاريخ b",
// empty when no line is kept; `codeRange` becomes "از سند m تا سند n"
// when a voucher number came back and keeps its text otherwise. The lines
// are the posted lines of `accounts` (see LedgerSubject) under `terms`.
struct LedgerSubject;
QString RangeCaption(Database &db, const LedgerSubject &subject, const LineTerms &terms, const RangeTerms &range,
                     QString &codeRange, DbResult *result = nullptr);

// The notice of temporary vouchers, which no report counts: "تعداد n سند
// موقت در اسناد وجود دارد", empty when there are none (or the count failed).
QString TempSanadNotice(Database &db, int *count = nullptr);

// ---- Trial balance -------------------------------------------------------

struct TrialBalanceRequest
{
    bool fourColumns = true;
    bool bySubHeading = false;
    LineTerms lines;
    RangeTerms range;
    // Which rows are shown.
    bool byAccountCode = false;
    QString accountFrom, accountTo;
    std::optional<qint64> levelId; // ID_ST
    bool onlyTurnover = true;      // accounts that moved: some debit or credit
    bool onlyNonZero = true;       // accounts whose balance is not zero
};

struct TrialBalanceRow
{
    int level = 0; // Code_ST
    qint64 levelId = 0;
    QString code;
    QString name;           // the account's name, or the sub-heading's
    QString subHeadingCode; // sub-heading variants; empty for none
    QString fullName;       // the account's name along its path
    qint64 debit = 0;       // turnover
    qint64 credit = 0;
    qint64 netDebit() const { return debit > credit ? debit - credit : 0; }
    qint64 netCredit() const { return credit > debit ? credit - debit : 0; }
};

struct TrialBalance
{
    QList<TrialBalanceRow> rows; // by account code, then sub-heading code
    // Totals that count every posting once: the rows no shown row above
    // them (a shorter code that begins theirs, of the same sub-heading)
    // already holds.
    qint64 debit = 0, credit = 0, netDebit = 0, netCredit = 0;
};

// The statement of a trial balance: one row per account of every level
// with the sums of the posted lines of its own code and every code below
// it. Columns: Code_ST, ID_ST, Code_H, Name_H, Code_SF, Name_Kol, Bed, Bes,
// BedK, BesK (Bed and Bes the turnover), RowNo, ordered by Code_H, Code_SF.
ReportQuery TrialBalanceQuery(const TrialBalanceRequest &request);
DbResult BuildTrialBalance(Database &db, const TrialBalanceRequest &request, TrialBalance *out);

// The general trial balance (view TrZ_Kol): every account with the sums of
// its subtree; `onlyTurnover` keeps the accounts that moved. Columns in the
// grid's order: BesK, BedK, Bes, Bed, Name_H, Code_H, RowNo.
ReportQuery GeneralTrialBalanceQuery(bool onlyTurnover);

// ---- Ledgers -------------------------------------------------------------

// Whose lines a ledger holds.
struct LedgerSubject
{
    enum Kind { Account, SubHeading, AccountAndSubHeading };
    Kind kind = Account;
    QString accountCode;     // Account, AccountAndSubHeading: the code and every code below it
    qint64 subHeadingId = 0; // SubHeading: ID_SF
    QString subHeadingCode;  // AccountAndSubHeading: Code_SF; empty or not a positive number: none
};

struct LedgerRequest
{
    LedgerSubject subject;
    LineTerms lines;
    RangeTerms range;
    QString beforeDate;      // opening balance: lines dated before it
    qint64 beforeNumber = 0; // and of vouchers numbered below it
};

struct LedgerSummary
{
    qint64 opening = 0; // debit minus credit before the range
    qint64 debit = 0;   // the opening row's debit and the lines'
    qint64 credit = 0;
    int lines = 0;
    // The subject's only account (ID_H) when its code has no account below
    // it; 0 otherwise. Its lines are read along their own ordered index.
    qint64 account = 0;
};

// The opening balance (0 without a before-date or before-number) and the
// totals of the ledger's rows, the opening row included: one walk over the
// subject's lines.
DbResult SummarizeLedger(Database &db, const LedgerRequest &request, LedgerSummary *out);

// The ledger's rows with the summary's opening as the opening row, then the
// lines by date and line id with the running balance. Columns in the grid's
// order: Tash, Mandeh, Bes, Bed, Sharh, Date_S, Code_S, ID_R, ID_SS, ID_S.
ReportQuery LedgerQuery(const LedgerRequest &request, const LedgerSummary &summary);
// The same without a summary: `opening` as the opening row.
ReportQuery LedgerQuery(const LedgerRequest &request, qint64 opening);

// The three titles: "دفتر حساب " + name and so on.
QString LedgerTitle(LedgerSubject::Kind kind, const QString &name);

// ---- Journals ------------------------------------------------------------

struct JournalRequest
{
    LineTerms lines;
    RangeTerms range;
};

// Report kinds of the journal window.
enum JournalKind {
    JournalLines = ReportKind::JournalLines,
    JournalMonthly = ReportKind::JournalMonthly,
    JournalDaily = ReportKind::JournalDaily,
    JournalPerVoucher = ReportKind::JournalPerVoucher,
    JournalLedgerBook = ReportKind::JournalLedgerBook
};

// Columns in the grid's order:
//   lines:      Sharh, Date_S, Bes, Bed, Name_H, Code_H, Code_S, RowNo, ID_SS
//   monthly:    Bes, Bed, Name_H, Code_H, RowNo (totals per account)
//   daily:      Bes, Bed, Name_H, Code_H, Date_S, RowNo, xSort
//   per voucher, ledger book: Bes, Bed, Name_H, Code_H, Date_S, Code_S, RowNo, xSort
// Code_H and Name_H are the line's own account. RowNo counts the rows in
// the grid's order; without `numbered` the journal's RowNo is 1 on every
// row (a grid numbers its rows as it shows them, sparing the engine a
// numbering pass over the whole period before the first page).
ReportQuery JournalQuery(JournalKind kind, const JournalRequest &request, bool numbered = true);
