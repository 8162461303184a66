#pragma once

class Database;

// Everything the accounts module offers the rest of the program: its
// engine's shared-period tables, the openers of its windows (periods,
// period choice, company settings), the row editor's save of projects, cost
// centres and sub-headings, and start-up's first period and period choice.
// The program calls it once, after the form framework's install.
void InstallAccountsModule();

// The first period of a new installation: the current solar year. Returns
// its H_Dore id, 0 when it could not be made.
int CreateFirstPeriod(Database &main);
