/*
 * Edits a table whose key is a code typed by the user, each row with a name, an account with its
 * heading, a project and a cost centre. Table and column names come from a CodeKeyedAccountTable,
 * so the same window can serve several tables; frm_A_Hazine is the one for cost types. The
 * constructor hands the list query and the fields to the base window. L_Data, validate, S_Data and
 * removeRow then do the work for a single row, and the id they are given is the code itself.
 */
#include "inventory/masters/CodeKeyedAccountWindow.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/masters/engine/Parties.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace MastersTexts;

// PickerData must have its connection before this is called, since the reference is taken from it
// at once.
frm_A_Hazine::frm_A_Hazine(QWidget *parent)
    : frm_A_Hazine(*PickerData::connection(), parent)
{
}

frm_A_Hazine::frm_A_Hazine(Database &db, QWidget *parent)
    : CodeKeyedAccountWindow(db, CostTypeTable(), CostTypesCaption, parent)
{
    setObjectName(QStringLiteral("frm_A_Hazine"));
}

CodeKeyedAccountWindow::CodeKeyedAccountWindow(Database &db, const CodeKeyedAccountTable &table, const QString &caption,
                                               QWidget *parent)
    : StandardRecordWindow(db, parent)
    , m_table(table)
{
    setWindowTitle(caption);
    m_code = new QLineEdit(this);
    m_code->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    // The length is the number of digits in the highest code: a maxCode of 255 allows three
    // characters. That still lets 999 through, so validate checks the range as well.
    m_code->setMaxLength(int(QString::number(table.maxCode).size()));
    // The code is the key (a small number): digits only.
    SetKeyFilter(m_code, KeyFilter::Digits);
    m_name = new QLineEdit(this);
    m_name->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_name->setMaxLength(50);
    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(this);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_centre = new Z_Hazine(this);
    m_centre->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));

    // SQL parameters cannot stand for table or column names, so these are put into the text from
    // the table description. The list is ordered by code.
    setList(QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %2")
                .arg(QLatin1String(table.table), QLatin1String(table.codeColumn), QLatin1String(table.nameColumn)),
            {{ColCode, 1200}, {ColName, 3400}});
    setFirstInput(m_code);

    fields()->addWidget(m_code, 0, 0);
    fields()->addWidget(new QLabel(CodeLabel, this), 0, 1);
    fields()->addWidget(m_name, 0, 2);
    fields()->addWidget(new QLabel(CostTitleLabel, this), 0, 3);
    fields()->addWidget(m_account, 1, 0, 1, 4);
    fields()->addWidget(m_heading, 2, 0, 1, 2);
    fields()->addWidget(m_project, 2, 2);
    fields()->addWidget(m_centre, 2, 3);

    PartyWindows::PairPickers(m_account, m_heading);
    PartyWindows::EnterMovesOn(m_code, m_name, true);
    PartyWindows::EnterMovesOn(m_name, m_account->codeBox(), true);
    connect(m_heading, &Z_Sarfasl::KeyLost, this, &CodeKeyedAccountWindow::afterHeading);
    connect(m_project, &Z_Project::KeyLost, this, &CodeKeyedAccountWindow::afterProject);
    // The save button is looked up by name when it is needed; if none is found, the focus stays
    // where it is.
    connect(m_centre, &Z_Hazine::KeyLost, this, [this] {
        if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
            b->setFocus();
    });
    finishBuild();
}

void CodeKeyedAccountWindow::afterHeading()
{
    // Same targets as in afterProject; only the last argument differs, telling the helper whether
    // the project has already been passed.
    PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(),
                                   FindControl(this, QStringLiteral("cmdSave")), false);
}

void CodeKeyedAccountWindow::afterProject()
{
    PartyWindows::FocusProjectOrOn(m_project->codeBox(), m_centre->codeBox(),
                                   FindControl(this, QStringLiteral("cmdSave")), true);
}

void CodeKeyedAccountWindow::L_Data(qint64 id)
{
    Recordset rs;
    // A failed query and a missing row end the same way: the fields keep what they held. Only the
    // id is bound as a parameter.
    if (!MDL_Open_Recordset(rs, db(),
                            QStringLiteral("SELECT %2, %3, ID_H, ID_SFH, ID_Pr, ID_Hz FROM %1 WHERE %2 = ?")
                                .arg(QLatin1String(m_table.table), QLatin1String(m_table.codeColumn),
                                     QLatin1String(m_table.nameColumn)),
                            {id}) ||
        rs.isEof())
        return;
    m_code->setText(rs.value(0).toString());
    m_name->setText(rs.value(1).toString());
    m_account->SetID_H(rs.value(2));
    // Column 2 feeds both pickers: the heading is first given its account, then its own id from
    // column 3.
    m_heading->SetID_H(rs.value(2));
    m_heading->SetID_SFH(rs.value(3));
    m_project->SetID_Pr(rs.value(4));
    m_centre->SetID_Hz(rs.value(5));
}

bool CodeKeyedAccountWindow::validate()
{
    // The checks run from left to right and stop at the first that fails, so the ones after it are
    // not run.
    return ValidateField(m_code, 0) && ValidateField(m_code, 1) && PartyWindows::CodeInRange(m_code, m_table.maxCode) &&
           PartyWindows::CheckPair(m_account, m_heading);
}

bool CodeKeyedAccountWindow::S_Data(qint64 id, qint64 *savedId)
{
    CostTypeInput c;
    // The old and the new code travel together, because the user may change the key: row 12
    // retyped as 15 is saved with oldCode 12 and code 15.
    c.oldCode = id;
    c.code = PickerData::leadingNumber(m_code->text());
    c.name = m_name->text();
    // Pickers without a choice give an empty value, which becomes 0 here and in the two ids below.
    c.account = {m_account->ID_H().toLongLong(), m_heading->ID_SFH().toLongLong()};
    c.projectId = m_project->ID_Pr().toLongLong();
    c.costCentreId = m_centre->ID_Hz().toLongLong();
    QString error;
    const PartySaveResult saved = SaveCodeKeyedAccountRow(db(), m_table, c, &error);
    // The caller gets the typed code, not the old id, since the row is now found under it. After a
    // failed save savedId is left as it was, and a null pointer is allowed.
    if (saved == PartySaveResult::Saved && savedId)
        *savedId = c.code;
    return answerSave(saved, PartyWindows::SaveAnswers(m_code, m_account->codeBox()), error);
}

// The id is the code, so it names the row to delete directly; answerDelete turns the outcome into
// the return value.
bool CodeKeyedAccountWindow::removeRow(qint64 id)
{
    QString error;
    const MasterDeleteResult deleted = DeleteCodeKeyedAccountRow(db(), m_table, id, &error);
    return answerDelete(deleted, error);
}
