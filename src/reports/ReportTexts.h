#pragma once

#include <QString>

// Texts of the report module.
namespace ReportText {
// Footer of a printed grid: page n of m.
inline const QString PageOf = QStringLiteral("صفحه %1 از %2");
// The footer's user and print date, as the other reports word them.
inline const QString PrintedBy = QStringLiteral("كاربر: %1 | تاريخ چاپ: %2");
inline const QString PreviewCaption = QStringLiteral("پيش نمايش چاپ ");
inline const QString JobName = QStringLiteral("Melvoran Print");
} // namespace ReportText
