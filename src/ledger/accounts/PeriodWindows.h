#pragma once

#include <QList>
#include <QStringList>

class Database;
class QBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// The period list of the period windows: one row per period in code order
// (row number, hidden id, code, title, then empty columns up to the number
// of headers); widths in twips. Returns the number of periods, -1 when the
// query failed (the grid is then left as it was).
int FillPeriodGrid(QTableWidget *grid, Database &main, const QStringList &headers, const QList<int> &widths);

// The id in column 1 of a period row (0 when there is none).
int PeriodIdAt(QTableWidget *grid, int row);

// A standard button of `form` named `name` (its objectName), added to `row`.
// Enter does not press it by default: Enter moves between fields.
QPushButton *AddFormButton(QWidget *form, QBoxLayout *row, const char *name, const QString &caption);
