/*
 * Passes notices and text questions to two replaceable callbacks. Each lives in a function-local
 * static, so it is ready at first use, even while other files are still initialising. With no
 * callback set, the prompt goes to the Qt log.
 */
#include "core/MessageService.h"

#include <QtGlobal>

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}

TextQuestionHandler &textHandler()
{
    static TextQuestionHandler h;
    return h;
}
} // namespace

MessageHandler SetMessageHandler(MessageHandler h)
{
    // Handing back the old handler lets a caller restore it later.
    MessageHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

MessageAnswer ShowMessage(const QString &prompt, MessageType type, const QString &title)
{
    if (handler())
        return handler()(prompt, type, title);
    qWarning("message with no message box installed: %s", qPrintable(prompt));
    return AnswerCancel;
}

TextQuestionHandler SetTextQuestionHandler(TextQuestionHandler h)
{
    TextQuestionHandler old = std::move(textHandler());
    textHandler() = std::move(h);
    return old;
}

std::optional<QString> AskText(const QString &prompt, const QString &proposal, const QString &title)
{
    if (textHandler())
        return textHandler()(prompt, proposal, title);
    qWarning("question with no input box installed: %s", qPrintable(prompt));
    return std::nullopt;
}
