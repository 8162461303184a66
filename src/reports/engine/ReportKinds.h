#pragma once

// Every kind of the report grid window by its id, in one place. A module
// registers its kinds under these names (RegisterReportKind refuses an id
// registered before), and a request or an opener's argument names its kind
// by them; the numbers are those the menus and stored rights already use.
namespace ReportKind {
enum Id : int {
    TrialBalanceGeneral = 0,     // the general trial balance
    TrialBalance4 = 1,           // four columns, per account
    TrialBalance2 = 2,           // two columns, per account
    JournalLines = 3,            // the journal, line by line
    JournalMonthly = 4,          // month by month
    LedgerAccount = 5,           // the ledger of an account
    LedgerSubHeading = 6,        // of a sub-heading
    LedgerAccountSubHeading = 7, // of an account under a sub-heading
    TrialBalance2SubHeading = 8, // two columns, per account and sub-heading
    TrialBalance4SubHeading = 9, // four columns, per account and sub-heading
    JournalDaily = 10,           // day by day
    JournalPerVoucher = 11,      // voucher by voucher
    JournalLedgerBook = 12,      // the general ledger book
    StockCard = 20,              // an item's stock card
    StockList = 21,              // the stock report
    ProfitLines = 22,            // the profit of each sale line
    ProfitItems = 23,            // the profit of each item
    OrderPoints = 24,            // the order points
    CheckMovement = 25           // the movement of one check
};
} // namespace ReportKind
