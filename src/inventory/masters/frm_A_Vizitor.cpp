/*
 * Supplies the agent-specific part of a standard record window: the constructor lays out the boxes
 * and account pickers, and the overrides load, check, store and delete a row of A_Vizitor. The two
 * account pairs are held in parallel lists, where index 0 is the payable pair and index 1 the cost
 * pair. Loading, checking and saving all rely on that order. Results of the engine calls go
 * through answerSave and answerDelete, which give the return value.
 */
#include "inventory/masters/frm_A_Vizitor.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/masters/engine/Parties.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace MastersTexts;

// The pickers' connection must be set before this constructor is used, since the pointer is
// dereferenced right here.
frm_A_Vizitor::frm_A_Vizitor(QWidget *parent)
    : frm_A_Vizitor(*PickerData::connection(), parent)
{
}

frm_A_Vizitor::frm_A_Vizitor(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frm_A_Vizitor"));
    setWindowTitle(VizitorCaption);
    const QString labels[] = {CodeLabel, VizitorNameLabel, TelLabel, MobileLabel, AddressLabel};
    // Code and name on the first row, telephone and mobile on the second,
    // the address on the third.
    const int rows[] = {0, 0, 1, 1, 2};
    // A label sits one column to the right of its box: the name box in column 2 has its label in
    // column 3. The address box spans columns 0 to 2, so its label goes to column 3 as well.
    const int cols[] = {0, 2, 0, 2, 0};
    for (int i = 0; i < 5; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        box->setMaxLength(i == 0 ? 10 : 50);
        // At the right whatever the text's own direction: a plain right
        // alignment turns to the left for a Persian name.
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        m_boxes << box;
        fields()->addWidget(box, rows[i], cols[i], 1, i == 4 ? 3 : 1);
        fields()->addWidget(new QLabel(labels[i], this), rows[i], i == 4 ? 3 : cols[i] + 1);
    }
    // The row id comes first and gets width 0, so it is carried in the list without taking up
    // space.
    setList(QStringLiteral("SELECT ID_HV, Code_HV, Name_HV, Tel_HV FROM A_Vizitor ORDER BY ID_HV"),
            {{ColCode, 0}, {ColCode, 1200}, {ColName, 3400}, {ColTel, 1600}});
    setFirstInput(m_boxes[0]);
    // Agent codes are numbers: the agent picker finds them by their value.
    SetKeyFilter(m_boxes[0], KeyFilter::Digits);
    const QString frames[] = {PayableFrame, DistributionFrame};
    for (int i = 0; i < 2; ++i) {
        // Each pair takes two grid rows below the boxes: caption in row 3 and pickers in row 4 for
        // the first, rows 5 and 6 for the second.
        fields()->addWidget(new QLabel(frames[i], this), 3 + 2 * i, 0, 1, 4);
        auto *account = new Z_Norek(this);
        account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), i));
        auto *heading = new Z_Sarfasl(this);
        heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), i));
        PartyWindows::PairPickers(account, heading);
        m_accounts << account;
        m_headings << heading;
        fields()->addWidget(account, 4 + 2 * i, 0, 1, 2);
        fields()->addWidget(heading, 4 + 2 * i, 2, 1, 2);
    }
    PartyWindows::EnterMovesOn(m_boxes[0], m_boxes[1], true);
    PartyWindows::EnterMovesOn(m_boxes[1], m_boxes[2], true);
    PartyWindows::EnterMovesOn(m_boxes[2], m_boxes[3], false);
    PartyWindows::EnterMovesOn(m_boxes[3], m_boxes[4], false);
    PartyWindows::EnterMovesOn(m_boxes[4], m_accounts[0]->codeBox(), false);
    connect(m_headings[0], &Z_Sarfasl::KeyLost, this, [this] { m_accounts[1]->codeBox()->setFocus(); });
    connect(m_headings[1], &Z_Sarfasl::KeyLost, this, [this] {
        // The button is looked up by name when the signal fires, so it need not exist yet while
        // this constructor runs.
        if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
            b->setFocus();
    });
    finishBuild();
}

// If the query fails or finds no row, the controls keep what they showed before.
void frm_A_Vizitor::L_Data(qint64 id)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, db(),
                            QStringLiteral("SELECT Code_HV, Name_HV, Tel_HV, Mobile_HV, ADD_HV, ID_H, ID_SFH, ID_H2, "
                                           "ID_SFH2 FROM A_Vizitor WHERE ID_HV = ?"),
                            {id}) ||
        rs.isEof())
        return;
    for (int i = 0; i < 5; ++i)
        m_boxes[i]->setText(rs.value(i).toString());
    for (int i = 0; i < 2; ++i) {
        // Pair i starts at column 5 + 2 * i: columns 5 and 6 hold ID_H and ID_SFH, columns 7 and 8
        // hold ID_H2 and ID_SFH2. The heading picker is given the person first and its own heading
        // after that.
        m_accounts[i]->SetID_H(rs.value(5 + 2 * i));
        m_headings[i]->SetID_H(rs.value(5 + 2 * i));
        m_headings[i]->SetID_SFH(rs.value(6 + 2 * i));
    }
}

// Stops at the first check that fails: the code box comes before the pairs, and the payable pair
// before the cost pair.
bool frm_A_Vizitor::validate()
{
    if (!ValidateField(m_boxes[0], 0) || !ValidateField(m_boxes[0], 1) ||
        !PartyWindows::CodeInRange(m_boxes[0], MaxPartyCode))
        return false;
    for (int i = 0; i < 2; ++i) {
        if (!PartyWindows::CheckPair(m_accounts[i], m_headings[i]))
            return false;
    }
    return true;
}

bool frm_A_Vizitor::S_Data(qint64 id, qint64 *savedId)
{
    VizitorInput v;
    v.id = id;
    // The code is passed on as a number, the other boxes as their text.
    v.code = PickerData::leadingNumber(m_boxes[0]->text());
    v.name = m_boxes[1]->text();
    v.tel = m_boxes[2]->text();
    v.mobile = m_boxes[3]->text();
    v.address = m_boxes[4]->text();
    v.payable = {m_accounts[0]->ID_H().toLongLong(), m_headings[0]->ID_SFH().toLongLong()};
    v.cost = {m_accounts[1]->ID_H().toLongLong(), m_headings[1]->ID_SFH().toLongLong()};
    QString error;
    int bad = 0;
    const PartySaveResult saved = SaveVizitor(db(), v, savedId, &bad, &error);
    // SaveVizitor may set bad to the pair it refused, and the answers then point at that pair's
    // code box. They are built even after a successful save, so qBound keeps the index within the
    // two pickers: 2 would become 1, and -1 would become 0.
    return answerSave(saved, PartyWindows::SaveAnswers(m_boxes[0], m_accounts[qBound(0, bad, 1)]->codeBox()), error);
}

bool frm_A_Vizitor::removeRow(qint64 id)
{
    QString error;
    const MasterDeleteResult deleted = DeleteVizitor(db(), id, &error);
    return answerDelete(deleted, error);
}
