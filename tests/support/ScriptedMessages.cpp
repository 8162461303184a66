#include "support/ScriptedMessages.h"

ScriptedMessages::ScriptedMessages(QList<int> answers, int fallback)
    : m_answers(std::move(answers))
    , m_fallback(fallback)
{
    m_previous = SetMessageHandler([this](const QString &prompt, MessageType type, const QString &title) {
        m_asked.append({prompt, type, title});
        return MessageAnswer(m_answers.isEmpty() ? m_fallback : m_answers.takeFirst());
    });
}

ScriptedMessages::~ScriptedMessages()
{
    SetMessageHandler(std::move(m_previous));
}
