#include "treasury/checks/PeriodTreasurySettings.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "treasury/checks/TreasuryTexts.h"

TreasurySettingsRecord TreasurySettings;

void LoadPeriodTreasurySettings(Database &fiscal)
{
    DbResult read;
    if (LoadKSetting(fiscal, &TreasurySettings, &read))
        return;
    if (!read)
        HandleDbError(nullptr, read.error, fiscal.dialect(), QStringLiteral("LoadKSetting"), read.sql);
    else
        ShowMessage(TreasuryTexts::NoSettingsRow, MessageType::Warning, TreasuryTexts::SettingsCaption);
}
