#pragma once

#include "core/Database.h"

#include <QSqlError>
#include <QString>

// One road for the failures of upgrade, backup, restore, console and grid
// fill. The user sees `message` in the program's words; the detail and the
// statement go to the log.
void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql);
// A statement the engine refused: through HandleDbError, so that
// LastErrNumber and LastErrText describe it.
void ReportDbFailure(const QString &sender, const QSqlError &error, Dialect dialect, const QString &sql);
// The same for a statement a person typed (the console, "/S"): its values
// stay out of the logs and the window, also where the engine quotes the
// statement in its message.
void ReportTypedStatementFailure(const QString &sender, const QSqlError &error, Dialect dialect, const QString &sql);
