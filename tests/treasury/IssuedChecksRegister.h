/*
 * Builds a small register of issued checks by running the program's own check operations on a
 * treasury fixture, then reads it back through the report's query. The constructor adds the
 * sub-heading and second bank account, creates both books, issues four checks and clears one. Each
 * step needs the one before it, and `ok` turns true only when all of them succeed, so a test
 * checks it before using the register. serials() runs the report source with given filters and
 * sort, for comparing the listed checks with the expected ones.
 */
#pragma once

#include "core/Sql.h"
#include "reports/engine/ReportData.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/IssuedChecksReport.h"

#include <QList>

// The issued-check register as issuing leaves it: two bank accounts
// ("1234.5" and "5678") with a book each, checks issued to payees with and
// without a sub-heading, one cleared and one leaf left blank.
//   1001  1234.5  account 7 + its link   500,000  1393/01/10  1393/02/01  issued
//   1002  1234.5  account 5              750,000  1393/01/20  1393/03/01  cleared
//   1003  1234.5  blank
//   2001  5678    account 7              120,000  1393/02/05  1393/02/15  issued
//   2002  5678    account 7 + its link   990,000  1393/03/01  1393/04/01  issued
// The checks engine must be installed (its posting and its report source).
struct IssuedChecksRegister
{
    TreasuryFixture f;
    qint64 payeeHeading = 0; // a sub-heading link of account 7
    bool ok = false;

    IssuedChecksRegister()
    {
        // `ok` stays false, and nothing is written to a fixture that did not come up.
        if (!f.ok)
            return;
        const qint64 sf = f.value(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('0002', 'كريمي') "
                                                 "RETURNING ID_SF"));
        payeeHeading = f.value(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH"),
                               {sf, f.accounts[7]});
        const qint64 bankName =
            f.value(QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES ('صادرات') RETURNING ID_TB"));
        // Shares accounts 0 to 3 with the fixture's first bank account but has no sub-heading link
        // of its own.
        const qint64 bank2 =
            f.value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_H_P, ID_H_J, ID_H_E) "
                                   "VALUES ('5678', ?, 'بازار', 0, ?, ?, ?, ?) RETURNING ID_B"),
                    {bankName, f.accounts[0], f.accounts[1], f.accounts[2], f.accounts[3]});
        // The chain stops at the first failure. Books come before issues, because issue() looks up
        // an existing leaf, and 1002 is cleared only after it is issued. Serial 1003 is never
        // issued and so stays blank.
        ok = payeeHeading > 0 && bank2 > 0 && book(f.bank, 1001, 1003) && book(bank2, 2001, 2002) &&
             issue(1001, {f.accounts[7], payeeHeading}, 500'000, "1393/01/10", "1393/02/01") &&
             issue(1002, {f.accounts[5], 0}, 750'000, "1393/01/20", "1393/03/01") &&
             issue(2001, {f.accounts[7], 0}, 120'000, "1393/02/05", "1393/02/15") &&
             issue(2002, {f.accounts[7], payeeHeading}, 990'000, "1393/03/01", "1393/04/01") && clear(1002);
    }
    // The range includes both ends: 1001 to 1003 covers three leaves.
    bool book(qint64 bank, qint64 first, qint64 last)
    {
        return CreateCheckBook(f.db(), {QStringLiteral("دسته ") + QString::number(first), bank, 0, first, last}).ok;
    }
    // Looks by serial alone, so the books' ranges must not overlap. A serial that is not found
    // gives -1.
    qint64 leaf(qint64 serial)
    {
        return f.value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE Code_CH = ?"), {serial});
    }
    // `payee` pairs an account with its sub-heading link, 0 for none.
    bool issue(qint64 serial, TreasuryAccountPair payee, qint64 amount, const char *issued, const char *due)
    {
        CheckIssue i;
        i.leafId = leaf(serial);
        i.kindIndex = 0;
        i.payee = QStringLiteral("گيرنده ") + QString::number(serial);
        i.amount = amount;
        i.issueDate = QLatin1String(issued);
        i.dueDate = QLatin1String(due);
        i.counter = payee;
        // The day of issue counts as today, so the result does not depend on the clock.
        i.today = i.issueDate;
        return IssueCheck(f.db(), i, AutoSanadChoice{true, 0, QString()}).ok;
    }
    bool clear(qint64 serial)
    {
        CheckOperation op;
        op.leafId = leaf(serial);
        op.operation = LeafCleared;
        // Later than every issue and due date in the register; the latest is 1393/04/01.
        op.date = op.today = QStringLiteral("1393/04/10");
        return ChangeIssuedCheckState(f.db(), op, AutoSanadChoice{true, 0, QString()}).ok;
    }
    // The serials the report lists for `rows`, in its order.
    QList<qint64> serials(const ReportRows &rows, const QString &sort)
    {
        ReportSource source;
        // A failure answers one negative number, which no serial here equals: -1 for a missing
        // source, -2 for a query that could not be built, -3 for a failed load. A comparison then
        // shows which step broke, and an empty list means that no check matched.
        if (!FindReportSource(IssuedChecksSource, &source))
            return {-1};
        QString sql, error;
        QVariantList values;
        if (!BuildReportQuery(source, rows, sort, false, &sql, &values, &error)) {
            qWarning("%s", qPrintable(error));
            return {-2};
        }
        ReportDataset set;
        if (!LoadReportDataset(f.db(), sql, values, &set).ok)
            return {-3};
        QList<qint64> out;
        for (int i = 0; i < set.rows.size(); ++i)
            out << set.value(i, QStringLiteral("Code_CH")).toLongLong();
        return out;
    }
};
