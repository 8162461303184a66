/*
 * Opens the shared list for persons and agents, runs the person dialog, and carries out deletes
 * asked for in the list. Data passes through globals: SelCode brings back the chosen code,
 * EditPersonId tells the dialog whom to edit, and PersonSaved reports the outcome.
 */
#include "inventory/masters/SelectPerson.h"

#include "core/CoreTexts.h"
#include "core/MessageService.h"
#include "inventory/masters/engine/Parties.h"
#include "inventory/masters/frm_A_T_Norek.h"
#include "ui/RecordAnswers.h"
#include "ui/SelectionContext.h"

#include <QWidget>

QString SelectPerson(QWidget *owner, bool showSelect)
{
    RunSelection(owner, SelPerson, showSelect);
    return SelCode;
}

QString SelectVizitor(QWidget *owner, bool showSelect)
{
    RunSelection(owner, SelVizitor, showSelect);
    return SelCode;
}

bool OpenPersonWindow(QWidget *owner, qint64 personId)
{
    // Must be set before the dialog is built, and goes back to 0 only after the inner block has
    // destroyed it.
    EditPersonId = personId;
    {
        frm_A_T_Norek dialog(owner);
        ShowForm(&dialog, true);
    }
    EditPersonId = 0;
    return PersonSaved;
}

bool DeleteListedParty(QWidget *owner, int selType, qint64 id, const QString &name)
{
    Database *db = PickerData::connection();
    if (!db || !db->isOpen())
        return false;
    if (ShowMessage(CoreTexts::DeleteQuestionStart + name + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return false;
    QString error;
    MasterDeleteResult r = MasterDeleteResult::Failed;
    switch (selType) {
    case SelPerson:
        r = DeletePerson(*db, id, &error);
        break;
    case SelVizitor:
        r = DeleteVizitor(*db, id, &error);
        break;
    case SelAHazine:
        r = DeleteCostType(*db, id, &error);
        break;
    default:
        // An unknown type deletes nothing and shows no answer, even though the question was
        // confirmed.
        return false;
    }
    return AnswerRecord(owner, r, DeleteAnswers<MasterDeleteResult>(), error, QStringLiteral("MDL_Delete_Recordset"));
}
