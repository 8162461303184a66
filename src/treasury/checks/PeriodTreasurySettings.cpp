#include "treasury/checks/PeriodTreasurySettings.h"

TreasurySettingsRecord TreasurySettings;
