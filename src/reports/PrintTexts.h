#pragma once

#include <QString>

// Texts of the print dialog, the report window and the printers.
namespace PrintText {
inline const QString PrintCaption = QStringLiteral("چاپ");
inline const QString ChoosePrinter = QStringLiteral("انتخاب چاپگر");
inline const QString Copies = QStringLiteral(":تعداد");
inline const QString PrintSettings = QStringLiteral("تنظيمات چاپ");
inline const QString Print = QStringLiteral("چاپ");
inline const QString Exit = QStringLiteral("خروج");
// The printer that writes a PDF file, and the title of its file chooser.
inline const QString PdfPrinter = QStringLiteral("فايل PDF");
inline const QString PdfChooserTitle = QStringLiteral("ذخيره در فايل PDF");
inline const QString PdfFilter = QStringLiteral("PDF (*.pdf)");
// Caption of the report window.
inline const QString ReportCaption = QStringLiteral("گزارش");
// Dialog title of the voucher print.
inline const QString VoucherTitle = QStringLiteral("سند حسابداري");
// The summary print groups on the first two account levels.
inline const QString SummaryNeedsLevels = QStringLiteral("براي چاپ خلاصه سند دست كم دو سطح حساب لازم است");
} // namespace PrintText
