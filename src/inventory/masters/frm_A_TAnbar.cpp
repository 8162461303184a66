/*
 * Edits a warehouse with its code, name, project and a fixed number of account and heading pairs.
 * The base class drives the record: L_Data fills the fields from a row, validate checks them,
 * S_Data passes them to SaveWarehouse, and removeRow deletes. m_accounts and m_headings run in
 * parallel, so index i means the same pair in both lists, in the captions and in the column names.
 * Some rules are checked in validate for a quick answer, and the results of the engine are turned
 * into messages in S_Data.
 */
#include "inventory/masters/frm_A_TAnbar.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace MastersTexts;

frm_A_TAnbar::frm_A_TAnbar(QWidget *parent)
    : frm_A_TAnbar(*PickerData::connection(), parent)
{
}

frm_A_TAnbar::frm_A_TAnbar(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frm_A_TAnbar"));
    setWindowTitle(WarehouseCaption);
    m_code = new QLineEdit(this);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // The limit of two goes with validate, which accepts a code of exactly two characters.
    m_code->setMaxLength(2);
    SetKeyFilter(m_code, KeyFilter::Digits);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_name->setMaxLength(50);
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    setList(QStringLiteral("SELECT ID_AN, Code_AN, Name_AN FROM A_TAnbar ORDER BY ID_AN"),
            {{ColCode, 0}, {ColWarehouseCode, 1000}, {ColWarehouseName, 5000}});
    setFirstInput(m_code);
    fields()->addWidget(m_code, 0, 0);
    fields()->addWidget(new QLabel(WarehouseCodeLabel, this), 0, 1);
    fields()->addWidget(m_name, 1, 0);
    fields()->addWidget(new QLabel(WarehouseNameLabel, this), 1, 1);
    fields()->addWidget(m_project, 2, 0, 1, 2);
    // Frames: purchases (0, 1), sales (2 to 4), the rest (5 to 7).
    int row = 3;
    // A frame heading uses up a grid row of its own before its first pair. Pair 0 has its heading
    // in row 3 and stands in row 4, pair 1 in row 5, then the sales heading takes row 6 and pair 2
    // row 7.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        if (i == 0 || i == 2 || i == 5)
            fields()->addWidget(new QLabel(i == 0   ? PurchaseFrame
                                           : i == 2 ? SalesFrame
                                                    : OtherFrame,
                                           this),
                                row++, 0, 1, 3);
        auto *account = new Z_Norek(this);
        account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), i));
        auto *heading = new Z_Sarfasl(this);
        heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), i));
        PartyWindows::PairPickers(account, heading);
        // Both lists are filled in the same pass, which keeps the index of an account equal to
        // that of its heading.
        m_accounts << account;
        m_headings << heading;
        fields()->addWidget(account, row, 0);
        fields()->addWidget(heading, row, 1);
        fields()->addWidget(new QLabel(AccountCaptions[i], this), row++, 2);
    }
    // Enter and the pickers' KeyLost lead through code, name, project and
    // each pair in turn to Save.
    PartyWindows::EnterMovesOn(m_code, m_name, true);
    // While the name is empty, Enter does nothing here and the focus stays in the box.
    OnEnter(m_name, [this] {
        if (!m_name->text().isEmpty())
            afterName();
    });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_accounts[0]->codeBox()->setFocus(); });
    // The heading of pair i leads to the account of pair i + 1, and the last one leads to Save.
    // The Save button is looked up when the signal arrives, not while connecting, as finishBuild
    // has not run yet at this point.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        connect(m_headings[i], &Z_Sarfasl::KeyLost, this, [this, i] {
            if (i + 1 < WarehouseAccountCount)
                m_accounts[i + 1]->codeBox()->setFocus();
            else if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
                b->setFocus();
        });
    }
    // This comes last, after the list, the first input and the fields have been set.
    finishBuild();
}

// The project picker is passed over while no project exists.
void frm_A_TAnbar::afterName()
{
    if (PartyWindows::HasProjectOrHazine(0))
        m_project->codeBox()->setFocus();
    else
        m_accounts[0]->codeBox()->setFocus();
}

