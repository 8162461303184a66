#pragma once

#include "core/MessageService.h"

#include <QList>
#include <QString>
#include <optional>

// Answers ShowMessage from a script while it lives and records every
// message asked. With an empty script it answers `fallback`.
// Questions of text (AskText) are answered from a script of their own and
// recorded apart; with that script empty they are cancelled, so that no
// test answers one it did not mean to.
class ScriptedMessages
{
public:
    struct Asked
    {
        QString prompt;
        MessageType type;
        QString title;
    };

    struct AskedText
    {
        QString prompt;
        QString proposal;
        QString title;
    };

    explicit ScriptedMessages(QList<int> answers = {}, int fallback = AnswerYes);
    ~ScriptedMessages();

    void push(int answer) { m_answers << answer; }
    const QList<Asked> &asked() const { return m_asked; }
    int count() const { return int(m_asked.size()); }
    QString lastPrompt() const { return m_asked.isEmpty() ? QString() : m_asked.last().prompt; }
    void clear() { m_asked.clear(); }

    // The next text question's answer; std::nullopt cancels it.
    void pushText(std::optional<QString> text) { m_texts << std::move(text); }
    const QList<AskedText> &askedTexts() const { return m_askedTexts; }

private:
    QList<int> m_answers;
    int m_fallback;
    QList<Asked> m_asked;
    MessageHandler m_previous;
    QList<std::optional<QString>> m_texts;
    QList<AskedText> m_askedTexts;
    TextQuestionHandler m_previousText;
};
