/*
 * Keeps the current printer and the printer list source in function-local statics, created on
 * first use and returned by reference, so a change by one caller is seen by later ones.
 */
#include "reports/CurrentPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

ProgramPrinter &CurrentPrinter()
{
    static ProgramPrinter printer = [] {
        ProgramPrinter p;
        p.name = QPrinterInfo::defaultPrinterName();
        return p;
    }();
    return printer;
}

PrinterList &PrinterCatalogue()
{
    static PrinterList list = [] { return QPrinterInfo::availablePrinterNames(); };
    return list;
}

void ApplyCurrentPrinter(QPrinter &printer)
{
    const ProgramPrinter &current = CurrentPrinter();
    if (!current.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.outputFile);
    } else {
        // Set explicitly, so a QPrinter previously pointed at a PDF returns to native output.
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!current.name.isEmpty())
            printer.setPrinterName(current.name);
    }
    printer.setCopyCount(1);
}
