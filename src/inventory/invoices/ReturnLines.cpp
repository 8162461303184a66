/*
 * Opens the return-line dialog and the source-line picker as stack objects, which relies on
 * ShowForm returning only once the window has closed. New and edit share openDialog and differ
 * only in the row they pass.
 */
#include "inventory/invoices/ReturnLines.h"

#include "core/Connections.h"
#include "inventory/invoices/frm_A_B_Kala.h"
#include "inventory/invoices/frm_A_SH_Barghasht.h"

namespace {

void openDialog(QWidget *owner, FaktorLineModel &grid, int kind, qint64 partyId, int row)
{
    if (partyId == 0)
        return;
    frm_A_B_Kala dialog(FiscalConnection(), grid, kind, partyId, row, owner);
    ShowForm(&dialog, true);
}

} // namespace

void NewBarghashtLine(QWidget *owner, FaktorLineModel &grid, int kind, qint64 partyId)
{
    // No grid row has the index -1, so it can mark a new line.
    openDialog(owner, grid, kind, partyId, -1);
}

void EditBarghashtLine(QWidget *owner, FaktorLineModel &grid, int kind, qint64 partyId, int row)
{
    if (row >= 0 && row < grid.rowCount())
        openDialog(owner, grid, kind, partyId, row);
}

qint64 SelectBarghashtLine(QWidget *owner, Database &db, int kind, qint64 partyId)
{
    frm_A_SH_Barghasht picker(db, kind, partyId, owner);
    ShowForm(&picker, true);
    return picker.chosenLineId();
}
