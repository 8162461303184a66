#pragma once

#include <QString>

class Database;

// The upgrade step that puts the key "one leaf per serial of a bank account"
// on the check leaves (K_Checks): adds ID_B and Twin when the period lacks
// them, writes each leaf's bank account from its book where it is missing,
// and numbers the repeats that overlapping books of old left behind, so that
// no leaf is lost: of each repeated serial the oldest leaf (lowest ID_CH)
// keeps Twin 0 and the others take 1, 2, ... Every repeat is written to the
// program's log. `files` (under schema/) then create the key. Registered as
// the upgrade routine "Settle_Check_Serials"; runs in the step's transaction.
bool SettleCheckSerials(Database &db, const QString &files, QString *error = nullptr);
