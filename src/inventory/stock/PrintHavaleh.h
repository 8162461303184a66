#pragma once

#include <QtGlobal>

class QWidget;

// Prints one stock note with the layout "A_Havale": the print dialog titled
// with the note's kind first (cancel stops), the print header of kind 10,
// then the note's lines. `printDirectly` sends it to the printer chosen,
// else the preview opens. True when it was printed or shown.
bool PrintHavaleh(QWidget *window, qint64 noteId, bool printDirectly = false);
