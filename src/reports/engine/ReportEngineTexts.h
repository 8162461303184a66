#pragma once

#include <QString>

// Texts of the report engine and its printers.
namespace ReportEngineText {
// Page footer: page n of m.
inline const QString PageOf = QStringLiteral("صفحه %1 از %2");
// Signature captions.
inline const QString ManagingDirector = QStringLiteral("مدير عامل");
inline const QString FinanceManager = QStringLiteral("مدير مالي");
inline const QString Accountant = QStringLiteral("حسابدار");
inline const QString Purchaser = QStringLiteral("كارپرداز");
inline const QString Storekeeper = QStringLiteral("انباردار");
// The activity notice of a report: "گزارش: " and the title.
inline const QString ReportNotice = QStringLiteral("گزارش: ");
// What the runner reports.
inline const QString LayoutMissing = QStringLiteral("قالب گزارش پيدا نشد: ");
inline const QString LayoutUnreadable = QStringLiteral("قالب گزارش خوانده نشد: ");
inline const QString SourceMissing = QStringLiteral("منبع داده گزارش تعريف نشده است: ");
inline const QString FieldMissing = QStringLiteral("فيلد در منبع داده گزارش نيست: ");
inline const QString PrinterFailed = QStringLiteral("چاپگر گزارش را نپذيرفت: ");
// Ledger reports.
inline const QString FromDate = QStringLiteral("از تاريخ ");
inline const QString ToDate = QStringLiteral(" تا تاريخ ");
inline const QString FromVoucher = QStringLiteral("از سند ");
inline const QString ToVoucher = QStringLiteral(" تا سند ");
inline const QString TempVouchers = QStringLiteral("تعداد %1 سند موقت در اسناد وجود دارد");
inline const QString DebitSide = QStringLiteral("بد");
inline const QString CreditSide = QStringLiteral("بس");
inline const QString OpeningRow = QStringLiteral("مانده از قبل");
inline const QString LedgerOfAccount = QStringLiteral("دفتر حساب ");
inline const QString LedgerOfSubHeading = QStringLiteral("دفتر سرفصل ");
inline const QString LedgerOfAccountAndSubHeading = QStringLiteral("دفتر حساب و سرفصل ");
} // namespace ReportEngineText
