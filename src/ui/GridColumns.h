#pragma once

class QTableView;

// Keeps a grid readable while it lives: every shown column is at least as
// wide as its heading and as the widest cell on screen (an amount is never
// cut), whatever width the window gives it when it fills, saves or resizes;
// wider widths the window gives stay. A width the user sets by dragging a
// heading's edge stays while the program runs. Every form's grids get this
// when the form is first shown; calling it again does nothing.
void KeepGridColumnsReadable(QTableView *grid);

// `column` takes the room the others leave in the grid's width (never less
// than its heading), so a grid opens with every column in sight.
void SetGridElasticColumn(QTableView *grid, int column);

// Applies the widths now instead of after the current event.
void FitGridColumnsNow(QTableView *grid);

// The width `column`'s heading needs to be read whole.
int GridHeadingWidth(const QTableView *grid, int column);

// Shows the columns of a result that lists them from the left (the row
// number last) in reverse order, so that in a right-to-left window the row
// number stands on the right and the row reads from the right. The model's
// column numbers stay as they are; a new model needs the call again.
void ShowColumnsFromTheRight(QTableView *grid);
