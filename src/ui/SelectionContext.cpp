/*
 * Runs the shared list dialog for eight kinds of rows and gives the pickers their database
 * statements. RunSelection writes the kind into the shared Sel variables, shows the dialog and
 * leaves the choice there, so a caller must copy it before the next run overwrites it. The
 * dialog's SQL is put together from the kind's entry in Configs, and its delete comes from a table
 * that modules fill at run time. The PickerData functions work on one connection: the one set by
 * setConnection, or else the fiscal one.
 */
#include "ui/SelectionContext.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PersianText.h"
#include "core/UserRights.h"
#include "ui/ConfirmedDelete.h"
#include "ui/FormBase.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/Z_Texts.h"
#include "ui/frmH_Sel_HPS.h"

#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

int NorekCodeLength = 0;
int KalaCodeLen = 0;

int ItemCodeBoxLength()
{
    // Warehouse 2 + item 3 + nine levels of at most nine characters each.
    constexpr int Longest = 5 + 9 * 9;
    // Without a positive KalaCodeLen the box takes 5 + 81 = 86 characters, so the longest possible
    // code still fits; with KalaCodeLen 13 it stops at 13.
    return KalaCodeLen > 0 ? KalaCodeLen : Longest;
}

void SetItemCodeBox(QLineEdit *box)
{
    if (!box)
        return;
    box->setMaxLength(ItemCodeBoxLength());
    SetKeyFilter(box, KeyFilter::Digits);
}

// Each of these five accessors creates its service on the first call and hands out that same
// object afterwards, so a slot filled through one reference is seen by all callers.
AccountsService &Accounts()
{
    static AccountsService s;
    return s;
}

VouchersService &Vouchers()
{
    static VouchersService s;
    return s;
}

InventoryService &Inventory()
{
    static InventoryService s;
    return s;
}

InvoicesService &Invoices()
{
    static InvoicesService s;
    return s;
}

RightsService &Rights()
{
    static RightsService s;
    return s;
}

int SelType = SelNone;
qint64 SelParentId = 0;
qint64 SelId = 0;
QString SelCode;
QString SelName;

namespace {
// The values follow the field order of SelectionConfig. In the one-account heading entry the
// listed id is ID_SFH of the link table, while the row editor works on H_Sarfasl by ID_SF, so the
// two ids must not be exchanged.
const SelectionConfig Configs[] = {
    {SelProject, "H_Project", "ID_Pr", "H_Project", "ID_Pr", "Code_Pr", "Name_Pr", "Sharh_Pr", "ID_Pr <> 0", "پروژه",
     true, true},
    {SelHazine, "H_Hazine", "ID_Hz", "H_Hazine", "ID_Hz", "Code_Hz", "Name_Hz", "Sharh_Hz", "ID_Hz <> 0", "مركز هزينه",
     true, true},
    {SelSarfaslOfAccount, "H_Sarfasl_Norek", "ID_SFH", "H_Sarfasl", "ID_SF", "Code_SF", "Name_SF", "Sharh_SF",
     "ID_H = ?", "سرفصل", true, false},
    {SelPerson, "H_TNorek", "ID_HT", "H_TNorek", "ID_HT", "Code_HT", "Name_HT", "", "ID_HT <> 0", "حساب اشخاص", false,
     false},
    {SelSarfaslAll, "H_Sarfasl", "ID_SF", "H_Sarfasl", "ID_SF", "Code_SF", "Name_SF", "Sharh_SF", "ID_SF > 0", "سرفصل",
     true, false},
    {SelVizitor, "A_Vizitor", "ID_HV", "A_Vizitor", "ID_HV", "Code_HV", "Name_HV", "", "ID_HV <> 0", "بازارياب", false,
     false},
    {SelAHazine, "A_Hazine", "Code_HF", "A_Hazine", "Code_HF", "Code_HF", "Name_HF", "", "Code_HF <> 0", "هزينه", false,
     false},
    {SelKhSharh, "KH_SHarh", "Code_KHS", "KH_SHarh", "Code_KHS", "Code_KHS", "Name_KHS", "", "Code_KHS <> 0", "خدمات",
     false, false},
};

// Not owned: nothing here deletes it, so whoever sets it must keep it alive until it is replaced
// or set back to null.
Database *g_connection = nullptr;

Database *openConnection()
{
    Database *db = PickerData::connection();
    return db && db->isOpen() ? db : nullptr;
}

QVariantList currentRow(const Recordset &rs)
{
    QVariantList row;
    const int n = rs.columnCount();
    for (int i = 0; i < n; ++i)
        row << NullToEmpty(rs.value(i));
    return row;
}

} // namespace

