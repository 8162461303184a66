/*
 * Turns the request a report window holds into a print: each function names a layout, builds the
 * matching query and hands both to Mdl_Report_Load, which reads and draws. The trial balance and
 * the account ledger first ask the print dialog and prepare a header, and return false if either
 * step does; the general trial balance and the journals go straight to the runner. A header has to
 * be prepared before the run, because the runner reads it back by its kind.
 */
#include "reports/LedgerPrinters.h"

#include "core/Connections.h"
#include "core/WorkingState.h"
#include "reports/LedgerReportTexts.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportData.h"
#include "reports/frmPrint.h"
#include "ui/AmountFormat.h"

namespace {

// The rows of a print: the request's statement, with the columns its sort
// may name and the key that ends every sort.
ReportSource sourceOf(const ReportQuery &query, const QStringList &columns, const QString &key)
{
    ReportSource s;
    s.select = query.sql;
    s.values = query.values;
    s.columns = columns;
    s.key = {key};
    return s;
}

const QStringList TrialBalanceColumns{QStringLiteral("Code_H"), QStringLiteral("RowNo")};
const QStringList RowNoColumns{QStringLiteral("RowNo")};

QString amount(qint64 v)
{
    // An empty text from FormatAmount becomes "0", so that a total in the header is not left
    // blank.
    const QString text = FormatAmount(v);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

bool PrintTaraz(QWidget *window, const TrialBalanceRequest &request, int columnsCode, const QString &dateRange,
                bool printDirectly)
{
    QString layout;
    // The _S layouts have codes ten above their plain ones: 4 gives Taraz4 and 14 gives Taraz4_S.
    // Choosing before the dialog means an unknown code returns false without asking the user
    // anything.
    switch (columnsCode) {
    case 2:
        layout = QStringLiteral("Taraz2");
        break;
    case 4:
        layout = QStringLiteral("Taraz4");
        break;
    case 12:
        layout = QStringLiteral("Taraz2_S");
        break;
    case 14:
        layout = QStringLiteral("Taraz4_S");
        break;
    default:
        return false;
    }
    QString title = LedgerText::PrintTaraz + DoreName;
    if (!ShowPrintDialog(window, title))
        return false;
    // The totals go with the header: the layout's own sums would count a
    // posting once per level.
    TrialBalance tb;
    const DbResult built = BuildTrialBalance(FiscalConnection(), request, &tb);
    PrintHeaderTexts texts;
    texts.matn = dateRange;
    if (built) {
        texts.matn1 = amount(tb.debit);
        texts.matn2 = amount(tb.credit);
        texts.titr = amount(tb.netDebit);
        texts.nameP = amount(tb.netCredit);
    }
    texts.withCaptions(SignatureCaptions(CaptionSet::C));
    // PrnTaraz must also be the kind set in rows.headerKind below; with another kind the runner
    // would look for a different header.
    if (!PreparePrintHeader(window, PrnTaraz, texts))
        return false;
    ReportRows rows;
    rows.headerKind = PrnTaraz;
    return Mdl_Report_Load(window, PrintTitle, layout,
                           sourceOf(TrialBalanceQuery(request), TrialBalanceColumns, QStringLiteral("RowNo")), rows,
                           true, QStringLiteral("RowNo"), printDirectly);
}

bool PrintTarazKol(QWidget *window, const QString &title, bool onlyTurnover, bool printDirectly)
{
    return Mdl_Report_Load(
        window, title, QStringLiteral("Tarazkol"),
        sourceOf(GeneralTrialBalanceQuery(onlyTurnover), TrialBalanceColumns, QStringLiteral("RowNo")), ReportRows(),
        true, QStringLiteral("RowNo"), printDirectly);
}

bool PrintLedger(QWidget *window, QString &title, const LedgerRequest &request, const QString &dateRange,
                 const QString &codeRange, const QStringList &texts, bool printDirectly)
{
    if (!ShowPrintDialog(window, title))
        return false;
    PrintHeaderTexts header;
    // QStringList::value gives an empty string past the end, so a list shorter than four leaves
    // the remaining header texts empty instead of failing.
    header.emza1 = texts.value(0);
    header.matn2 = texts.value(1);
    header.emza3 = texts.value(2);
    header.emza4 = texts.value(3);
    header.matn = dateRange;
    header.matn1 = codeRange;
    if (!PreparePrintHeader(window, PrnLedger, header))
        return false;
    // The opening balance is worked out again, as the grid's was.
    LedgerSummary sum;
    // LedgerQuery takes this summary, so the statement cannot be built without it and a failure
    // ends the print here.
    if (!SummarizeLedger(FiscalConnection(), request, &sum))
        return false;
    ReportRows rows;
    rows.headerKind = PrnLedger;
    return Mdl_Report_Load(window, PrintTitle, QStringLiteral("Norek"),
                           sourceOf(LedgerQuery(request, sum), {QStringLiteral("ID_R")}, QStringLiteral("ID_R")), rows,
                           true, QStringLiteral("ID_R"), printDirectly);
}

bool PrintJournal(QWidget *window, JournalKind kind, const JournalRequest &request, const QString &title,
                  bool printDirectly)
{
    QString layout;
    // There is no default: a new JournalKind needs a case here, else the layout name stays empty
    // and the runner is asked for a layout with no name.
    switch (kind) {
    case JournalLines:
        layout = QStringLiteral("Rozname");
        break;
    case JournalMonthly:
        layout = QStringLiteral("Mahname");
        break;
    case JournalDaily:
        layout = QStringLiteral("Rozname2");
        break;
    case JournalPerVoucher:
        layout = QStringLiteral("Rozname3");
        break;
    case JournalLedgerBook:
        layout = QStringLiteral("Rozname_Kol");
        break;
    }
    // The kind picks both the layout and the query, so the two must change together: the runner
    // refuses a layout whose fields the content lacks.
    return Mdl_Report_Load(window, title, layout,
                           sourceOf(JournalQuery(kind, request), RowNoColumns, QStringLiteral("RowNo")), ReportRows(),
                           true, QStringLiteral("RowNo"), printDirectly);
}
