/*
 * Prints one stock note by running the print dialog, the header preparation and the report in
 * turn, stopping with false as soon as one of the first two declines.
 */
#include "inventory/stock/PrintHavaleh.h"

#include "core/Connections.h"
#include "core/Database.h"
#include "core/Sql.h"
#include "inventory/stock/engine/NotePosting.h"
#include "inventory/stock/engine/StockTexts.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/PrintTexts.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"

bool PrintHavaleh(QWidget *window, qint64 noteId, bool printDirectly)
{
    const DbResult kind =
        Sql::first(FiscalConnection(), QStringLiteral("SELECT Noe FROM A_Havale WHERE ID_AH = ?"), {noteId});
    // A kind other than ProductionNote, whatever the query gave, takes the conversion caption.
    QString title = kind.toInt() == ProductionNote ? StockTexts::ProductionCaption : StockTexts::ConversionCaption;
    if (!ShowPrintDialog(window, title))
        return false;
    PrintHeaderTexts texts;
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnFaktor, texts))
        return false;
    // The rows carry the same header kind that was just prepared, and the ID_AH condition limits
    // the report to this one note.
    ReportRows rows;
    rows.headerKind = PrnFaktor;
    rows.where(QStringLiteral("ID_AH"), noteId);
    return Mdl_Report_Load(window, title, QStringLiteral("A_Havale"), rows, true, QStringLiteral("ID_SAH"),
                           printDirectly, QStringLiteral("+"));
}
