/*
 * Asks before a delete, runs the caller's delete only on yes and reports its failure; a refusal
 * and a failed delete both return false, so the result alone does not tell them apart.
 */
#include "ui/ConfirmedDelete.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"

#include <QWidget>

bool ConfirmedDelete(QWidget *window, const QString &item, Dialect dialect, const std::function<DbResult()> &remove,
                     const QString &sender)
{
    if (ShowMessage(CoreTexts::DeleteQuestionStart + item + CoreTexts::DeleteQuestionEnd, MessageType::Question,
                    CoreTexts::DeleteTitle) != AnswerYes)
        return false;
    const DbResult deleted = remove();
    if (!deleted)
        HandleDbError(window, deleted.error, dialect, sender, deleted.sql);
    return deleted.ok;
}
