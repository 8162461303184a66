#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>

class Database;
class QLineEdit;
class QWidget;

// What the pickers and the list dialog need of the modules above the form
// framework. Each struct stands for one neighbour; the neighbour fills it at
// start-up (src/app), tests install fakes. An empty function means the
// service is not there: the caller then does nothing.

// The answer of a row editor's save (projects, cost centres, sub-headings).
struct CodeRowAnswer
{
    enum Outcome { Saved, DuplicateCode, Failed };
    Outcome outcome = Failed;
    qint64 id = 0;   // the saved row
    QSqlError error; // with Failed: what the statement said
    QString sql;     // and which statement it was
};

// Chart of accounts and fiscal periods.
struct AccountsService
{
    // The row editor's save of a row of selection type `selType` (projects,
    // cost centres, sub-headings) in one transaction: `rowId` below 1
    // inserts; `accountId` not 0 links a new sub-heading to that account.
    std::function<CodeRowAnswer(Database &db, int selType, qint64 rowId, const QString &code, const QString &name,
                                const QString &description, qint64 accountId)>
        SaveCodeRow;
    // Links the existing sub-heading `headingId` to the account `accountId`.
    std::function<CodeRowAnswer(Database &db, qint64 headingId, qint64 accountId)> LinkSarfasl;
    // Opens the chart-of-accounts browser at `code`; on a choice writes the
    // account's code and id and answers true. False while it is already open.
    std::function<bool(QWidget *owner, QString &code, QVariant &id, bool leafOnly)> SelectNorek;
    // Whether `code` names an account without sub-accounts. A code that
    // names no account is told apart, so that callers refuse it with a
    // message instead of letting it pass.
    enum class Leaf { Leaf, Group, NotFound };
    std::function<Leaf(const QString &code)> IsLeafNorek;
};

// The answer of the two sub-heading lists.
struct SarfaslPick
{
    QString code;  // "" without a choice, "0" for a choice on an empty list
    QString name;  // SarfaslPickName
    qint64 id = 0; // the link id (or the heading id for the whole list)
};

// Vouchers: the openers of the shared list dialog for the ledger's code tables.
// Each fills the selection context and shows frmH_Sel_HPS (RunSelection does
// both), and answers as its picker expects.
struct VouchersService
{
    std::function<QString(QWidget *owner, bool showSelect)> PickProject; // SelCode
    std::function<QString(QWidget *owner, bool showSelect)> PickHazine;  // SelCode
    std::function<QString(QWidget *owner, bool showSelect)> PickAHazine; // SelId as text
    std::function<QString(QWidget *owner, bool showSelect)> PickKhSharh; // SelId as text
    std::function<SarfaslPick(QWidget *owner, qint64 accountId)> PickSarfaslForAccount;
    std::function<SarfaslPick(QWidget *owner)> PickSarfasl;
};

// Inventory master data: party lists, the item search list and the
// maintenance windows that the list dialog opens for New and Edit.
struct InventoryService
{
    std::function<QString(QWidget *owner, bool showSelect)> SelectPerson;  // code or ""
    std::function<QString(QWidget *owner, bool showSelect)> SelectVizitor; // code or ""
    // -1 with code and id set when an item was picked, 0 otherwise.
    std::function<int(QWidget *owner, QString &code, QVariant &id, int mode)> SelectKala;
    // The person window for `personId` (below 1: a new person); true when it saved.
    std::function<bool(QWidget *owner, qint64 personId)> OpenPersonWindow;
    std::function<void(QWidget *owner)> OpenVizitorWindow;
    std::function<void(QWidget *owner)> OpenAHazineWindow;
    // The person or agent of a code: its ledger account (0 for none, for an
    // unknown code and for the code 0); the key and the bound links go into
    // `ids` (key, ID_SFH; for agents also ID_H2, ID_SFH2) only when found.
    std::function<qint64(qint64 code, QVariantList &ids)> FindPersonByCode;
    std::function<qint64(qint64 code, QVariantList &ids)> FindVizitorByCode;
};

// Invoices and services.
struct InvoicesService
{
    std::function<void(QWidget *owner)> OpenKhSharhWindow;
};

// What a user may do with the rows of one selection type; the form
// framework's install puts SelectionAllowedByRights here, tests fakes.
enum class SelAction { New, Edit, Delete };
struct RightsService
{
    std::function<bool(int selType, SelAction action)> SelectionAllowed;
};

// Whether the logged-in user may add, change or delete rows of a selection
// type of the list dialog: he needs the right of the action that keeps that
// table, and for a delete the delete-and-edit right as well.
bool SelectionAllowedByRights(int selType, SelAction action);

AccountsService &Accounts();
VouchersService &Vouchers();
InventoryService &Inventory();
InvoicesService &Invoices();
RightsService &Rights();

// Lengths of a complete last-level account code and of a complete item code,
// set when the working period's level tables are loaded.
extern int NorekCodeLength;
extern int KalaCodeLen;

// How many characters a box that holds an item code takes: the period's
// full item code, or the longest code any levels make while none are loaded.
int ItemCodeBoxLength();
// Makes `box` take item codes: the period's length, digits only.
void SetItemCodeBox(QLineEdit *box);
