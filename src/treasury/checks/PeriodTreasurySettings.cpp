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
    if (!read) {
        HandleDbError(nullptr, read.error, fiscal.dialect(), QStringLiteral("LoadKSetting"), read.sql);
        return;
    }
    // A new period has no row until its settings are first saved; the
    // defaults matter only once a check can be printed, so a period without
    // a check book is not told.
    const DbResult books = CountCheckBooks(fiscal);
    if (!books)
        HandleDbError(nullptr, books.error, fiscal.dialect(), QStringLiteral("LoadKSetting"), books.sql);
    else if (books.toInt() > 0)
        ShowMessage(TreasuryTexts::NoSettingsRow, MessageType::Warning, TreasuryTexts::SettingsCaption);
}
