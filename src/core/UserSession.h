#pragma once

#include <QString>
#include <functional>

class Database;

// Logging a user in: password hashes, the master login, Load_User.
//
// Passwords are stored one way only, in PUser.ID_S, as
//   "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>"
// with a salt of its own per user. Nothing can turn a stored value back
// into the password; the check derives the hash again and compares in C++.

// A new stored form for `password`, with a fresh random salt.
QString HashPassword(const QString &password);
// True when `password` gives `stored`. A stored value of any other shape
// (empty, an old enciphered text) never matches.
bool VerifyPassword(const QString &password, const QString &stored);

// The built-in master login: an installation setting (Install.ini, section
// Security: MasterLogin on or off, MasterCode, MasterPassword), on by default
// with the traditional code and password. An empty code or password turns
// it off too.
struct MasterLoginSetting
{
    bool enabled = true;
    QString code;
    QString password;
};
MasterLoginSetting LoadMasterLoginSetting();
// The master login on a workstation of the book `main`: where Install.ini
// does not say, it is on only for a book without users (its first
// administrator is made through it). A workstation joining a book that has
// users starts with it off and stores so; the administrator may turn it on.
MasterLoginSetting LoadMasterLoginSetting(Database &main);
// Exact comparison, character by character.
bool IsMasterPair(const MasterLoginSetting &master, const QString &code, const QString &password);

// The numeric value of a typed login code: its leading digits ("0012" and
// "12ab" give 12, "ab" gives 0).
int LoginCodeValue(const QString &typed);

// ID_U of the user with that code whose password matches, 0 when none.
int FindUserByPassword(Database &main, int code, const QString &password);

// Makes the PUser row `userId` the logged-in user: name, rights strings and
// period (CurDoreID, 0 when the row has none). False, with nothing changed,
// when the row cannot be read. UserId and UserCode are the caller's.
bool Load_User(Database &main, int userId);

// Sent after a user row has been loaded (activity notice of kind 3).
extern std::function<void(int kind, const QString &text)> LoginNoticeSender;

enum class LoginOutcome { Refused, User, Master };

// The login check of the login window and of "/U": the master pair (when
// the installation allows it) logs in as the built-in administrator without
// the database; otherwise the user whose code and password match is loaded.
// UserCode takes the typed code's value on every normal attempt.
LoginOutcome TryLogin(Database &main, const QString &typedCode, const QString &typedPassword,
                      const MasterLoginSetting &master);
