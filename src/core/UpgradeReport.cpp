#include "UpgradeReport.h"

#include "MessageService.h"
#include "UpgradeTexts.h"

void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql)
{
    Q_UNUSED(sender);
    Q_UNUSED(sql);
    QString text = message;
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    ShowMessage(text, 1, AdminText::ErrorTitle);
}
