#pragma once

#include <QString>

// One road for the failures of upgrade, backup, restore and console: the
// message the user sees, the technical detail and the statement for the log.
void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql);
