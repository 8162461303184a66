#pragma once

#include "reports/engine/ReportData.h"

#include <QString>
#include <QStringList>

// The issued-checks report: its print-header kind, its layout and the
// source its rows come from (the register view).
inline constexpr int PrnIssuedChecks = 70;
inline const QString IssuedChecksLayout = QStringLiteral("K_Checks");
inline const QString IssuedChecksSource = QStringLiteral("CH_SMA");

// The report's filters; only the ticked ones select.
struct IssuedCheckFilters
{
    bool byAccount = false;
    QString accountNumber;
    // The account chosen in the list: its checks alone, though another
    // account has the same number. 0 selects by the number.
    qint64 bankAccountId = 0;
    bool byNumber = false;
    qint64 numberFrom = 0, numberTo = 0;
    bool byAmount = false;
    qint64 amountFrom = 0, amountTo = 0;
    bool byIssueDate = false;
    QString issueFrom, issueTo;
    bool byDueDate = false;
    QString dueFrom, dueTo;
    bool byPayee = false;
    qint64 payeeAccount = 0;    // ID_H; 0 when none was chosen
    qint64 payeeSubHeading = 0; // ID_SFH; 0 for the account alone
    bool byState = false;
    QString stateName;
};

// Which ticked filter has nothing chosen: none of these may select.
enum class IssuedChecksGap { None, AccountNumber, Payee, State };

// The rows of the ticked filters (every range includes both ends), all
// values bound. A ticked filter with nothing chosen is refused: the gap
// names it and `rows` is left alone.
IssuedChecksGap IssuedChecksSelection(const IssuedCheckFilters &filters, ReportRows *rows);

// The sort list: its captions in order and the column of each entry; an
// entry outside the list sorts by the first.
QStringList IssuedChecksSortCaptions();
QString IssuedChecksSortColumn(int entry);
// The columns the source must offer to the filters and the sorts.
QStringList IssuedChecksColumns();

// The source the layout reads: the register view's rows, every value of a
// selection bound by the report engine.
ReportSource IssuedChecksReportSource();
void RegisterIssuedChecksSource();
