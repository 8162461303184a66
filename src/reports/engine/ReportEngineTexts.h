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
} // namespace ReportEngineText
