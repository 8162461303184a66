#pragma once

#include <QSqlError>
#include <QString>

// One road for the failures of upgrade, backup, restore, console and grid
// fill: the message the user sees, the technical detail and the statement
// for the log.
void ReportAdminError(const QString &sender, const QString &message, const QString &detail, const QString &sql);
// A statement the engine refused: its code and text become the last error.
void ReportDbFailure(const QString &sender, const QSqlError &error, const QString &sql);

// Code and text of the last statement refused through ReportDbFailure.
extern QString LastAdminErrorCode;
extern QString LastAdminErrorText;
