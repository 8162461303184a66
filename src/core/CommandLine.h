#pragma once

#include <QString>
#include <QStringList>

// The program's command line. Each argument of the process is cut further
// at commas and tabs (a run of them counts as one); blanks are not
// separators, so a value may hold them. At most ten pieces are kept.
inline constexpr int MaxCommandArgs = 10;
QStringList GetCommandArgs(const QStringList &processArgs);

// What the arguments ask for. Nothing here has been done yet: start-up
// carries it out once the main connection is open.
struct CommandLineRequest
{
    bool help = false;

    // "/U code, password": log in without the login window. The password is
    // kept only for that check and never written anywhere.
    bool login = false;
    QString loginCode;
    QString loginPassword;

    // "/S statement": run on the main database, for a "/U" user with the
    // console right only.
    QStringList statements;

    // A backup file (an argument ending in ".BAK") or "/R database, file":
    // restore after the login, for a user with the restore right.
    bool restoreRequested = false;
    QString restoreFile;
    QString restoreDb;

    // Switches given without the values they need.
    QStringList incomplete;

    bool isEmpty() const;
};

// Reads the pieces in order. A switch takes its values with it, so a
// password or a statement is never read as a switch or a backup file.
CommandLineRequest ParseCommandLine(const QStringList &args);

// The backup file an argument names: a quoted path loses its quotes; empty
// when it does not end in ".BAK" (any letter case) or is too short.
QString BackupFileArgument(const QString &arg);

// Clears the password of a "/U" switch from the process's own argument
// strings (argv of main), where the process list shows them to every user
// of the machine: its bytes are overwritten with zeros. The switch and its
// values are found as GetCommandArgs and ParseCommandLine find them; call
// it once the arguments have been taken (QCoreApplication::arguments()
// reads argv again on every call). Returns the number of passwords cleared.
int ScrubLoginPassword(int argc, char **argv);

// The help box's text; `vendorLine` is the installation's company line.
QString CommandLineHelpText(const QString &vendorLine);
