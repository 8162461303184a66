#pragma once

#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportData.h"

#include <QString>
#include <QStringList>

// The received-checks report: its layout and its source (its print-header
// kind is PrnReceivedChecks). The source reads the checks with bound
// values; nothing is built in the database at run time, so two
// workstations never share a list.
inline const QString ReceivedChecksLayout = QStringLiteral("K_vCheck");
inline const QString ReceivedChecksSource = QStringLiteral("V_tmp_K_VRpt");

// The report's filters; only the ticked ones select. The bank account and
// the payer are ids from the lists, never texts.
struct ReceivedCheckFilters
{
    bool bySerial = false;
    QString serialFrom, serialTo; // compared as texts
    bool byAmount = false;
    qint64 amountFrom = 0, amountTo = 0;
    bool byReceiptDate = false;
    QString receiptFrom, receiptTo;
    bool byDueDate = false;
    QString dueFrom, dueTo;
    bool byState = false;
    QString stateName;
    bool byBankAccount = false;
    qint64 bankAccountId = 0; // K_Bank.ID_B
    bool byPayer = false;
    qint64 payerAccount = 0;    // ID_H
    qint64 payerSubHeading = 0; // ID_SFH; 0 for the account alone
};

// What selects: terms on the check's own columns, and the voucher-line
// conditions of the bank-account and payer filters. A check that has left
// the cash box is listed through a debit line of one of its vouchers of a
// kind above 19 (of a kind above 30 on that bank account, on that payer's
// account); a check still in the cash box only while neither filter is on.
struct ReceivedChecksSelection
{
    ReportRows rows;
    qint64 bankAccountId = -1; // -1: no bank-account filter
    qint64 payerAccount = -1;  // -1: no payer filter
    qint64 payerSubHeading = 0;
};

enum class ReceivedChecksGap { None, BankAccount, Payer, State };

// The selection of the ticked filters (ranges include both ends). A ticked
// filter with nothing chosen is refused: the gap names it.
ReceivedChecksGap SelectReceivedChecks(const ReceivedCheckFilters &filters, ReceivedChecksSelection *out);

// The source's statement for a selection's voucher-line conditions, bound:
// the printer hands it to the report runner with the selection's rows.
ReportSource ReceivedChecksReportSource(const ReceivedChecksSelection &selection);

// The state names the list offers, and the sort list.
QStringList ReceivedCheckStateNames();
QStringList ReceivedChecksSortCaptions();
QString ReceivedChecksSortColumn(int entry);
QStringList ReceivedChecksColumns();
