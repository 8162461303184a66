#pragma once

#include "core/Sql.h"
#include "core/UserRights.h"

#include <QList>
#include <QString>
#include <array>

class Database;

// The rules behind the users editor, the workstations list and the shortcut
// bar: plain functions on a connection that show nothing and ask nothing,
// so that the windows stay thin and the rules are tested on both engines.

// ---- Rights strings of the editor's boxes ------------------------------

// The string of a box array: "1" or "0" per box, hidden boxes included,
// padded with blanks (or cut) to 30 characters.
QString Save_S_BIN(const QList<bool> &boxes);
// The boxes of an array of `count` from a string: a blank, a "0", any other
// character or a position past the end reads as unchecked.
QList<bool> Load_S_BIN(const QString &rights, int count);

// ---- Users ---------------------------------------------------------------

struct UserRecord
{
    int id = 0; // 0 for a new user
    QString code;
    QString name;
    // Typed in clear and never read back: empty on an existing user keeps
    // the stored password.
    QString password;
    QString repeat;
    std::array<QString, RightsFamilyCount> rights;
};

enum class UserSaveResult {
    Saved,
    BadCode, // not a whole number of at least 1
    EmptyName,
    EmptyPassword,     // a new user needs one
    PasswordMismatch,  // the repeat differs
    DuplicateCode,     // another user has that code (also when stored meanwhile)
    LastAdministrator, // nobody would be left who may edit users
    Failed             // the database refused
};

// Writes the user (a new row when id is 0, and then sets user.id). The
// password is stored only as its salted hash; `Pass` takes a fresh value on
// every save. One transaction.
UserSaveResult SaveUser(Database &main, UserRecord &user, int periodId);

enum class UserDeleteResult { Deleted, OwnRow, LastAdministrator, Failed };
// Deletes a user, but never the row of the one logged in, nor the last user
// who may edit users.
UserDeleteResult DeleteUser(Database &main, int id, int loggedInUserId);

// True when PUser has no row at all (false also when it cannot be read).
bool HasNoUsers(Database &main);

// ---- Workstations ----------------------------------------------------------

struct WorkstationRecord
{
    int id = 0;   // sysid, 0 for a new row
    QString name; // in clear
    QString unit;
    QString timeMin;
    QString timeMax;
};

enum class WorkstationSaveResult {
    Saved,
    EmptyName,
    EmptyUnit,
    BadHour,
    FirstAfterLast,
    DuplicateName, // the computer has a row already
    Failed
};

// An hour is a whole number 0 to 23; the first may not come after the last.
WorkstationSaveResult CheckHours(const QString &timeMin, const QString &timeMax);
// The stored form of a computer name: trimmed, upper-cased, enciphered with
// the workstation-name key of the installation.
QString WorkstationNameKey(const QString &hostName);
// One row per computer name. One transaction.
WorkstationSaveResult SaveWorkstation(Database &main, WorkstationRecord &row);
// Removes workstation `id` (one that is gone removes nothing).
DbResult DeleteWorkstation(Database &main, qint64 id);

// The hour (0 to 23) of the database server's clock, -1 when it cannot be read.
int ServerHour(Database &main);

struct ClientCheck
{
    enum Outcome { Allowed, Unregistered, OutsideHours, Moot } outcome = Unregistered;
    int sysid = 0;
};
// Whether this computer (its stored name form) may work now. On the
// embedded engine there is one computer and the check is moot.
ClientCheck Check_Client(Database &main, const QString &storedName);

// ---- Shortcut bar ------------------------------------------------------------

inline constexpr int ShortcutButtonCount = 18;

struct ShortcutRecord
{
    int index = 0; // 0 to 17
    QString caption;
    QString toolTip;
    QString formName; // catalogue name of the target
};

// The user's shortcuts, in button order.
QList<ShortcutRecord> Load_SC(Database &main, int userId);
// The caption a button shows: the stored caption, "-" and the number.
QString ShortcutButtonCaption(const ShortcutRecord &shortcut);

enum class ShortcutSaveResult { Saved, BadIndex, EmptyCaption, UnknownTarget, Failed };
// One row per user and button: updates the row there is, or adds it.
ShortcutSaveResult SaveShortcut(Database &main, int userId, const ShortcutRecord &shortcut);
bool DeleteShortcut(Database &main, int userId, int index);
