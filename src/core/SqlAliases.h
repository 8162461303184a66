#pragma once

#include <QString>
#include <QStringList>

// Client aliases of another database platform's client configuration, kept
// for the server settings window. The engines used here need no client
// alias: these calls only record the alias they would have written (for the
// window to show and for tests) and touch no system configuration.

// Records host\instance with its named-pipe address.
void AddSqlAlias(const QString &host, const QString &instance);
// Forgets the alias of the current ServerHost and InstanceName.
void DeleteSqlAliases();
// The recorded aliases as "name=data".
QStringList RecordedSqlAliases();
