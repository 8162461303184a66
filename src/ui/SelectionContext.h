#pragma once

#include "core/Sql.h"

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class Database;
class QWidget;

// Selection types of the shared list dialog.
enum SelectionType {
    SelNone = 0,
    SelProject = 1,
    SelHazine = 2,
    SelSarfaslOfAccount = 3,
    SelPerson = 4,
    SelSarfaslAll = 5,
    SelVizitor = 6,
    SelAHazine = 7,
    SelKhSharh = 8,
};

// The fixed configuration of one selection type. Every table and column name
// the dialog and the row editor put into a statement comes from here, never
// from input or from a shared variable.
struct SelectionConfig
{
    int type = SelNone;
    const char *listTable = ""; // listed (and read by the row editor)
    const char *listIdCol = ""; // id of a listed row (the link id for type 3)
    const char *editTable = ""; // written by the row editor
    const char *idCol = "";     // key column of editTable
    const char *codeCol = "";
    const char *nameCol = "";
    const char *descCol = "";    // fourth column of the row editor's tables
    const char *baseFilter = ""; // always true for the listed rows; "?" is the parent account
    const char *caption = "";    // UTF-8
    bool usesRowEditor = false;  // New opens frmH_Sel_New
    bool editsInRowEditor = false;
};

// The configuration of a type, or nullptr for an unknown one.
const SelectionConfig *SelectionConfigFor(int type);

// The list dialog's rows (id, code, name) under the type's base filter,
// before any search condition and order; the row editor's read of one row
// (code, name, description).
QString SelectionListSql(const SelectionConfig &c);
QString RowEditorReadSql(const SelectionConfig &c);

// The list dialog's delete of one row of a selection type, installed by the
// module that keeps those rows: asks, deletes through the module's engine
// and tells a refusal; true when the row went. A type without one deletes
// nothing.
using SelectionDelete = std::function<bool(QWidget *owner, qint64 id, const QString &name)>;
void SetSelectionDelete(int selType, SelectionDelete remove);
SelectionDelete SelectionDeleteOf(int selType);
// A delete whose engine call runs one statement: asks "آيا مايل به حذف
// <name> هستيد؟" and, on yes, runs `remove` on the list's connection; a
// refusal of the database (a row still referred to) is told by the error
// window.
SelectionDelete ConfirmedSelectionDelete(std::function<DbResult(Database &db, qint64 id)> remove);

// The selection context: written by the openers, read by frmH_Sel_HPS and
// frmH_Sel_New, which answer through SelId, SelCode and SelName.
extern int SelType;
extern qint64 SelParentId; // type 3: the account whose sub-headings are listed
extern qint64 SelId;       // answer; the row editor's row (below 1: new) and -1 after its save
extern QString SelCode;
extern QString SelName;

// The generic opener: fills the context for `type`, shows a new list dialog
// modally over `owner`, puts SelType back to `restoreType` and leaves the
// answers in SelId, SelCode and SelName.
void RunSelection(QWidget *owner, int type, bool showSelect, qint64 parentId = 0, int restoreType = SelNone);

struct VouchersService;
// Puts the list-dialog openers of the ledger's code tables into the empty
// slots of `service`, each answering as its picker expects: the chosen code
// for projects and cost centres, the chosen key as text ("0" without a
// choice) for cost and service kinds, code, name and link id for headings.
void FillSelectionOpeners(VouchersService &service);

// The statements of the pickers and the selection dialogs. They run on the
// period connection; the reads go through the program's data access helpers,
// so a failed read is reported there and reads as "no row".
namespace PickerData {
Database *connection();
void setConnection(Database *db);

// The first row, null columns as invalid (Empty) values; empty when none.
QVariantList findRow(const QString &sql, const QVariantList &values = {});
// The first column of the first row; invalid when none.
QVariant findValue(const QString &sql, const QVariantList &values = {});
// Every row of a query; false when it failed (already reported).
bool selectAll(const QString &sql, const QVariantList &values, QList<QVariantList> *rows);
// Runs a statement and reads its first row (an INSERT ... RETURNING among
// them); false on failure, which is left to the caller to report.
bool queryRow(const QString &sql, const QVariantList &values, QVariantList *row, QSqlError *error);
// Runs an action statement inside the caller's transaction; false when it
// failed, which is left to the caller to report. `error` receives the failure.
bool exec(const QString &sql, const QVariantList &values, QSqlError *error);

// Reports a failed statement to the user and the log.
void reportError(const QSqlError &error, const QString &sender, const QString &sql);

// The numeric value of a code box: the number its leading digits form, 0
// when it begins with no digit.
qint64 leadingNumber(const QString &text);
// A value equal to Empty in a variant comparison: invalid, null, 0 or "".
bool isEmptyValue(const QVariant &v);
} // namespace PickerData
