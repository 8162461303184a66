#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>
#include <memory>

// The program's connections. Further connections (console, restore, the
// next period during a closing) are Database instances of their owners.
Database &MainConnection();
// The period connection. Opening another period (OpenPeriod) puts a new
// connection in its place, so a reference to it is good only until the next
// switch; whoever keeps one holds a PeriodConnectionUse (PeriodUsers.h),
// which refuses the switch.
Database &FiscalConnection();
// Where the period connection is held, for the period-open routine.
std::unique_ptr<Database> &FiscalConnectionSlot();

// The server line of "Setting.Inf": "(Local)", "." or empty is the embedded
// engine; any other host is a PostgreSQL server, and "\" followed by digits
// its port. Any other text after "\" is an instance name (no port).
struct ServerAddress
{
    Dialect dialect = Dialect::SQLite;
    QString host;     // empty for the embedded engine
    int port = 0;     // 0: the default port
    QString instance; // the text after "\", when any
};
ServerAddress ParseServerName(const QString &server);

// "Setting.Inf" in the program folder: four lines (server, login, the
// password enciphered under the settings key, data folder), UTF-8, mode 0600.
QString SettingFilePath();
// Reads values the way the file has always been read: leading blanks
// skipped, a value ends at a comma or at the end of its line, and may be
// enclosed in double quotes, within which "" stands for one quote (so a
// comma or a quote of a value is kept). A quoted value that is not closed,
// or followed by more than blanks before its comma, cannot be read: the
// first such is described in `unreadable`.
QStringList ReadSettingValues(const QString &content, QString *unreadable = nullptr);
// Writes the file anew (the server settings window and the repair); the
// password is enciphered here. Every value is read back whole: one with a
// comma, a quote or blanks at its ends is written quoted. False when the
// file cannot be written, or a value holds a line break (which no line can).
bool WriteSettingFile(const QString &server, const QString &login, const QString &plainPassword,
                      const QString &dataDir);

// Reads "Setting.Inf" into ServerName, SqlLogin, SqlPassword, DataDir,
// ServerHost, InstanceName and LocalHost. A short file is repaired and read
// again; a missing one opens the server settings window, then is read again.
bool Mdl_Server_Setting();

// Where a database of this installation is, on the engine the server line
// names. On the embedded engine the main database is a file in the program
// folder's Data/ and any other in DataDir.
ConnectionSettings ConnectionSettingsFor(const QString &catalog);
// Where to connect to create or drop databases of the same server.
ConnectionSettings AdminSettingsFor(const ConnectionSettings &target);
// Host, port, login and database of a connection: what a log may show.
QString ConnectionDescription(const ConnectionSettings &settings);

// Opens MainConnection on MainDbName; a missing main database is created
// (and built by the upgrade's builder). When the server cannot be reached
// offers to change the server settings and tries once more.
bool MDL_First_Open_Connection();
// (Re)opens conn on catalog. A missing database is created when
// `createWhenMissing`, else reported.
bool MDL_Open_Connection(Database &conn, const QString &catalog, bool createWhenMissing = false);
// Asks whether to reconnect; on yes reopens conn with its settings.
bool ReconnectPrompt(Database &conn);
