/*
 * Prints a party's account statement through a chain of narrowing steps: a document is resolved to
 * its party, the party's id to a StatementParty, and that to a header and a report. A step runs
 * only when the one before it succeeded, and false ends the chain. Failed reads go through readOk,
 * which reports them, while a document without a party ends quietly. The print dialog has to come
 * first, because the report takes its title from the shared PrintTitle that the dialog leaves
 * behind.
 */
#include "inventory/invoices/PartyStatement.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"

namespace {

// A failed read is reported; true when the statement may go on.
bool readOk(QWidget *owner, const DbResult &r, const QString &sender)
{
    if (r)
        return true;
    HandleDbError(owner, r.error, FiscalConnection().dialect(), sender, r.sql);
    return false;
}

} // namespace

bool PrintStatement(QWidget *owner, QString &title, const QString &matn, const StatementParty &party,
                    bool printDirectly)
{
    if (!ShowPrintDialog(owner, title))
        return false;
    title = PrintTitle;
    PrintHeaderTexts texts;
    texts.matn = matn;
    // The statement reads posted lines only: it says how many temporary
    // vouchers of the party it leaves out.
    const DbResult temporaries = PartyTemporaryVouchers(FiscalConnection(), party);
    if (!readOk(owner, temporaries, QStringLiteral("PrintStatement")))
        return false;
    // With a count of 0 matn1 stays empty, so the note prints only when vouchers are left out.
    if (temporaries.toInt() > 0)
        texts.matn1 = QString::fromUtf8(InvoiceTexts::StatementTemporaries).arg(temporaries.toInt());
    if (!PreparePrintHeader(owner, PrnStatement, texts))
        return false;
    const ReportQuery query = PartyStatementQuery(party);
    ReportSource source;
    source.select = query.sql;
    source.values = query.values;
    source.columns = {QStringLiteral("ID_R")};
    source.key = {QStringLiteral("ID_R")};
    ReportRows rows;
    rows.headerKind = PrnStatement;
    // Descending: the brought-forward row (999) first, then the oldest line.
    return Mdl_Report_Load(owner, PrintTitle, QStringLiteral("Mandeh"), source, rows, true, QStringLiteral("ID_R"),
                           printDirectly, QStringLiteral("-"));
}

bool ShowPartyStatement(QWidget *owner, qint64 partyId, bool printDirectly)
{
    StatementParty party;
    if (!readOk(owner, ReadStatementParty(FiscalConnection(), partyId, &party), QStringLiteral("ShowPartyStatement")))
        return false;
    QString title = QString::fromUtf8(InvoiceTexts::StatementTitle);
    // The title is a local here, so the wording confirmed in the dialog lasts for this one print.
    return PrintStatement(owner, title, party.name, party, printDirectly);
}

bool PartyStatementOffered(int kind)
{
    return KindHasParty(kind);
}

bool ShowDocumentPartyStatement(QWidget *owner, int kind, qint64 documentId, bool printDirectly)
{
    if (!PartyStatementOffered(kind) || documentId <= 0)
        return false;
    const DbResult party = DocumentParty(FiscalConnection(), kind, documentId);
    // readOk stands first so that a failed read is reported; a missing document or a party id of 0
    // then returns false without a message.
    if (!readOk(owner, party, QStringLiteral("ShowPartyStatement")) || !party.found || party.toInt() <= 0)
        return false;
    return ShowPartyStatement(owner, party.toInt(), printDirectly);
}
