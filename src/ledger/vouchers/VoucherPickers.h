#pragma once

#include <QString>

class QWidget;

// Shows the ready-made descriptions over `owner`; the chosen text, "" when
// none was chosen.
QString PickTShath(QWidget *owner);

// Opens the link dialog of sub-heading `headingId` (starting at account
// `startCode`) over `owner`; true when it stored a link. A heading of 0
// shows nothing and answers false.
bool LinkAccountSarfasl(QWidget *owner, qint64 headingId, const QString &startCode = QString());

class QLineEdit;
// Enter in a description box: with text the focus moves to `next`; empty,
// the ready-made descriptions are offered and the one chosen is put in.
void DescriptionEnterMovesOn(QLineEdit *box, QWidget *next);
