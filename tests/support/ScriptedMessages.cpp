/*
 * Replaces the message and text-question handlers for the object's lifetime: each question is
 * recorded, then answered from the front of its list, or by the fallback (no text for text
 * questions) once that is empty.
 */
#include "support/ScriptedMessages.h"

ScriptedMessages::ScriptedMessages(QList<int> answers, int fallback)
    : m_answers(std::move(answers))
    , m_fallback(fallback)
{
    m_previous = SetMessageHandler([this](const QString &prompt, MessageType type, const QString &title) {
        m_asked.append({prompt, type, title});
        return MessageAnswer(m_answers.isEmpty() ? m_fallback : m_answers.takeFirst());
    });
    m_previousText = SetTextQuestionHandler([this](const QString &prompt, const QString &proposal,
                                                   const QString &title) -> std::optional<QString> {
        m_askedTexts.append({prompt, proposal, title});
        return m_texts.isEmpty() ? std::nullopt : m_texts.takeFirst();
    });
}

ScriptedMessages::~ScriptedMessages()
{
    // Puts back what the constructor found, so nested objects must end in reverse order.
    SetMessageHandler(std::move(m_previous));
    SetTextQuestionHandler(std::move(m_previousText));
}
