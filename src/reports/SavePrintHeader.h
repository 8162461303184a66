#pragma once

#include "reports/engine/PrintHeader.h"

#include <QString>

class Database;
class QWidget;

// Writes the kind-1 print header row of this workstation on `db` with every
// column (ID_Str 1, id -9, the working state, and the texts given). True
// when the row was written; a failure is reported. The period load calls it
// with every text empty.
bool SavePrintHeader(Database &db, const QString &nameP, const QString &titr, const QString &matn,
                     const QString &matn1, const QString &matn2, const QString &emza1, const QString &emza2,
                     const QString &emza3, const QString &emza4);

// The printers' step before a run: writes this workstation's header row of
// `kind` on the period connection. A failure is reported against `window`
// and the print must stop.
bool PreparePrintHeader(QWidget *window, int kind, const PrintHeaderTexts &texts);
