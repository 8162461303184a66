/*
 * Turns a bank account's id and the chosen filters into a ledger request. The account is resolved
 * first, and the request is filled only when that gives a ledger account code.
 */
#include "treasury/cash/engine/BankBook.h"

BankBookRequest MakeBankBookRequest(Database &db, qint64 bankAccountId, const BankBookFilters &filters)
{
    BankBookRequest out;
    // The sub-heading is optional: the LEFT JOINs keep an account without one, and its code
    // becomes an empty text.
    out.read = Sql::first(db,
                          QStringLiteral("SELECT n.Code_H, COALESCE(sf.Code_SF, '') FROM K_Bank b "
                                         "JOIN Norek n ON n.ID_H = b.ID_H "
                                         "LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = b.ID_SFH "
                                         "LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF "
                                         "WHERE b.ID_B = ? AND b.Noe_B = 0"),
                          {bankAccountId});
    // `found` stays false in both cases; `read` tells a failed look-up from an unknown id.
    if (!out.read || !out.read.found)
        return out;
    out.accountCode = out.read.value(0).toString();
    out.subHeadingCode = out.read.value(1).toString();
    // An empty code would take every account's lines.
    if (out.accountCode.isEmpty())
        return out;
    out.found = true;
    LedgerRequest &r = out.request;
    r.subject.kind = LedgerSubject::AccountAndSubHeading;
    r.subject.accountCode = out.accountCode;
    r.subject.subHeadingCode = out.subHeadingCode;
    if (filters.byProject)
        r.lines.project = filters.project;
    if (filters.byCostCentre)
        r.lines.costCentre = filters.costCentre;
    if (filters.byDate) {
        r.range.byDate = true;
        r.range.dateFrom = filters.dateFrom;
        r.range.dateTo = filters.dateTo;
        r.beforeDate = filters.dateFrom;
    }
    // With numbers 100 to 200, the range takes 100 to 200 and `beforeNumber` becomes 100, the
    // bound for the opening balance.
    if (filters.byNumber) {
        r.range.byNumber = true;
        r.range.numberFrom = filters.numberFrom;
        r.range.numberTo = filters.numberTo;
        r.beforeNumber = filters.numberFrom;
    }
    return out;
}
