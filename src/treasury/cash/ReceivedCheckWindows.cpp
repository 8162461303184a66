/*
 * Carries a check event from an operation window to the engine and turns the engine's refusals
 * into messages. ConfirmShownCheckEvent checks the date and asks the user, then
 * RecordShownCheckEvent asks for the ledger voucher, records the event and sets the shared flags
 * that follow a success. The two Tell functions map each refusal to a text and share the helpers
 * for voucher refusals and database errors.
 */
#include "treasury/cash/ReceivedCheckWindows.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/cash/engine/Deposits.h"
#include "treasury/cash/engine/ReceivedChecks.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/FormBase.h"

#include <QWidget>

namespace T = ReceivedCheckText;

namespace {

// A permanent voucher gets its own message and other refusals the general "not saved"; NotChosen
// stays silent because the user has just declined.
void tellVoucher(const KhazanehResult &k, const QString &title)
{
    switch (k.refusal) {
    case KhazanehRefusal::NotChosen:
        return;
    case KhazanehRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Error, title);
        return;
    default:
        ShowMessage(T::NotSaved, MessageType::Error, title);
    }
}

// The error number comes from classifying the driver's error together with the dialect and the
// statement, so the same class of failure gives the same number whatever the database.
void tellFailure(const DbResult &failure, const QString &title)
{
    HandleError(nullptr, DbErrorNumber(ClassifyDbError(failure.error, FiscalConnection().dialect(), failure.sql)),
                DbErrorDescription(failure.error), title, failure.sql);
}

} // namespace

void TellReceivedCheckRefusal(const ReceivedCheckResult &r, const QString &title)
{
    using R = ReceivedCheckRefusal;
    // There is no default branch, so a compiler that warns about enum switches can point here when
    // a refusal is added.
    switch (r.refusal) {
    case R::None:
        return;
    case R::NoBankName:
    case R::NoCashBox:
    case R::NoBankAccount:
        ShowMessage(T::NotInList, MessageType::Warning, title);
        return;
    case R::NoPayer:
    case R::NoAmount:
        ShowMessage(T::Incomplete, MessageType::Warning, title);
        return;
    case R::NoEvent:
    case R::StateChanged:
    case R::NotFound:
        ShowMessage(T::StateChanged, MessageType::Warning, title);
        return;
    case R::Voucher:
        tellVoucher(r.voucher, title);
        return;
    case R::DatabaseError:
        tellFailure(r.failure, title);
        return;
    }
}

void TellDepositRefusal(const DepositResult &r, const QString &title)
{
    using R = DepositRefusal;
    // Unlike a check, a deposit tells a vanished document and a changed one apart.
    switch (r.refusal) {
    case R::None:
        return;
    case R::NoBankAccount:
        ShowMessage(T::NotInList, MessageType::Warning, title);
        return;
    case R::NoDepositor:
    case R::NoAmount:
    case R::NoSlip:
        ShowMessage(T::Incomplete, MessageType::Warning, title);
        return;
    case R::NotFound:
        ShowMessage(CashTexts::DocumentGone, MessageType::Warning, title);
        return;
    case R::Changed:
        ShowMessage(CashTexts::DocumentChanged, MessageType::Warning, title);
        return;
    case R::Voucher:
        tellVoucher(r.voucher, title);
        return;
    case R::DatabaseError:
        tellFailure(r.failure, title);
        return;
    }
}

bool RecordShownCheckEvent(ReceivedCheckEvent e, const QString &title)
{
    Database &db = FiscalConnection();
    // `e` is a copy, so filling in the user and the date leaves the caller's event as it was.
    e.userId = UserId;
    e.today = Today;
    // Asked before anything is recorded, so no write waits for the user's answer.
    const AutoSanadChoice choice = AskReceivedCheckVoucher(db, e.checkId, e.date, true, ProgramAutoSanadChooser());
    const ReceivedCheckResult r = RecordReceivedCheckEvent(db, e, choice);
    if (!r) {
        TellReceivedCheckRefusal(r, title);
        return false;
    }
    ShowVouchersReopenedMsg(title, r.voucher.posting);
    // Reached only after success; a refused event leaves both flags as they were, so the pending
    // operation is not dropped.
    CheckOpCode = 0;
    KhazanehChanged = true;
    return true;
}

bool ConfirmShownCheckEvent(QWidget *window, const ReceivedCheckEvent &e)
{
    const QString title = window->windowTitle();
    // The date is checked before the question, so the user is not asked to confirm an event that
    // cannot be saved.
    if (!CheckDateInDore(e.date))
        return false;
    if (ShowMessage(T::AskSave, MessageType::Question, title) != AnswerYes)
        return false;
    if (!RecordShownCheckEvent(e, title))
        return false;
    ShowMessage(T::Saved, MessageType::Notice, title);
    // Comes last, since the window may not be used after it; a refused event returns earlier and
    // keeps the window open for correction.
    UnloadForm(window);
    return true;
}
