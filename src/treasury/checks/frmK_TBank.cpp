/*
 * Fits the K_TBank table into StandardRecordWindow. The constructor gives the base the list query,
 * the first input and the field layout, and the overrides load, check, store and delete one row by
 * its id. Engine results are turned into messages by the base's answerSave and answerDelete, so
 * this class shows none itself.
 */
#include "treasury/checks/frmK_TBank.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "treasury/checks/TreasuryTexts.h"
#include "treasury/checks/engine/Banks.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace TreasuryTexts;

frmK_TBank::frmK_TBank(QWidget *parent)
    : frmK_TBank(*PickerData::connection(), parent)
{
}

frmK_TBank::frmK_TBank(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frmK_TBank"));
    setWindowTitle(BankNamesCaption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_name->setMaxLength(50);
    // The id is the first column, followed by the name; the column captions and widths are given
    // in the same order as the SELECT.
    setList(QStringLiteral("SELECT ID_TB, Name_TB FROM K_TBank ORDER BY ID_TB"),
            {{ColCode, 1000}, {ColBankName, 5200}});
    setFirstInput(m_name);
    fields()->addWidget(m_name, 0, 0);
    fields()->addWidget(new QLabel(BankNameLabel, this), 0, 1);
    // Enter moves to Save; it does not save by itself.
    m_name->setProperty("mvOwnEnter", true);
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        // An empty name keeps the focus in the box, so Enter cannot lead to Save with nothing
        // typed.
        if (!m_name->text().isEmpty())
            if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
                save->setFocus();
    });
    // Comes last, after the list, the first input and the field widgets have been handed to the
    // base.
    finishBuild();
}

void frmK_TBank::L_Data(qint64 id)
{
    Recordset rs;
    // A failed query and a row that no longer exists end the same way: the name box is left
    // untouched.
    if (!MDL_Open_Recordset(rs, db(), QStringLiteral("SELECT Name_TB FROM K_TBank WHERE ID_TB = ?"), {id}) ||
        rs.isEof())
        return;
    m_name->setText(rs.value(0).toString());
}

bool frmK_TBank::validate()
{
    return ValidateField(m_name, 0);
}

bool frmK_TBank::S_Data(qint64 id, qint64 *savedId)
{
    QString error;
    const TreasurySaveResult saved = SaveBankName(db(), id, m_name->text(), savedId, &error);
    // Each engine result is mapped to an answer. The last three all lead to the name box, since it
    // is the only field of this window that could be filled in.
    return answerSave(saved,
                      {{TreasurySaveResult::Saved, Answer::Done()},
                       {TreasurySaveResult::NotFound, Answer::NotFound()},
                       {TreasurySaveResult::Failed, Answer::DbFailure()},
                       {TreasurySaveResult::Invalid, Answer::FillAll(m_name)},
                       {TreasurySaveResult::NoBank, Answer::FillAll(m_name)},
                       {TreasurySaveResult::BadAccount, Answer::FillAll(m_name)}},
                      error);
}

bool frmK_TBank::removeRow(qint64 id)
{
    // The engine decides whether the bank may go; its result and error text are passed on
    // unchanged.
    QString error;
    const TreasuryDeleteResult deleted = DeleteBankName(db(), id, &error);
    return answerDelete(deleted, error);
}
