#pragma once

#include "core/Database.h"

#include <QSqlError>
#include <QString>

class QObject;

// What a database failure means for the user, decided from the code the
// engine reports (SQLite extended result code, PostgreSQL SQLSTATE), never
// from the English message text.
enum class DbErrorClass {
    None,
    UniqueKey,        // a repeated key
    RowInUse,         // a delete refused because another row refers to this one
    MissingReference, // an insert or update naming a row that does not exist
    CheckViolation,   // a check constraint refused the values
    DatabaseMissing,  // the database (or its file) does not exist
    ConnectionLost,   // the server ended or lost the connection
    Other
};

// The error numbers HandleError receives for database failures.
enum : int {
    ErrIntegrity = -2147217873,  // a constraint or a missing database
    ErrCommand = -2147217900,    // any other statement failure
    ErrConnection = -2147467259, // the connection failed or was lost
    ErrMissingComponent = 429    // a part of the installation is missing
};

// `sql` tells a refused delete from a missing reference (both are foreign
// key failures) by its first word.
DbErrorClass ClassifyDbError(const QSqlError &error, Dialect dialect, const QString &sql = QString());
int DbErrorNumber(DbErrorClass cls);
// The description logged and shown: the engine's code and its text.
QString DbErrorDescription(const QSqlError &error);

// The last error that reached HandleError.
extern int LastErrNumber;
extern QString LastErrText;
// Headline and details of the error window.
extern QString ErrCaption;
extern QString ErrDetails;

// Logs every error to "Log.log"; shows a fixed Persian message for the
// errors users cause in ordinary work and the error window (after a line in
// "Error.log" and an error notice) for the rest. `window` may be null; its
// "windowTitle" property is its caption. Never throws, never fails.
void HandleError(QObject *window, int number, const QString &description, const QString &sender, const QString &sql);
// The same for a database failure: class, number and description come from
// the error.
void HandleDbError(QObject *window, const QSqlError &error, Dialect dialect, const QString &sender, const QString &sql);

void WriteLog(QObject *window, int number, const QString &description, const QString &sender, const QString &sql);
void WriteErrorLog(QObject *window, int number, const QString &description, const QString &sender, const QString &sql);
void ShowErrorDialog(int number, const QString &description, const QString &sender);

// One log line: number (sign position, digits, one space), Today, time,
// description, sender, caption and SQL text, with nothing between them.
QString LogLine(int number, const QString &description, const QString &sender, const QString &caption,
                const QString &sql);

// Checks a required field. `control` is any object with a "text" (or
// "currentText", or our controls' "Text") and an "enabled" (or "Enabled") property, inside a window whose
// "windowTitle" titles the message. Kind 0: not empty; 1: a value of at
// least 0.001; 2: a choice made (then opens its finder). Other kinds pass.
bool ValidateField(QObject *control, int kind);
