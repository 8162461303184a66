#pragma once

#include <QString>

// The services engine's own texts (the voucher texts of its postings and
// the defaults of its settings).
namespace ServicesEngineTexts {
inline const QString VoucherHeader = QStringLiteral("سند اتومات فاكتور خدمات");
inline const QString LinePrefix = QStringLiteral("فاكتور خدمات شماره ");
inline const QString DefaultTitr = QStringLiteral("فاكتور خدمات");
inline const QString DefaultEmza1 = QStringLiteral("مدير عامل\n");
inline const QString DefaultEmza2 = QStringLiteral("حسابدار\n");
inline const QString DefaultEmza3 = QStringLiteral("مدير مالي\n");
} // namespace ServicesEngineTexts
