#pragma once

#include <QString>

// The writable folder of the installation: $MELVORAN_HOME when set, else
// the XDG data folder (~/.local/share/melvoran). It holds "Setting.Inf",
// the installation settings, Data/ and Error/. Made on first use.
QString ProgramFolder();

// A path inside the program folder ("Data/", "Error/Log.log", ...).
QString ProgramPath(const QString &relative);

// The folder with a closing "/" (a "\" counts as one too); empty stays empty.
QString WithClosingSeparator(const QString &folder);
