#include "core/MessageService.h"

#include <QtGlobal>

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}
} // namespace

MessageHandler SetMessageHandler(MessageHandler h)
{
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