void frm_A_TAnbar::L_Data(qint64 id)
{
    QStringList columns{QStringLiteral("Code_AN"), QStringLiteral("Name_AN"), QStringLiteral("ID_Pr")};
    // Each pair adds its account column and then its heading column, after the three fixed ones.
    // The reading below depends on this order.
    for (int i = 0; i < WarehouseAccountCount; ++i)
        columns << QLatin1String(WarehouseAccountColumn(i)) << QLatin1String(WarehouseSarfaslColumn(i));
    Recordset rs;
    // If the query fails or the row is gone, the fields are left as they are.
    if (!MDL_Open_Recordset(
            rs, db(), QStringLiteral("SELECT %1 FROM A_TAnbar WHERE ID_AN = ?").arg(columns.join(QStringLiteral(", "))),
            {id}) ||
        rs.isEof())
        return;
    m_code->setText(rs.value(0).toString());
    m_name->setText(rs.value(1).toString());
    m_project->SetID_Pr(rs.value(2));
    // Account i is field 3 + 2i and its heading is field 4 + 2i, so pair 2 is read from fields 7
    // and 8. The heading picker is given the account first and its own heading after that.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        m_accounts[i]->SetID_H(rs.value(3 + 2 * i));
        m_headings[i]->SetID_H(rs.value(3 + 2 * i));
        m_headings[i]->SetID_SFH(rs.value(4 + 2 * i));
    }
}

bool frm_A_TAnbar::validate()
{
    // The maximum length alone would let a single digit through: "7" is refused here, while "07"
    // passes on to the next checks.
    if (m_code->text().size() != 2) {
        ShowMessage(SegmentLength, MessageType::Warning, windowTitle());
        m_code->setFocus();
        return false;
    }
    if (!ValidateField(m_code, 1) || !ValidateField(m_name, 0))
        return false;
    // A typed account must be a last-level one that exists, with one of its
    // headings when it has any; an empty pair stays empty.
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        if (!m_accounts[i]->Code_H().isEmpty() && !PartyWindows::CheckPair(m_accounts[i], m_headings[i]))
            return false;
    }
    return true;
}

bool frm_A_TAnbar::S_Data(qint64 id, qint64 *savedId)
{
    WarehouseInput w;
    w.id = id;
    w.code = m_code->text();
    w.name = m_name->text();
    // A picker whose value does not convert to a number gives 0 here, and the same goes for the
    // accounts and headings below.
    w.projectId = m_project->ID_Pr().toLongLong();
    for (int i = 0; i < WarehouseAccountCount; ++i) {
        w.accounts[size_t(i)].ID_H = m_accounts[i]->ID_H().toLongLong();
        w.accounts[size_t(i)].ID_SFH = m_headings[i]->ID_SFH().toLongLong();
    }
    QString error;
    // The engine reports the index of a rejected pair here; -1 means that none was reported.
    int bad = -1;
    const MasterSaveResult saved = SaveWarehouse(db(), w, savedId, &bad, &error);
    // This text is built for each outcome, even when no pair is bad, so the index is forced into
    // range first. A value of -1 becomes 0 and the caption lookup stays inside the array.
    const QString badPair = AccountCaptions[qBound(0, bad, WarehouseAccountCount - 1)] + QLatin1Char('\n') +
                            LastLevelOnly + QLatin1Char('\n') + HeadingNeeded;
    // Every other answer is a failure.
    return answerSave(saved,
                      {{MasterSaveResult::Saved, Answer::Done()},
                       {MasterSaveResult::BadSegment, Answer::FillAll(m_code)},
                       {MasterSaveResult::Invalid, Answer::FillAll(m_name)},
                       {MasterSaveResult::DuplicateCode, Answer::DuplicateCode(m_code)},
                       {MasterSaveResult::SegmentInUse, Answer::Warning(CodeOfParentInUse, m_code)},
                       {MasterSaveResult::BadAccount,
                        Answer::Warning(badPair, bad >= 0 && bad < m_accounts.size() ? m_accounts[bad] : nullptr)},
                       {MasterSaveResult::NotFound, Answer::NotFound()}},
                      error);
}

void frm_A_TAnbar::afterSave()
{
    ReloadItemLevels(db());
}

// The engine decides whether the warehouse may go; answerDelete turns its result into the message
// and the return value.
bool frm_A_TAnbar::removeRow(qint64 id)
{
    QString error;
    const MasterDeleteResult deleted = DeleteWarehouse(db(), id, &error);
    return answerDelete(deleted, error);
}
