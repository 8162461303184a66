#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the voucher prints read: the lines of a voucher, each with its
// voucher's header fields. The reports module's install fills these with
// statements over the voucher tables (the vouchers module sits below the
// report engine); empty, the prints report that the source is missing.
struct VoucherPrintSource
{
    // A SELECT giving one row per voucher line with the columns of
    // VoucherLineColumns().
    QString linesSelect;
    // A SELECT of every account's Code_H and, as Name_H, the name the
    // summary shows for an account prefix (its full name along the path).
    QString accountsSelect;
    // The code length of account levels 1 and 2 together: the summary
    // groups the lines on that prefix of their account code. 0 when the
    // chart has fewer than two levels.
    std::function<int()> summaryCodeLength;
};
VoucherPrintSource &VoucherPrint();

// ID_S, ID_SS, Code_S, Date_S, Sharh_S, ID_U, BGN (the voucher), Code_H,
// Name_H, Sharh, Bed, Bes, Code_Pr, Code_Hz, Name_Pr, Name_Hz (the line).
const QStringList &VoucherLineColumns();
// The summary's columns: the voucher's, Bed and Bes summed, Code_H the
// account prefix with its Name_H, and the project and cost centre.
const QStringList &VoucherSummaryColumns();

// The report sources of the two voucher layouts: "VoucherLines" (every
// line) and "VoucherSummary" (one row per account prefix, project and cost
// centre, the debit lines apart from the credit lines; a line with neither
// counts on both sides, and equal rows of the two sides show once).
inline const QString VoucherLinesSource = QStringLiteral("VoucherLines");
inline const QString VoucherSummarySource = QStringLiteral("VoucherSummary");
void RegisterVoucherPrintSources();

// The voucher total in words as the voucher prints carry it.
QString VoucherTotalInWords(qint64 total);
