/*
 * Derives everything a period needs from its integer code: database name, connection settings,
 * solar year and the proposal for a new period. The settings are the main connection's with just
 * the database replaced.
 */
#include "core/PeriodNaming.h"

#include "core/PeriodTexts.h"
#include "platform/SolarDateConverter.h"

#include <QDir>

QString PeriodDbName(int code)
{
    return QStringLiteral("T_NR_") + QString::number(code);
}

QString PeriodDatabaseName(const PeriodLocation &where, int code)
{
    if (where.server.dialect == Dialect::SQLite)
        return QDir(where.dataDir).filePath(where.namePrefix + QString::number(code) + QStringLiteral(".db"));
    return (where.namePrefix + QString::number(code)).toLower();
}

ConnectionSettings PeriodConnectionSettings(const PeriodLocation &where, int code)
{
    ConnectionSettings s = where.server;
    s.database = PeriodDatabaseName(where, code);
    return s;
}

int PeriodYear(int code)
{
    if (code <= 0)
        return 0;
    return code < 1000 ? 1300 + code : code;
}

ProposedPeriod ProposePeriod(int code)
{
    const int year = PeriodYear(code);
    if (year <= 0)
        return {};
    const QString y = QString::number(year);
    ProposedPeriod p;
    // The title carries the code itself and the dates carry the year: code 93 gives a title ending
    // in 93 and a start of 1393/01/01.
    p.name = PeriodTexts::FiscalYear + QString::number(code);
    p.startDate = y + QStringLiteral("/01/01");
    p.endDate = y + QStringLiteral("/12/") + QString::number(SolarDateConverter::monthLength(year, 12));
    return p;
}
