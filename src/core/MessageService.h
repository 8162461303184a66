#pragma once

#include <QString>
#include <functional>

// Every notice and question of the program goes through ShowMessage. The
// form framework installs the program's message box as the handler; tests
// install a scripted responder. Answers: 6 yes/OK, 7 no, 2 cancel.
// Types 0 to 5 as the message box defines them.
enum MessageAnswer { AnswerYes = 6, AnswerNo = 7, AnswerCancel = 2 };

using MessageHandler = std::function<int(const QString &prompt, int type, const QString &title)>;

// Installs a handler and returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);

// Shows the message through the installed handler; without one, answers
// Cancel so that nothing is done on a question nobody saw.
int ShowMessage(const QString &prompt, int type = 0, const QString &title = QString());
