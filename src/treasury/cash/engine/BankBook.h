#pragma once

#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"

#include <QString>

class Database;

// The bank book: the ledger of one bank account's ledger account and
// sub-heading, keyed by the bank account's id (two accounts at one branch
// share their display text, never their id).
struct BankBookFilters
{
    bool byDate = false;
    QString dateFrom, dateTo;
    bool byNumber = false;
    qint64 numberFrom = 0, numberTo = 0;
    bool byProject = false;
    qint64 project = 0;
    bool byCostCentre = false;
    qint64 costCentre = 0;
};

struct BankBookRequest
{
    DbResult read;       // !ok: the look-up failed
    bool found = false;  // false: the id names no bank account with a ledger account
    QString accountCode; // Code_H of the bank account's ledger account
    QString subHeadingCode;
    LedgerRequest request;
};

// Resolves bank account `bankAccountId` and turns the filters into the
// ledger request: the number range stays with the date range (the opening
// balance keeps the vouchers numbered below it); project and cost centre
// narrow the opening balance too.
BankBookRequest MakeBankBookRequest(Database &db, qint64 bankAccountId, const BankBookFilters &filters);
