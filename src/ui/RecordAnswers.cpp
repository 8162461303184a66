/*
 * Builds the answers that record windows list beside their engine results, and tells the one
 * chosen. Done is silent and gives true; a message or a failure gives false. The caller's error
 * text and sender are used only when the kind is Failure.
 */
#include "ui/RecordAnswers.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"

#include <QWidget>

namespace Answer {
RecordAnswer Done()
{
    return {RecordAnswer::Done, QString(), MessageType::Notice, nullptr};
}

RecordAnswer DbFailure()
{
    // Empty braces leave the member defaults, whose kind is Failure, so an answer with nothing
    // filled in opens the error window too.
    return {};
}

RecordAnswer Warning(const QString &text, QWidget *focus)
{
    return {RecordAnswer::Message, text, MessageType::Warning, focus};
}

RecordAnswer Error(const QString &text, QWidget *focus)
{
    return {RecordAnswer::Message, text, MessageType::Error, focus};
}

RecordAnswer NotFound()
{
    return Warning(CoreTexts::CodeNotFound);
}

RecordAnswer DuplicateCode(QWidget *focus)
{
    return Warning(CoreTexts::DuplicateCode, focus);
}

RecordAnswer FillAll(QWidget *focus)
{
    return Warning(CoreTexts::FillAllFields, focus);
}

RecordAnswer InUse()
{
    return Warning(CoreTexts::RowInUse);
}
} // namespace Answer

bool ShowRecordAnswer(QWidget *window, const RecordAnswer &answer, const QString &error, const QString &sender)
{
    switch (answer.kind) {
    case RecordAnswer::Done:
        return true;
    case RecordAnswer::Message:
        ShowMessage(answer.text, answer.type, window ? window->windowTitle() : QString());
        if (answer.focus)
            answer.focus->setFocus();
        return false;
    case RecordAnswer::Failure:
        break;
    }
    HandleError(window, ErrCommand, error, sender, QString());
    return false;
}
