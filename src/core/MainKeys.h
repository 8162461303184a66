#pragma once

#include <QString>

class Database;

// The keys of the main database that say "at most one": one user per login
// code (PUser.Code_U), one row per workstation name (Sysclient.sysCom) and
// one company row (Setting). Before the keys go on, what is stored already is
// settled without losing a user or a right:
//   - a repeated login code stays with its oldest user (lowest ID_U, the one
//     the login tries first); each other user takes the next free code;
//   - repeated rows of one workstation collapse to its lowest sysid, the row
//     the workstation check reads, so its number and hours stay as they are;
//   - extra Setting rows collapse to the first one read, the row every reader
//     of the company settings takes.
// Every change is written to the program's log. `script` (a file under
// schema/) then creates the keys. Runs inside the upgrade step's transaction.
bool SettleMainKeys(Database &main, const QString &script, QString *error);
