#pragma once

#include "core/Database.h"
#include "core/Sql.h"

#include <QString>
#include <functional>

class QWidget;

// A window's delete through its module's engine: asks "آيا مايل به حذف
// <item> هستيد؟" and, on yes, runs `remove`; its failure is reported with
// the error window (the log names `sender`). True when the row went.
bool ConfirmedDelete(QWidget *window, const QString &item, Dialect dialect, const std::function<DbResult()> &remove,
                     const QString &sender = QStringLiteral("cmdDelete_Click"));
