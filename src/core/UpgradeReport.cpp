/*
 * Spreads one failure over three places: the log, the last-error globals and a window for the
 * user. Engine errors take HandleDbError's route, and typed statements join it after their
 * literals are removed.
 */
#include "core/UpgradeReport.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SqlConsole.h"
#include "core/UpgradeTexts.h"

void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql)
{
    // With no detail the message stands alone in the log, without a dangling " : ".
    WriteLog(nullptr, ErrCommand, detail.isEmpty() ? message : message + QStringLiteral(" : ") + detail, sender, sql);
    LastErrNumber = ErrCommand;
    LastErrText = detail.isEmpty() ? message : detail;
    ShowMessage(message, MessageType::Warning, AdminText::ErrorTitle);
}

void ReportDbFailure(const QString &sender, const QSqlError &error, Dialect dialect, const QString &sql)
{
    HandleDbError(nullptr, error, dialect, sender, sql);
}

void ReportTypedStatementFailure(const QString &sender, const QSqlError &error, Dialect dialect, const QString &sql)
{
    // The type and native code are carried over unchanged, so the failure can still be identified
    // after its texts are stripped.
    const QSqlError told(WithoutLiterals(error.driverText()), WithoutLiterals(error.databaseText()), error.type(),
                         error.nativeErrorCode());
    ReportDbFailure(sender, told, dialect, WithoutLiterals(sql));
}
