/*
 * Prints one invoice by working out its figures here and binding them into a single query that
 * repeats them on each row. PrintFaktor loads the invoice, asks for the print dialog, reads the
 * balance and the settings, writes the print header and then hands the source built by
 * invoiceSource to the report loader. The order matters: nothing is written before the dialog is
 * confirmed, and the report runs only after its header is in place. Failed reads are reported,
 * while an unknown invoice or a cancelled dialog returns false quietly.
 */
#include "inventory/invoices/PrintFaktor.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "platform/NumberToWords.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"
#include "ui/AmountFormat.h"

namespace {

const QString Sender = QStringLiteral("PrintFaktor");

// The payable and the balance print "0" rather than the blank an empty
// amount cell shows.
QString figure(qint64 v)
{
    const QString text = FormatAmount(v);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The result is false in every case, so a caller can report and leave in one return statement.
bool reportFailure(QWidget *owner, const DbResult &r)
{
    HandleDbError(owner, r.error, FiscalConnection().dialect(), Sender, r.sql);
    return false;
}

// The invoice's rows: its item lines (section 1), then its cost lines
// (section 2), each carrying the header, the totals and the party's balance
// so that any band can show them. The totals are the engine's, handed in,
// so the figures and the words printed are one computation.
ReportSource invoiceSource(qint64 invoiceId, const InvoiceTotals &totals, qint64 balance,
                           const InvoiceSettings &settings)
{
    using namespace InvoiceTexts;
    ReportSource s;
    // The balance is printed as an absolute figure, so this text alone carries its sign: 500 gives
    // 500 with DebitSide, -500 gives 500 with CreditSide, and 0 gives "0" with no side.
    const QString side = balance > 0   ? QString::fromUtf8(DebitSide)
                         : balance < 0 ? QString::fromUtf8(CreditSide)
                                       : QString();
    // The values bind by position to the question marks of the select, so both lists must change
    // together. The first fifteen fill the casts of H in order; invoiceId then comes three times,
    // for the header, the item lines and the cost lines, with each section's title before its own
    // id.
    s.values = {totals.lines,
                totals.discount,
                totals.costs,
                totals.vat,
                totals.duty,
                figure(totals.payable),
                figure(qAbs(balance)),
                side,
                Documents().PartyLabel,
                settings.topTitle.trimmed(),
                settings.footer1.trimmed(),
                settings.footer2.trimmed(),
                settings.sign1.trimmed(),
                settings.sign2.trimmed(),
                settings.sign3.trimmed(),
                invoiceId,
                QString::fromUtf8(InvoiceItems),
                invoiceId,
                QString::fromUtf8(InvoiceCosts),
                invoiceId};
    // H is limited to one invoice, so the CROSS JOIN adds the header columns to each line without
    // multiplying the lines. The LEFT JOINs keep the header when it has no matching party or
    // agent. UNION ALL takes its column names from the first SELECT, so the second must keep the
    // same order: a cost line has no unit, quantity, price or discount and puts NULL there, and
    // its amount lands in Jame.
    s.select = QStringLiteral(
        "WITH H AS (SELECT f.ID_F, f.Code_F, f.Date_F, f.SN_F, f.Matn, f.Noe_F, t.Code_HT, t.Name_HT, t.Tel, "
        "t.ADD_HT, v.Name_HV, CAST(? AS BIGINT) AS PKOL, CAST(? AS BIGINT) AS Takhfif_Kol, "
        "CAST(? AS BIGINT) AS Price_Hz, CAST(? AS BIGINT) AS Price_ML, CAST(? AS BIGINT) AS Price_AS, "
        "CAST(? AS VARCHAR(30)) AS Payable, CAST(? AS VARCHAR(30)) AS Mandeh, CAST(? AS VARCHAR(2)) AS Tash, "
        "CAST(? AS VARCHAR(20)) AS PartyLabel, CAST(? AS VARCHAR(50)) AS TopTitr, "
        "CAST(? AS VARCHAR(100)) AS Footer1, CAST(? AS VARCHAR(100)) AS Footer2, "
        "CAST(? AS VARCHAR(60)) AS Sign1, CAST(? AS VARCHAR(60)) AS Sign2, CAST(? AS VARCHAR(60)) AS Sign3 "
        "FROM A_Faktor f LEFT JOIN H_TNorek t ON t.ID_HT = f.ID_HT LEFT JOIN A_Vizitor v ON v.ID_HV = f.ID_HV "
        "WHERE f.ID_F = ?) "
        "SELECT 1 AS Section, CAST(? AS VARCHAR(50)) AS SectionTitle, l.ID_FF AS ID_Line, "
        "CAST(l.Code_K AS VARCHAR(50)) AS Code, CAST(l.Name_K AS VARCHAR(200)) AS Name, l.Name_VH, l.Num_K, "
        "l.Price, l.Takhfif, CAST(ROUND(CAST(l.Num_K * (l.Price - l.Takhfif) AS NUMERIC)) AS BIGINT) AS Jame, H.* "
        "FROM AN_F_FFaktor l CROSS JOIN H WHERE l.ID_F = ? "
        "UNION ALL "
        "SELECT 2, CAST(? AS VARCHAR(50)), c.ID_HF, CAST(c.Code_HF AS VARCHAR(50)), "
        "CAST(k.Name_HF || ' ' || c.Sharh AS VARCHAR(200)), NULL, NULL, NULL, NULL, c.Price, H.* "
        "FROM A_FHazine c JOIN A_Hazine k ON k.Code_HF = c.Code_HF CROSS JOIN H WHERE c.ID_F = ?");
    s.columns = {QStringLiteral("Section"), QStringLiteral("ID_Line"), QStringLiteral("ID_F")};
    s.key = {QStringLiteral("Section"), QStringLiteral("ID_Line")};
    return s;
}

} // namespace

bool PrintFaktor(QWidget *owner, qint64 invoiceId, bool printDirectly)
{
    Database &db = FiscalConnection();
    const InvoiceRead read = LoadInvoice(db, invoiceId);
    if (!read.ok)
        return reportFailure(owner, read.failure);
    if (!read.found)
        return false;
    const Invoice &invoice = read.invoice;
    QString title = FaktorTitle(invoice.kind);
    if (!ShowPrintDialog(owner, title))
        return false;

    // The taxes are those stored with the invoice, so a reprint after a change of the rates still
    // shows the original amounts.
    const InvoiceTotals totals = StoredInvoiceTotals(invoice, read.vat, read.duty);
    const DbResult balance = Mande_HT(db, invoice.partyId, invoice.date, invoiceId);
    if (!balance)
        return reportFailure(owner, balance);
    const InvoiceSettingsRead settings = LoadInvoiceSettings(db);
    if (!settings.ok)
        return reportFailure(owner, settings.failure);

    PrintHeaderTexts texts;
    texts.matn = QString::fromUtf8(InvoiceTexts::InvoiceTopText);
    // The words are made from the absolute amount, so a payable of -1200 is spelled out as 1200.
    texts.matn1 = NumberToWords().convert(QString::number(qAbs(totals.payable)), 8);
    texts.withCaptions(SignatureCaptions(CaptionSet::B));
    // A header that cannot be written stops the print: the report would
    // otherwise carry another print's texts.
    if (!PreparePrintHeader(owner, PrnFaktor, texts))
        return false;
    ReportRows rows;
    rows.headerKind = PrnFaktor;
    // ID_F comes from H, so the cost rows carry it as well as the item rows and both pass this
    // condition.
    rows.where(QStringLiteral("ID_F"), invoiceId);
    // Sorting by Section puts the item rows (1) before the cost rows (2); UNION ALL alone promises
    // no order.
    return Mdl_Report_Load(owner, PrintTitle, QStringLiteral("A_Faktor"),
                           invoiceSource(invoiceId, totals, balance.toInt(), settings.settings), rows, true,
                           QStringLiteral("Section"), printDirectly);
}
