#include "UpgradeReport.h"

#include "MessageService.h"
#include "UpgradeTexts.h"

QString LastAdminErrorCode;
QString LastAdminErrorText;

void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql)
{
    Q_UNUSED(sender);
    Q_UNUSED(sql);
    QString text = message;
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    ShowMessage(text, 1, AdminText::ErrorTitle);
}

void ReportDbFailure(const QString &sender, const QSqlError &error, const QString &sql)
{
    LastAdminErrorCode = error.nativeErrorCode();
    LastAdminErrorText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    ReportAdminError(sender, LastAdminErrorText, QString(), sql);
}
