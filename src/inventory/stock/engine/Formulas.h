#pragma once

#include "core/Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// Production formulas (A_Sabad, A_SSabad): a numbered, named list of
// materials with the quantity of each that goes into one unit of a product.
// A production note multiplies them by the quantity it produces. Saves and
// deletes are one transaction each; nothing here shows or asks anything.

struct FormulaLine
{
    qint64 itemId = 0;
    double quantity = 0; // for one unit of product
};

struct Formula
{
    qint64 code = 0; // Code_Sb as typed
    QString date;
    QString name;
    QString matn;
    int userId = 0;
    QList<FormulaLine> lines;
};

// A formula line as the windows show it.
struct FormulaItemRow
{
    qint64 itemId = 0;
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
};

enum class FormulaRefusal {
    None,
    NoLines,    // a formula without materials
    BadCode,    // a number below 1
    NoName,     // an empty name
    NoItem,     // a line names no stored item
    NoQuantity, // a line quantity below 0.001
    CodeTaken,  // another formula has the number
    NotFound,   // the formula to change or delete is gone
    DatabaseError
};

struct FormulaResult
{
    bool ok = false;
    FormulaRefusal refusal = FormulaRefusal::None;
    qint64 code = 0;
    qint64 itemId = 0; // the line's item for NoItem and NoQuantity
    DbResult failure;
    explicit operator bool() const { return ok; }
};

// The next formula number: one above the largest, 1 for none. Invalid when
// the read fails.
QVariant ProposeFormulaCode(Database &db);

// Saves `formula` over the stored formula `storedCode` (0 for a new one). A
// changed number takes the lines along; the lines are rewritten in order
// over the stored rows. A number another formula has is refused.
FormulaResult SaveFormula(Database &db, const Formula &formula, qint64 storedCode);

// Deletes a formula with its lines.
FormulaResult DeleteFormula(Database &db, qint64 code);

struct LoadedFormula
{
    DbResult read;
    bool found = false;
    Formula formula;
    QList<FormulaItemRow> rows; // with the items' codes, names and units
};
LoadedFormula LoadFormula(Database &db, qint64 code);

// The lines of formula `code` with their items (lines whose item or unit is
// gone are left out), as read; `ok` false on a failed read.
DbResult FormulaRows(Database &db, qint64 code, QList<FormulaItemRow> *rows);

// The materials of `rows` for `produced` units of product: each quantity (kept
// to four decimals, as stored) times the produced quantity, kept to four
// decimals. Order and repeats stay as they are.
QList<FormulaItemRow> ExpandFormula(const QList<FormulaItemRow> &rows, double produced);

// The list of formulas (number, name, date, description) in number order.
inline constexpr const char *FormulaListSql =
    "SELECT Code_Sb, Matn, Date_Sb, Name_Sb, Code_Sb FROM A_Sabad ORDER BY Code_Sb";
