#pragma once

#include <QString>

// Texts of the report module.
namespace ReportText {
// Footer of a printed grid: page n of m.
inline const QString PageOf = QStringLiteral("صفحه %1 از %2");
inline const QString PreviewCaption = QStringLiteral("پيش نمايش چاپ ");
inline const QString JobName = QStringLiteral("Melvoran Print");
} // namespace ReportText
