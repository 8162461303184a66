/*
 * Checks a caller runs before it changes or deletes a voucher, each of which shows its own message
 * or question. The results point in different directions: true from CanEditAsnad and
 * DeleteAutoSanad means go on or done, while true from IsSanadDaem, WarnAutoSabt and
 * ConfirmMachLoss means stop.
 */
#include "ledger/vouchers/VoucherGuards.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Posting.h"
#include "ledger/vouchers/engine/Vouchers.h"

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

void reportFailure(const DbResult &r, const QString &sender)
{
    HandleError(nullptr, r.error.nativeErrorCode().toInt(), r.error.text(), sender, r.sql);
}

} // namespace

bool CanEditAsnad()
{
    // A user's right is read again, so a change by the administrator counts
    // at once; the master login and the built-in administrator have no row
    // and hold every right.
    if (UserId > 0 ? CanEditAsnadFor(MainConnection(), UserId) == GuardAnswer::Allowed : UserMayDeleteAndEdit())
        return true;
    ShowMessage(t(VText::NoEditRight), MessageType::Warning);
    return false;
}

bool IsSanadDaem(qint64 voucherId)
{
    qint64 code = 0;
    // The overload with a connection does the check and fills in the voucher number for the
    // message title.
    const GuardAnswer a = IsSanadDaem(FiscalConnection(), voucherId, &code);
    if (a == GuardAnswer::Failed) {
        // The guard's answer carries no error details, so the voucher is queried once more to get
        // a result that can be reported.
        reportFailure(
            Sql::first(FiscalConnection(), QStringLiteral("SELECT BGN FROM Sanad WHERE ID_S = ?"), {voucherId}),
            QStringLiteral("IsSanadDaem"));
        // A voucher whose state cannot be read is treated as definitive, so the caller stops.
        return true;
    }
    if (a == GuardAnswer::Blocked) {
        ShowMessage(t(VText::PermanentVoucher), MessageType::Warning,
                    t(VText::VoucherNumberTitle) + QString::number(code));
        return true;
    }
    return false;
}

bool WarnAutoSabt(qint64 documentId)
{
    if (!WarnAutoSabtBlocks(documentId, EditAutoSabt))
        return false;
    ShowMessage(t(VText::AutoLine), MessageType::Warning, t(VText::Warning));
    return true;
}

bool ConfirmMachLoss(qint64 group, bool isDelete)
{
    // Group 0 means the line is not matched: there is nothing to lose, so no question is asked.
    if (group == 0)
        return false;
    const QString prompt = t(VText::MachLossStart) + t(isDelete ? VText::MachLossDelete : VText::MachLossEdit) +
                           t(VText::MachLossEnd) + QLatin1Char('\n') + t(VText::MachLossNote);
    // True means the user did not agree; any answer other than yes stops the caller.
    return ShowMessage(prompt, MessageType::ErrorQuestion, t(VText::Warning)) != AnswerYes;
}

bool DeleteAutoSanad(qint64 documentId, int source, bool ask)
{
    const DbResult found = FindAutoSanad(FiscalConnection(), documentId, source);
    if (!found) {
        // Without knowing where the lines are nothing is removed.
        reportFailure(found, QStringLiteral("DeleteAutoSanad"));
        return false;
    }
    // A missing voucher brings a warning but no question, and the call still goes on to Del_SND.
    // With a voucher present, `ask` decides whether the user has to confirm first.
    if (!found.found || found.toInt() == 0) {
        ShowMessage(t(VText::AutoVoucherGone), MessageType::Warning, t(VText::ErrorTitle));
    } else if (ask) {
        const QString prompt = t(VText::DeleteVoucherNoReturn) + QLatin1Char('\n') + t(VText::DeleteVoucherAsk);
        if (ShowMessage(prompt, MessageType::ErrorQuestion, t(VText::DeleteVoucherTitle)) != AnswerYes)
            return false;
    }
    const PostingResult r = Del_SND(FiscalConnection(), documentId, source);
    // Tested before the general failure, so a permanent voucher gets its own warning and not a
    // database error report.
    if (r.refusal == PostingRefusal::PermanentDocument) {
        ShowMessage(t(VText::PermanentVoucher), MessageType::Warning, t(VText::Warning));
        return false;
    }
    if (!r) {
        reportFailure(r.failure, QStringLiteral("DeleteAutoSanad"));
        return false;
    }
    return true;
}
