#pragma once

#include "core/MessageService.h"

#include <QList>
#include <QString>

// Answers ShowMessage from a script while it lives and records every
// message asked. With an empty script it answers `fallback`.
class ScriptedMessages
{
public:
    struct Asked
    {
        QString prompt;
        MessageType type;
        QString title;
    };

    explicit ScriptedMessages(QList<int> answers = {}, int fallback = AnswerYes);
    ~ScriptedMessages();

    void push(int answer) { m_answers << answer; }
    const QList<Asked> &asked() const { return m_asked; }
    int count() const { return int(m_asked.size()); }
    QString lastPrompt() const { return m_asked.isEmpty() ? QString() : m_asked.last().prompt; }
    void clear() { m_asked.clear(); }

private:
    QList<int> m_answers;
    int m_fallback;
    QList<Asked> m_asked;
    MessageHandler m_previous;
};
