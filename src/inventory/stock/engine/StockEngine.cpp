/*
 * Registers what turns a stock note into voucher lines and printable rows: WriteNoteVoucherLines
 * for the first, a query over AN_H_Havale for the second.
 */
#include "inventory/stock/engine/StockEngine.h"

#include "inventory/stock/engine/NotePosting.h"
#include "inventory/stock/engine/StockReports.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/engine/ReportData.h"

void InstallStockEngine()
{
    RegisterLineWriter(SourceStockNote, WriteNoteVoucherLines);
    RegisterReportSource(QLatin1String(StockNoteSource), [] {
        ReportSource s;
        // Price_Kol is rounded to a whole amount. The direction splits the quantity: 5 units with
        // Noe_AH 1 give Num_Out 5 and Num_In 0.
        s.select = QStringLiteral("SELECT ID_AH, ID_SAH, Noe_AH, Code_AH, Num_AH, Noe, Date_AH, Matn, Zayeat, "
                                  "Code_K, Name_K, Name_VH, Num_K, Vazn, Vazn_Kol, Price_M, "
                                  "CAST(ROUND(Price_M * Num_K) AS BIGINT) AS Price_Kol, "
                                  "CASE WHEN Noe_AH = 1 THEN Num_K ELSE 0 END AS Num_Out, "
                                  "CASE WHEN Noe_AH = 2 THEN Num_K ELSE 0 END AS Num_In FROM AN_H_Havale");
        s.columns = {QStringLiteral("ID_AH"), QStringLiteral("ID_SAH"), QStringLiteral("Noe_AH")};
        return s;
    });
    RegisterStockReportSources();
}
