#include "ledger/vouchers/VoucherBookCommands.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

void report(const BookResult &r, const QString &sender)
{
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
    const BookResult r = FinalizeTempAsnad(FiscalConnection());
    if (!r) {
        report(r, QStringLiteral("FinalizeTempAsnad"));
        return false;
    }
    QString done = t(VText::FinalizeDone);
    if (!r.codes.isEmpty()) {
        QStringList codes;
        for (const qint64 c : r.codes)
            codes << QString::number(c);
        done += QStringLiteral("\r\n") + t(VText::Unbalanced) + QStringLiteral(": ") + codes.join(QStringLiteral("، "));
    }
    ShowMessage(done, MessageType::Notice, t(VText::SortTitle));
    return true;
}