namespace {
// The action that keeps the rows of each selection type. Cost and service
// kinds have no item of their own: their posting accounts belong to the
// invoice and the services settings.
const char *keepingAction(int selType)
{
    switch (selType) {
    case SelProject:
        return "MD_Project";
    case SelHazine:
        return "MD_Hazine";
    case SelSarfaslOfAccount:
    case SelSarfaslAll:
        return "frmH_Sarfasl";
    case SelPerson:
        return "frm_A_T_Norek";
    case SelVizitor:
        return "frm_A_Vizitor";
    case SelAHazine:
        return "frm_A_Setting";
    case SelKhSharh:
        return "frm_KH_Setting";
    default:
        return nullptr;
    }
}
} // namespace

// Refuses unless the kind has a keeping action, that action is found and the user may do it, so an
// unknown kind is refused for any action. A delete also needs the general right to delete and
// edit.
bool SelectionAllowedByRights(int selType, SelAction action)
{
    const char *keeper = keepingAction(selType);
    if (!keeper || !FindActionRight(QLatin1String(keeper)) || !MayDo(QLatin1String(keeper)))
        return false;
    return action != SelAction::Delete || UserMayDeleteAndEdit();
}

const SelectionConfig *SelectionConfigFor(int type)
{
    for (const SelectionConfig &c : Configs) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

// The column order id, code, name is what the dialog relies on. SelPerson gives "SELECT ID_HT,
// Code_HT, Name_HT FROM H_TNorek WHERE ID_HT <> 0"; for SelSarfaslOfAccount the filter holds a
// "?", so the account id must be bound.
QString SelectionListSql(const SelectionConfig &c)
{
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5")
        .arg(QLatin1String(c.listIdCol), QLatin1String(c.codeCol), QLatin1String(c.nameCol), QLatin1String(c.listTable),
             QLatin1String(c.baseFilter));
}

// Needs an entry with a descCol. The kinds without one have usesRowEditor false; for them the
// column list would end in a comma and the statement would not parse.
QString RowEditorReadSql(const SelectionConfig &c)
{
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
        .arg(QLatin1String(c.codeCol), QLatin1String(c.nameCol), QLatin1String(c.descCol), QLatin1String(c.editTable),
             QLatin1String(c.idCol));
}

namespace {
QHash<int, SelectionDelete> &selectionDeletes()
{
    static QHash<int, SelectionDelete> deletes;
    return deletes;
}
} // namespace

void SetSelectionDelete(int selType, SelectionDelete remove)
{
    selectionDeletes().insert(selType, std::move(remove));
}

SelectionDelete SelectionDeleteOf(int selType)
{
    // A kind with nothing installed gives an empty std::function, which must be tested before it
    // is called, as calling it throws.
    return selectionDeletes().value(selType);
}

SelectionDelete ConfirmedSelectionDelete(std::function<DbResult(Database &db, qint64 id)> remove)
{
    return [remove = std::move(remove)](QWidget *, qint64 id, const QString &name) {
        // Looked up at each delete, not when the function is made, so a later setConnection
        // counts. With no open connection the answer is false and no question is asked.
        Database *db = openConnection();
        // The failure is told untitled, as the list's other statements'.
        return db && ConfirmedDelete(
                         nullptr, name, db->dialect(),
                         [&] {
                             BusyCursor busy;
                             return remove(*db, id);
                         },
                         QStringLiteral("MDL_Delete_Recordset"));
    };
}

void RunSelection(QWidget *owner, int type, bool showSelect, qint64 parentId, int restoreType)
{
    SelType = type;
    SelId = 0;
    SelCode.clear();
    // Only the heading kinds start with an empty SelName. For the others it may still hold an
    // earlier name, so tell a missing choice by SelId 0 or an empty SelCode.
    if (type == SelSarfaslOfAccount || type == SelSarfaslAll)
        SelName.clear();
    // Other kinds leave SelParentId alone, so the all-headings list opened from the account's row
    // editor does not lose the account.
    if (type == SelSarfaslOfAccount)
        SelParentId = parentId;
    {
        // The inner block destroys the dialog before SelType is put back, so its closing code
        // still sees the kind it was opened for.
        frmH_Sel_HPS dialog(owner);
        dialog.setSelectVisible(showSelect);
        ShowForm(&dialog, true);
    }
    SelType = restoreType;
}

// A slot that already has an opener keeps it, so calling this twice changes nothing and a module
// may install its own opener first.
void FillSelectionOpeners(VouchersService &service)
{
    auto codeAnswer = [](int type) {
        return [type](QWidget *owner, bool showSelect) {
            // The lambda reads the shared answer right after the dialog closes and returns a copy,
            // which later selections cannot change.
            RunSelection(owner, type, showSelect);
            return SelCode;
        };
    };
    // Cost and service kinds are keyed by the code: the answer is the key.
    auto keyAnswer = [](int type) {
        return [type](QWidget *owner, bool showSelect) {
            RunSelection(owner, type, showSelect);
            return QString::number(SelId);
        };
    };
    if (!service.PickProject)
        service.PickProject = codeAnswer(SelProject);
    if (!service.PickHazine)
        service.PickHazine = codeAnswer(SelHazine);
    if (!service.PickAHazine)
        service.PickAHazine = keyAnswer(SelAHazine);
    if (!service.PickKhSharh)
        service.PickKhSharh = keyAnswer(SelKhSharh);
    // The heading lists stay in the one-account context afterwards: the
    // all-headings list is also opened from inside that context's row editor.
    if (!service.PickSarfaslForAccount) {
        service.PickSarfaslForAccount = [](QWidget *owner, qint64 accountId) {
            RunSelection(owner, SelSarfaslOfAccount, true, accountId, SelSarfaslOfAccount);
            return SarfaslPick{SelCode, SelName, SelId};
        };
    }
    if (!service.PickSarfasl) {
        service.PickSarfasl = [](QWidget *owner) {
            // The parent id 0 is ignored for this kind; SelParentId still names the account when
            // SelType goes back to the one-account list.
            RunSelection(owner, SelSarfaslAll, true, 0, SelSarfaslOfAccount);
            return SarfaslPick{SelCode, SelName, SelId};
        };
    }
}

namespace PickerData {
Database *connection()
{
    return g_connection ? g_connection : &FiscalConnection();
}

void setConnection(Database *db)
{
    g_connection = db;
}

// An empty list stands for no row, a failed read and a closed connection alike; use selectAll
// where a failure must be told from an empty result.
QVariantList findRow(const QString &sql, const QVariantList &values)
{
    Database *db = openConnection();
    Recordset rs;
    if (!db || !MDL_Open_Recordset(rs, *db, sql, values) || rs.isEof())
        return {};
    return currentRow(rs);
}

QVariant findValue(const QString &sql, const QVariantList &values)
{
    const QVariantList row = findRow(sql, values);
    return row.isEmpty() ? QVariant() : row.first();
}

bool selectAll(const QString &sql, const QVariantList &values, QList<QVariantList> *rows)
{
    // Emptied before anything can fail, so after a false the caller never sees rows of an earlier
    // query.
    rows->clear();
    Database *db = openConnection();
    Recordset rs;
    if (!db || !MDL_Open_Recordset(rs, *db, sql, values))
        return false;
    for (; !rs.isEof(); rs.moveNext())
        rows->append(currentRow(rs));
    return true;
}

// True with an empty row means that the statement ran but returned nothing, for example an UPDATE;
// false means that it did not succeed.
bool queryRow(const QString &sql, const QVariantList &values, QVariantList *row, QSqlError *error)
{
    row->clear();
    Database *db = openConnection();
    // No statement ran, so `error` keeps what the caller put in it: go by the return value, not by
    // `error`.
    if (!db)
        return false;
    QSqlQuery q;
    if (!RunStatement(*db, sql, values, q)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    if (q.next()) {
        const int n = q.record().count();
        for (int i = 0; i < n; ++i)
            row->append(NullToEmpty(q.value(i)));
    }
    return true;
}

bool exec(const QString &sql, const QVariantList &values, QSqlError *error)
{
    Database *db = openConnection();
    if (!db)
        return false;
    QSqlQuery q;
    if (RunStatement(*db, sql, values, q))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

void reportError(const QSqlError &error, const QString &sender, const QString &sql)
{
    HandleDbError(nullptr, error, connection() ? connection()->dialect() : Dialect::SQLite, sender, sql);
}

qint64 leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : NormalizedInput(text)) {
        const int d = DigitOf(c);
        // "12a7" gives 12. Another digit is taken only while the value has at most 14 digits, so a
        // 16-digit text yields its first 15 and the multiplication stays far below the qint64
        // limit.
        if (d < 0 || value > 99999999999999LL)
            break;
        value = value * 10 + d;
    }
    return value;
}

bool isEmptyValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // Text is settled here, before the numeric test, so the string "0" is not empty while the
    // number 0 is.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    bool ok = false;
    // A value that cannot be read as a number leaves ok false and so counts as filled.
    const double d = v.toDouble(&ok);
    return ok && d == 0;
}
} // namespace PickerData
