/*
 * Decides what happens around the first login and on an unfamiliar workstation. RunFirstLogin
 * leads a master login on an empty user table through creating an administrator and then to
 * OfferMasterLoginSwitchOff; CheckThisWorkstation turns the outcome of Check_Client into a message
 * and a yes or no.
 */
#include "shell/FirstLogin.h"

#include "core/InstallSettings.h"
#include "core/MessageService.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "shell/UserRules.h"
#include "shell/UsersTexts.h"
#include "shell/frmTUser.h"
#include "ui/FormBase.h"

bool RunFirstLogin(Database &main)
{
    if (!MasterLogin || !HasNoUsers(main))
        return false;
    const QString title = QString::fromUtf16(UsersText::UsersCaption);
    ShowMessage(QString::fromUtf16(UsersText::FirstAdministrator), MessageType::Notice, title);
    auto *editor = new frmTUser(main);
    // The editor deletes itself on closing, so the pointer must not be used after ShowForm.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->prepareFirstAdministrator();
    ShowForm(editor, true);
    // The table is asked again because the editor may have been closed without saving a user.
    if (HasNoUsers(main))
        return false;
    OfferMasterLoginSwitchOff();
    return true;
}

bool OfferMasterLoginSwitchOff()
{
    // Switching the built-in login off is the safe answer, so it is the
    // one Enter gives (OK focused; Cancel keeps the login).
    if (ShowMessage(QString::fromUtf16(UsersText::SwitchMasterOff), MessageType::Notice,
                    QString::fromUtf16(UsersText::UsersCaption)) != AnswerYes) {
        // Kept on by choice: stored, as the book now has a user.
        SetMasterLoginEnabled(true);
        return false;
    }
    return SetMasterLoginEnabled(false);
}

bool CheckThisWorkstation(Database &main)
{
    const ClientCheck check = Check_Client(main, WorkstationNameKey(LocalHost));
    const QString title = QString::fromUtf16(UsersText::SecurityTitle);
    switch (check.outcome) {
    case ClientCheck::Moot:
    case ClientCheck::Allowed:
        return true;
    case ClientCheck::Unregistered:
        ShowMessage(QString::fromUtf16(UsersText::Unregistered), MessageType::Error, title);
        // The message appears in either case, but a master login may go on; outside the hours even
        // that is refused.
        return MasterLogin;
    case ClientCheck::OutsideHours:
        ShowMessage(QString::fromUtf16(UsersText::OutsideHours), MessageType::Error, title);
        return false;
    }
    return false;
}
