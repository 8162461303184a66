#pragma once

#include <QString>

class Database;

// The upgrade step that makes every voucher line carry its voucher's state
// and date (SSanad.BGN_SS, Date_SS; see docs/performance.md): adds the two
// columns when the period lacks them, fills them for the stored lines, then
// runs the files named in `files` (separated by blanks: the step's script,
// then the template files of the views it makes again). Registered as the
// upgrade routine "Keep_Line_State"; runs in the step's transaction.
bool KeepLineState(Database &db, const QString &files, QString *error = nullptr);
