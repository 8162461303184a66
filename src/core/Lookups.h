#pragma once

#include "core/DataAccess.h"

#include <QList>
#include <QString>
#include <QVariant>

class QObject;

// One entry of a drop-down list: the row's id and the text shown.
struct ListRow
{
    QVariant id;
    QString text;
};

// The rows of list kind `kind` (1 to 6, 8 to 10, 12 to 15), each with its
// id, in the list's order. `filter` narrows the kinds that take a condition
// (all but 1 and 6). False after a reported failure, or for a kind without
// a list. The widget side is MDL_Fill_Combox (ComboFill.h in ui).
bool MDL_Combox_Rows(Database &conn, int kind, const SqlFilter &filter, QList<ListRow> &rows);

// The id of the row whose name (or number, for kinds 7 and 11) is `value`;
// empty when none or for a kind without a look-up.
QVariant FindIdByName(Database &conn, int kind, const QVariant &value);

// Every statement of the lists and look-ups above, without a caller's
// condition: the catalogue of statements on later modules' tables lists them.
QStringList LookupStatements();

// Splits `text` at `delimiter` (a letter matches in either case) into
// `parts` and returns the condition `column = ?` for each part, joined by
// `joiner` (" OR ", " AND "), with the parts as bound values: as texts, or
// in numeric mode as numbers (the leading number of each part, 0 when
// none). `column` and `joiner` come from the program; anything else gives
// an empty condition. An empty text gives an empty condition and leaves
// `parts` as it was.
SqlFilter SplitToWhere(QVariantList &parts, const QString &text, const QString &column, const QString &delimiter,
                       const QString &joiner, bool numeric);

// Opens a report grid window for the report kind through the report
// service; returns when it closes.
void OpenGeneralReport(QObject *owner, int kind, const QString &title, const QString &dateText, int code);
