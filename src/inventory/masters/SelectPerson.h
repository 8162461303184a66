#pragma once

#include <QString>

class QWidget;

// The person and agent lists (the shared list dialog, types 4 and 6): the
// code of the chosen row, "" when the list was closed without a choice and
// "0" when Select was pressed on an empty list. The menu opens the person
// list to keep it, with Select hidden; the pickers open both to choose.
QString SelectPerson(QWidget *owner, bool showSelect);
QString SelectVizitor(QWidget *owner, bool showSelect);

// The person dialog over `owner` on `personId` (0: a new person); true
// when it saved.
bool OpenPersonWindow(QWidget *owner, qint64 personId);

// The list dialog's delete of a person, agent or cost type: asks, then
// deletes through the engine; a row in use is refused with its message.
bool DeleteListedParty(QWidget *owner, int selType, qint64 id, const QString &name);
