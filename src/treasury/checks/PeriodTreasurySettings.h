#pragma once

#include "treasury/checks/engine/TreasurySettings.h"

// The treasury settings of the open period, read on every period load
// (ChecksModule): the check windows and the check print read them, the
// settings window changes them, and a running security counter advances in
// them.
extern TreasurySettingsRecord TreasurySettings;

// Reads the settings of the period being loaded into TreasurySettings. A
// failed read is told, and so is a period without its row once it has a
// check book: checks printed then use the defaults.
void LoadPeriodTreasurySettings(Database &fiscal);
