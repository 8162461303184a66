#pragma once

#include <QString>
#include <functional>
#include <optional>

// Every notice and question of the program goes through ShowMessage, and
// every question answered with a line of text through AskText. The form
// framework installs the program's message box and input box as the
// handlers; tests install a scripted responder.

// What a message is, as the message box shows it (its picture, sound and
// buttons). The values are the stored and documented numbers 0 to 5.
enum class MessageType : int {
    Notice = 0,          // check mark; OK and Cancel
    Warning = 1,         // exclamation mark; OK and Cancel
    WarningQuestion = 2, // exclamation mark; OK, No and Cancel, No focused
    Question = 3,        // check mark; OK, No and Cancel, No focused
    Error = 4,           // cross; OK and Cancel
    ErrorQuestion = 5,   // cross; OK, No and Cancel, No focused
};

// Answers: 6 yes/OK, 7 no, 2 cancel (Esc, F12, closing the box).
enum MessageAnswer : int { AnswerYes = 6, AnswerNo = 7, AnswerCancel = 2 };

using MessageHandler = std::function<MessageAnswer(const QString &prompt, MessageType type, const QString &title)>;

// Installs a handler and returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);

// Shows the message through the installed handler; without one, answers
// Cancel so that nothing is done on a question nobody saw.
MessageAnswer ShowMessage(const QString &prompt, MessageType type = MessageType::Notice,
                          const QString &title = QString());

using TextQuestionHandler = std::function<std::optional<QString>(const QString &prompt, const QString &proposal,
                                                                 const QString &title)>;

// Installs the handler of AskText and returns the one it replaces.
TextQuestionHandler SetTextQuestionHandler(TextQuestionHandler handler);

// Asks for a line of text with `proposal` typed in already: the text the
// user confirmed, or nothing when the question was cancelled. Without a
// handler it answers nothing, so that nothing is done on a question nobody
// saw.
std::optional<QString> AskText(const QString &prompt, const QString &proposal = QString(),
                               const QString &title = QString());
