#include "inventory/invoices/ReturnLines.h"

#include "core/MessageService.h"

// Placeholder until the return-line dialog is in: says so and changes nothing.
void NewBarghashtLine(QWidget *, FaktorLineModel &, int, qint64 partyId)
{
    if (partyId != 0)
        ShowMessage(QStringLiteral("not available"));
}

void EditBarghashtLine(QWidget *, FaktorLineModel &, int, qint64, int)
{
    ShowMessage(QStringLiteral("not available"));
}
