/*
 * Keeps an in-process map from host\instance names to named-pipe addresses; adding, deleting and
 * listing share one function-local map, so the records end with the process.
 */
#include "core/SqlAliases.h"

#include "core/WorkingState.h"

#include <QMap>

namespace {
QMap<QString, QString> &aliases()
{
    static QMap<QString, QString> m;
    return m;
}
} // namespace

void AddSqlAlias(const QString &host, const QString &instance)
{
    aliases().insert(host + QLatin1Char('\\') + instance, QStringLiteral("DBNMPNTW,\\\\") + host +
                                                              QStringLiteral("\\pipe\\MSSQL$") + instance +
                                                              QStringLiteral("\\sql\\query"));
}

void DeleteSqlAliases()
{
    // The key is rebuilt from the current globals, so an alias recorded under other values stays.
    aliases().remove(ServerHost + QLatin1Char('\\') + InstanceName);
}

QStringList RecordedSqlAliases()
{
    QStringList out;
    for (auto it = aliases().cbegin(); it != aliases().cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value();
    return out;
}
