#pragma once

#include "core/Database.h"
#include "core/Sql.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// Numbers that must never repeat (vouchers, treasury vouchers, documents,
// codes) are taken, not computed ahead: inside the save's transaction the
// next number is proposed (the largest one + 1) and the row is inserted with
// it under the table's unique key; when another workstation took that number
// first the insert changes nothing and the next one is tried.
//
// The insert is `INSERT ... ON CONFLICT DO NOTHING` and its row count tells
// whether the number was free. A refused INSERT would end the whole
// transaction on PostgreSQL, so a conflict is never a failed statement.
//
//     Transaction tr(db);
//     NumberRule rule{QStringLiteral("SSanad"), QStringLiteral("No_SA"),
//                     QStringLiteral("ID_Dore = ?"), {doreId}};
//     const TakenNumber no = TakeNextNumber(db, rule, [&](const QVariant &n) {
//         return InsertUnlessTaken(db, QStringLiteral("INSERT INTO SSanad (No_SA, ID_Dore, ...) "
//                                                     "VALUES (?, ?, ...) ON CONFLICT DO NOTHING"),
//                                  {n, doreId, ...});
//     });
//     if (!no || !...the rest of the save... || !tr.commit())
//         ...report, nothing was stored
//
// On SQLite the save's transaction holds the write lock from its start, so a
// second workstation waits and then sees the number taken; on PostgreSQL two
// saves may propose the same number and the unique key decides.

// Where a number lives. `table` and `column` are plain names from the
// program's own code; `scopeWhere` (optional) is a condition written there
// too, with `?` for its values, e.g. "ID_Dore = ? AND Type_SA = ?".
struct NumberRule
{
    QString table;
    QString column;
    QString scopeWhere;
    QVariantList scopeValues;
    // The number when the scope has none yet, and the least one proposed.
    // A text ("0001") makes the codes digit texts of its width.
    QVariant first = 1;
    // How many numbers are tried before giving up. Under load (several
    // workstations saving back to back) a save may lose the race for a few
    // numbers in a row; each loss means another save went in, so retrying
    // is progress, and only a runaway loop is cut off.
    int attempts = 1000;
};

// What one attempt to insert the row with a number came to.
enum class NumberInsert {
    Inserted, // the row is in with that number
    Taken,    // the number was taken meanwhile: nothing changed, try the next
    Failed    // the insert failed: stop (inside a transaction it is lost)
};

struct TakenNumber
{
    bool ok = false;
    QVariant number; // the number the row was inserted with
    int attempts = 0;
    QString error; // why no number was taken

    explicit operator bool() const { return ok; }
};

// The code after `maxCode`: a number gives the next number; a digit text
// the next number as text keeping its width ("0099" gives "0100"); empty or
// null gives 1; anything else an invalid QVariant.
QVariant NewCode(const QVariant &maxCode);

// The number a new row would get now (largest + 1, at least rule.first):
// for a window to show before the save. The save still takes it with
// TakeNextNumber. Invalid when the read fails (`result` tells why).
QVariant ProposeNextNumber(Database &db, const NumberRule &rule, DbResult *result = nullptr);

// Proposes a number and calls `insertRow` with it until the row is
// inserted, trying the following number after each Taken, at most
// rule.attempts times. Each new proposal is above the last one tried, so a
// retry never offers a number already refused.
TakenNumber TakeNextNumber(Database &db, const NumberRule &rule,
                           const std::function<NumberInsert(const QVariant &candidate)> &insertRow);

// The failure to report when no number was taken: the insert's own failure
// when it had one, otherwise why no number was taken, so the message always
// carries a reason.
DbResult NumberFailure(const TakenNumber &taken, const DbResult &insert, const QString &insertSql);

// Runs an `INSERT ... ON CONFLICT DO NOTHING` (the text must say so) and
// tells Inserted (a row went in), Taken (no row: a unique key held it off)
// or Failed.
NumberInsert InsertUnlessTaken(Database &db, const QString &insertSql, const QVariantList &values,
                               DbResult *result = nullptr);
