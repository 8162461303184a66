#include "inventory/stock/StockModule.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/stock/Gfrm_A_Forosh.h"
#include "inventory/stock/Gfrm_A_Had.h"
#include "inventory/stock/Gfrm_A_Kala.h"
#include "inventory/stock/Gfrm_A_Kartex.h"
#include "inventory/stock/Gfrm_A_SodKala.h"
#include "inventory/stock/NoteBrowser.h"
#include "inventory/stock/PrintHavaleh.h"
#include "inventory/stock/SalesReportKinds.h"
#include "inventory/stock/StockReportKinds.h"
#include "inventory/stock/engine/StockEngine.h"
#include "inventory/stock/engine/StockNotes.h"
#include "inventory/stock/frm_A_Eftetah.h"
#include "inventory/stock/frm_A_HTolod.h"
#include "inventory/stock/frm_A_Havaleh.h"
#include "ui/WindowOpeners.h"

namespace {

template <class Window> void openNote(QWidget *owner, bool modal, qint64 noteId)
{
    OpenWindowOnce<Window>(owner, modal, [noteId](QWidget *parent) { return new Window(noteId, parent); });
}

} // namespace

void InstallStockModule()
{
    InstallStockEngine();
    // New notes from the menus and the shortcut bar; the argument is the
    // document kind.
    SetOpener(QStringLiteral("frm_A_Havaleh"),
              [](QWidget *owner, bool modal, int) { openNote<frm_A_Havaleh>(owner, modal, 0); });
    SetOpener(QStringLiteral("frm_A_HTolod"),
              [](QWidget *owner, bool modal, int) { openNote<frm_A_HTolod>(owner, modal, 0); });
    // Its menu item has a name of its own.
    SetGoverningRule(QStringLiteral("frm_A_HTolod"), [](int) { return QStringLiteral("frm_A_Havaleh_M"); });
    // One stored note for editing (the document list, the stock card): the
    // argument is the note's id; the note's kind picks the window, and the
    // right to edit stored notes of that kind governs it, whoever asks.
    SetOpener(QStringLiteral("StockNote"), [](QWidget *owner, bool, int noteId) {
        const DbResult kind =
            Sql::first(FiscalConnection(), QStringLiteral("SELECT Noe FROM A_Havale WHERE ID_AH = ?"), {noteId});
        const bool production = kind.toInt() == ProductionNote;
        if (!production && kind.toInt() != ConversionNote)
            return;
        const DocumentKindInfo *info = FindDocumentKind(production ? KindProduction : KindConversion);
        if (!info || !MayOpen(QLatin1String(info->storedAction)))
            return;
        if (production)
            openNote<frm_A_HTolod>(owner, true, noteId);
        else
            openNote<frm_A_Havaleh>(owner, true, noteId);
    });
    SetOpener(QStringLiteral("PrintHavaleh"), [](QWidget *owner, bool, int noteId) { PrintHavaleh(owner, noteId); });
    // The stock carried into the next period. A carry-over cut off between
    // its two invoices is mended when a period is opened next.
    RegisterWindowOpener<frm_A_Eftetah>("frm_A_Eftetah");
    static bool repairConnected = false;
    if (!repairConnected) {
        repairConnected = true;
        QObject::connect(WorkingPeriodNotifier(), &PeriodNotifier::workingPeriodChanged, WorkingPeriodNotifier(),
                         [] { RepairCarryOversOfWorkingPeriod(); });
    }
    // The document browser lists both kinds of notes.
    RegisterNoteBrowser();
    // The stock card, stock and order-point reports: their filter windows
    // and the report grid's kinds 20, 21 and 24.
    RegisterWindowOpener<Gfrm_A_Kartex>("Gfrm_A_Kartex");
    RegisterWindowOpener<Gfrm_A_Kala>("Gfrm_A_Kala");
    RegisterWindowOpener<Gfrm_A_Had>("Gfrm_A_Had");
    RegisterStockReportKinds();
    // The profit and invoice reports.
    RegisterProfitReportKinds();
    RegisterWindowOpener<Gfrm_A_SodKala>("Gfrm_A_SodKala");
    RegisterWindowOpener<Gfrm_A_Forosh>("Gfrm_A_Forosh");
}
