/*
 * Takes two operations over the fiscal year's vouchers from question to closing message. Both ask
 * first, then call the engine on FiscalConnection, pass a failure to `report` and otherwise show
 * the outcome. A false result covers a refusal by the user as well as a failure.
 */
#include "ledger/vouchers/VoucherBookCommands.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ui/AmountFormat.h"

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

void report(const BookResult &r, const QString &sender)
{
    // The driver gives its native code as text; toInt makes it 0 when it is not a number.
    HandleError(nullptr, r.failure.error.nativeErrorCode().toInt(), r.failure.error.text(), sender, r.failure.sql);
}

} // namespace

bool SortAsnad()
{
    if (ShowMessage(t(VText::SortAsk1) + QStringLiteral("\r\n") + t(VText::ContinueAsk), MessageType::ErrorQuestion,
                    t(VText::SortTitle)) != AnswerYes)
        return false;
    const BookResult r = Sort_Asnad(FiscalConnection());
    if (!r) {
        report(r, QStringLiteral("SortAsnad"));
        return false;
    }
    ShowMessage(t(VText::SortDone), MessageType::Notice, t(VText::SortTitle));
    return true;
}

bool FinalizeTempAsnad()
{
    if (ShowMessage(t(VText::FinalizeAsk), MessageType::ErrorQuestion, t(VText::SortTitle)) != AnswerYes)
        return false;
    // Calls the engine's overload that takes a connection, not this function again.
    const BookResult r = FinalizeTempAsnad(FiscalConnection());
    if (!r) {
        report(r, QStringLiteral("FinalizeTempAsnad"));
        return false;
    }
    if (r.unbalanced.isEmpty()) {
        ShowMessage(t(VText::FinalizeDone), MessageType::Notice, t(VText::SortTitle));
        return true;
    }
    // Not a success notice: the vouchers left temporary are named with why.
    QStringList left{t(VText::FinalizeLeft).arg(r.count)};
    // The two amounts go in with one `arg` call, so a percent sign in the first could not be taken
    // for a place marker.
    for (const UnbalancedVoucher &v : r.unbalanced)
        left << t(VText::FinalizeLeftVoucher).arg(v.code).arg(FormatAmount(v.debit), FormatAmount(v.credit));
    ShowMessage(left.join(QStringLiteral("\r\n")), MessageType::Warning, t(VText::SortTitle));
    // Still true, because the run itself succeeded even though some vouchers stayed temporary.
    return true;
}
