/*
 * Shows one check's treasury vouchers and ledger lines in the general report window.
 * RegisterCheckMovementReport ties the report kind to fillMovement and has to run before
 * ShowCheckMovement opens a request. fillMovement asks CheckMovementSubject which check is meant
 * and reads its rows with SMA_K_Gardesh. A failed read answers false, while a request that names
 * no check gives an empty table and true.
 */
#include "treasury/checks/CheckMovementReport.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "reports/Gfrm_H_PR.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/engine/IssuedChecks.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

bool fillMovement(Gfrm_H_PR &w)
{
    // Neither printed nor drilled into; its ledger lines may be edited.
    w.cmdPrint()->setVisible(false);
    w.cmdEdit()->setVisible(true);
    w.cmdEdit()->setEnabled(true);
    KhazanehLink link = KhazanehLink::IssuedCheck;
    qint64 checkId = 0;
    QList<MovementRow> found;
    if (CheckMovementSubject(w.request, &link, &checkId)) {
        const DbResult r = SMA_K_Gardesh(FiscalConnection(), link, checkId, &found);
        if (!r) {
            HandleDbError(&w, r.error, FiscalConnection().dialect(), QStringLiteral("SMA_K_Gardesh"), r.sql);
            return false;
        }
    }
    QList<QVariantList> rows;
    int n = 0;
    for (const MovementRow &m : found) {
        // A voucher never posted shows its accounts with the ledger columns empty.
        const bool posted = m.ledgerLineId > 0;
        // Ten values in the order of MovementHeadings; a value added or moved here needs the same
        // change in the headings and in the widths below.
        rows << QVariantList{m.accountName,
                             posted ? QVariant(m.credit) : QVariant(),
                             posted ? QVariant(m.debit) : QVariant(),
                             posted ? QVariant(m.text) : QVariant(),
                             m.sarfaslName,
                             m.accountCode,
                             posted ? QVariant(m.ledgerCode) : QVariant(),
                             m.sanadId,
                             posted ? QVariant(m.ledgerLineId) : QVariant(),
                             ++n};
    }
    w.fillRows(IssuedCheckTexts::MovementHeadings.split(QLatin1Char('|')), rows, 2, 1, 4);
    // The account name, voucher id and ledger line id have 0 here, though each row still carries
    // them.
    w.setCaptions(IssuedCheckTexts::MovementHeadings, {0, 0.09, 0.09, 0.48, 0.15, 0.09, 0.04, 0, 0, 0.04});
    return true;
}

} // namespace

bool CheckMovementSubject(const GeneralReportRequest &request, KhazanehLink *link, qint64 *checkId)
{
    // A request with an extra is judged by it alone: an extra of another type names no check, even
    // if dateText would match.
    if (request.extra.has_value()) {
        const CheckMovementRequest *given = TakeReportRequest<CheckMovementRequest>(request);
        if (!given)
            return false;
        *link = given->link;
        *checkId = given->checkId;
        // The outputs are already written here, so the caller must go by the answer and not by
        // their values.
        return *checkId > 0 && (*link == KhazanehLink::IssuedCheck || *link == KhazanehLink::ReceivedCheck);
    }
    // Anchored at both ends, so additional conditions make the match fail. Eighteen digits at most
    // always fit a qint64. "where ks.id_cv = 42" gives ReceivedCheck and 42; an id of 0 matches
    // but is refused by the last test.
    static const QRegularExpression condition(
        QStringLiteral("^\\s*Where\\s+KS\\.(ID_CH|ID_CV)\\s*=\\s*(\\d{1,18})\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = condition.match(request.dateText);
    if (!m.hasMatch())
        return false;
    *link = m.captured(1).compare(QLatin1String("ID_CV"), Qt::CaseInsensitive) == 0 ? KhazanehLink::ReceivedCheck
                                                                                    : KhazanehLink::IssuedCheck;
    *checkId = m.captured(2).toLongLong();
    return *checkId > 0;
}

void RegisterCheckMovementReport()
{
    ReportKindEntry movement;
    movement.fill = fillMovement; // the request's title is the caption
    RegisterReportKind(ReportKind::CheckMovement, movement);
}

void ShowCheckMovement(QWidget *owner, KhazanehLink link, qint64 checkId)
{
    GeneralReportRequest r;
    r.kind = ReportKind::CheckMovement;
    r.title = IssuedCheckTexts::MovementTitle;
    r.extra = CheckMovementRequest{link, checkId};
    OpenReportWindow(owner, r);
}
