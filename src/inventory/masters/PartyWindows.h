#pragma once

#include "inventory/masters/engine/Parties.h"
#include "ui/RecordAnswers.h"

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class Z_Norek;
class Z_Sarfasl;

// What the person, agent and cost-type windows share.
namespace PartyWindows {
// Binds each heading picker to its account picker: a changed account
// offers its own headings, and the account's KeyLost moves to the heading.
void PairPickers(Z_Norek *account, Z_Sarfasl *heading);
// The checks of one pair before a save: a last-level account, and a
// heading where the account has any (each shows its message).
bool CheckPair(Z_Norek *account, Z_Sarfasl *heading);
// Enter in `box` moves to `next` (when `onlyFilled`, only from a filled box).
void EnterMovesOn(QLineEdit *box, QWidget *next, bool onlyFilled);
// The refusal of a code out of range (shows its message, focuses the box).
bool CodeInRange(QLineEdit *box, qint64 max);
// Whether any project (kind 0) or cost centre (kind 1) exists.
bool HasProjectOrHazine(int kind);
// The focus after the field before the project picker (`fromProject`
// false) or after the project picker: the project, else the cost centre,
// else `next`; a picker of a table without rows is passed over.
void FocusProjectOrOn(QWidget *project, QWidget *centre, QWidget *next, bool fromProject);
// The answers of an agent's or a cost type's save: a code out of range, a
// missing name or a taken code back to `code`, a refused account pair to
// `account`.
QList<RecordAnswerRow<PartySaveResult>> SaveAnswers(QWidget *code, QWidget *account);
} // namespace PartyWindows
