#include "reports/CurrentPrinter.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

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
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!current.name.isEmpty())
            printer.setPrinterName(current.name);
    }
    printer.setCopyCount(1);
}

QString PdfFileFor(const QString &folder, const QString &title, const QString &fallback)
{
    QString name = title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    return QDir(folder).filePath((name.isEmpty() ? fallback : name) + QStringLiteral(".pdf"));
}
