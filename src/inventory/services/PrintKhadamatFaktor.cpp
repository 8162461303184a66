/*
 * Prints one service invoice in fixed steps: dialog, settings, print header, then the report
 * itself. Each step can end the run with false, and the header must be prepared before the report
 * is loaded under the same kind, PrnKhadamat.
 */
#include "inventory/services/PrintKhadamatFaktor.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "inventory/services/ServicesTexts.h"
#include "inventory/services/engine/ServiceSettings.h"
#include "inventory/services/engine/ServicesEngine.h"
#include "platform/NumberToWords.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"

bool PrintKhadamatFaktor(QWidget *window, qint64 invoiceId, const QString &amountText, bool printDirectly)
{
    QString title;
    if (!ShowPrintDialog(window, title))
        return false;
    Database &db = FiscalConnection();
    ServiceSettings settings;
    const DbResult read = LoadServiceSettings(db, &settings);
    if (!read) {
        HandleDbError(window, read.error, db.dialect(), QStringLiteral("PrintKhadamatFaktor"), read.sql);
        return false;
    }
    PrintHeaderTexts texts;
    texts.titr = settings.titr;
    // The header carries the amount in words, converted from the digits the caller passes.
    texts.matn = NumberToWords().convert(amountText, 1);
    texts.matn1 = settings.matn1;
    texts.matn2 = settings.matn2;
    texts.emza1 = settings.emza1;
    texts.emza2 = settings.emza2;
    texts.emza3 = settings.emza3;
    if (!PreparePrintHeader(window, PrnKhadamat, texts))
        return false;
    ReportRows rows;
    rows.headerKind = PrnKhadamat;
    rows.where(QStringLiteral("ID_KH"), invoiceId);
    // A title left empty in the dialog falls back to the one in the settings; the header's own
    // titr comes from the settings either way.
    return Mdl_Report_Load(window, title.isEmpty() ? settings.titr : title, QLatin1String(ServiceInvoiceLayout), rows,
                           true, QStringLiteral("ID_KK"), printDirectly);
}
