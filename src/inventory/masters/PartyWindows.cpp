/*
 * Supplies the focus moves, checks and answers that the party windows have in common. It keeps no
 * state: each function works on the widgets passed in, and an account picker drives its heading
 * picker through ID_H, both on signals and again just before a save.
 */
#include "inventory/masters/PartyWindows.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersTexts.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QLineEdit>

namespace PartyWindows {
void PairPickers(Z_Norek *account, Z_Sarfasl *heading)
{
    QObject::connect(account, &Z_Norek::Change, heading, [account, heading] { heading->SetID_H(account->ID_H()); });
    // The account is handed over before the focus moves, so the heading box is entered with the
    // headings of the current account.
    QObject::connect(account, &Z_Norek::KeyLost, heading, [account, heading] {
        heading->SetID_H(account->ID_H());
        heading->codeBox()->setFocus();
    });
}

bool CheckPair(Z_Norek *account, Z_Sarfasl *heading)
{
    if (!account->MSG_Is_End_Sath(true))
        return false;
    // Set once more so that the heading is tested against the account just checked.
    heading->SetID_H(account->ID_H());
    return heading->MSG_Empty_ID_SF();
}

void EnterMovesOn(QLineEdit *box, QWidget *next, bool onlyFilled)
{
    OnEnter(box, [box, next, onlyFilled] {
        if (!onlyFilled || !box->text().isEmpty())
            next->setFocus();
    });
}

bool CodeInRange(QLineEdit *box, qint64 max)
{
    // Only the upper end is tested here. The length counts on its own: 00000000001 has eleven
    // characters and is refused although its value is small.
    if (PickerData::leadingNumber(box->text()) <= max && box->text().size() <= 10)
        return true;
    QWidget *w = box->window();
    ShowMessage(MastersTexts::CodeTooLarge, MessageType::Warning, w ? w->windowTitle() : QString());
    box->setFocus();
    return false;
}

bool HasProjectOrHazine(int kind)
{
    // A row with id 0 does not count as an entry. Any kind other than 0 asks for cost centres.
    const QVariant v = PickerData::findValue(kind == 0 ? QStringLiteral("SELECT 1 FROM H_Project WHERE ID_Pr <> 0")
                                                       : QStringLiteral("SELECT 1 FROM H_Hazine WHERE ID_Hz <> 0"));
    return v.isValid();
}
void FocusProjectOrOn(QWidget *project, QWidget *centre, QWidget *next, bool fromProject)
{
    // Coming from the project picker skips the first test, otherwise the focus would go straight
    // back to it. With no cost centres it then goes to next, or stays put if that is null.
    if (!fromProject && HasProjectOrHazine(0))
        project->setFocus();
    else if (HasProjectOrHazine(1))
        centre->setFocus();
    else if (next)
        next->setFocus();
}

QList<RecordAnswerRow<PartySaveResult>> SaveAnswers(QWidget *code, QWidget *account)
{
    using namespace MastersTexts;
    return {{PartySaveResult::Saved, Answer::Done()},
            {PartySaveResult::BadCode, Answer::Warning(CoreTexts::ValueTooSmall, code)},
            {PartySaveResult::NoName, Answer::Warning(CoreTexts::ValueTooSmall, code)},
            {PartySaveResult::DuplicateCode, Answer::DuplicateCode(code)},
            {PartySaveResult::BadAccount, Answer::Warning(LastLevelOnly + QLatin1Char('\n') + HeadingNeeded, account)},
            {PartySaveResult::NotFound, Answer::NotFound()},
            {PartySaveResult::Failed, Answer::DbFailure()}};
}
} // namespace PartyWindows
