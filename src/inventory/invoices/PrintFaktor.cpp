#include "inventory/invoices/PrintFaktor.h"

#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"

bool PrintFaktor(QWidget *owner, qint64 invoiceId, bool printDirectly)
{
    Q_UNUSED(invoiceId);
    Q_UNUSED(printDirectly);
    QString title;
    if (!ShowPrintDialog(owner, title))
        return false;
    PrintHeaderTexts texts;
    return PreparePrintHeader(owner, PrnFaktor, texts);
}
