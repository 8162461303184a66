#pragma once

#include <QString>

class Database;

// Run at every upgrade ("Keep_Movement_Sums"): when a period whose movement
// lines carry their document's date (A_FFaktor.Date_FF) lacks a table of
// the movement sums (A_Kala_Rooz, A_Kala_Mah), makes it from its template
// file and runs `files`, which fill both from the lines. A period that has them, or whose lines have no dates yet
// (its dated step brings them first), is left as it is. Runs in the step's
// transaction.
bool KeepMovementSums(Database &db, const QString &files, QString *error = nullptr);

// Step "Exact_Movement_Sums": a period that keeps the movement sums has them
// made again from the lines by `files`, kept to four decimals; one without
// them gets them, so made, from "Keep_Movement_Sums".
bool ExactMovementSums(Database &db, const QString &files, QString *error = nullptr);
