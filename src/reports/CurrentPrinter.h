#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

// The program's current printer: chosen in the print dialog, used by every
// later print (the report runner, the previews) until the dialog is used
// again.
struct ProgramPrinter
{
    QString name; // device name; empty: the system's default printer
    int copies = 1;
    // When set, prints go to this PDF file instead of a printer (tests and
    // exports).
    QString outputFile;
    // Set by the print dialog when the user named the file just now: the
    // report then goes straight into it. Taken by the next run.
    bool fileChosen = false;
};
ProgramPrinter &CurrentPrinter();

// The installed printers' device names, in the order the system gives them.
// Tests replace the list.
using PrinterList = std::function<QStringList()>;
PrinterList &PrinterCatalogue();

// Points `printer` at the current printer (or its PDF file). Copies are not
// set here: the renderer draws each copy itself.
void ApplyCurrentPrinter(QPrinter &printer);
