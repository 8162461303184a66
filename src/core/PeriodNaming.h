#pragma once

#include "core/Database.h"

#include <QString>

// Where the period databases of this installation live and what they are
// called. Every name is built from the period's integer code, never from
// text the user typed.
//   SQLite:     the file "T_NR_<code>.db" in the data folder
//   PostgreSQL: the database "t_nr_<code>" on the server of the main
//               connection (lower case: the server folds identifiers)
// The same names ConnectionSettingsFor gives for the catalog "T_NR_<code>".
struct PeriodLocation
{
    ConnectionSettings server; // engine, host, port, login of the main connection
    QString dataDir;           // SQLite: the data folder
    QString namePrefix = QStringLiteral("T_NR_");
};

// The name stored in H_Dore.Name_Data_Dore: "T_NR_" and the code.
QString PeriodDbName(int code);
// The database name on the server (PostgreSQL) or the file (SQLite).
QString PeriodDatabaseName(const PeriodLocation &where, int code);
ConnectionSettings PeriodConnectionSettings(const PeriodLocation &where, int code);

// The solar year a period code stands for: 1..999 is 1300 + code (93 is
// 1393, 100 is 1400, the code after 99), 1000 and above is the year itself;
// 0 or less stands for none.
int PeriodYear(int code);

struct ProposedPeriod
{
    QString name;
    QString startDate;
    QString endDate;
};
// A new period's proposal: the title and the whole solar year of the code,
// ending on 12/30 in a leap year and on 12/29 otherwise. Empty for a code
// that stands for no year.
ProposedPeriod ProposePeriod(int code);
