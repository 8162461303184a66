#pragma once

#include <QString>
#include <functional>

// Every notice and question of the program goes through ShowMessage. The
// form framework installs the program's message box as the handler; tests
// install a scripted responder.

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
