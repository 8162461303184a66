#pragma once

#include <QString>
#include <functional>

// A small window saying what a long task is doing (making a database takes
// seconds on a server), filled by the form framework; an empty text closes
// it. Empty means no window.
std::function<void(const QString &text)> &ProgressNotice();

namespace CoreTexts {
inline const QString BuildingDatabase = QStringLiteral("در حال ساخت بانك اطلاعاتي، لطفاً صبر كنيد...");
} // namespace CoreTexts
