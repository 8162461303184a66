/*
 * Passes the name of a check layout from a combo box to the designer through the shared
 * CheckPrintBuffer. fillList() reads the stored names from the fiscal database and selects the one
 * already in the buffer; cmdSelect_Click() writes the choice back before it creates the designer.
 * Closing the window clears the name, so a caller has to set LayoutName before each opening.
 */
#include "treasury/checks/frmK_Edit.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/WorkingState.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/engine/CheckLayouts.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/frmK_Desing.h"
#include "ui/FormControls.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace T = CheckPrintText;

frmK_Edit::frmK_Edit(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Edit"));
    setWindowTitle(T::ChooserCaption);
    auto *grid = new QGridLayout(this);
    m_list = new QComboBox(this);
    m_list->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_list->setMinimumWidth(260);
    grid->addWidget(m_list, 0, 0, 1, 2);
    grid->addWidget(new QLabel(T::LayoutLabel, this), 0, 2);
    auto *select = new QPushButton(T::Confirm, this);
    select->setObjectName(QStringLiteral("cmdSelect"));
    auto *exit = new QPushButton(T::Cancel, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(select, 1, 0);
    grid->addWidget(exit, 1, 1);
    connect(select, &QPushButton::clicked, this, &frmK_Edit::cmdSelect_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Edit::formLoad()
{
    FormBase::formLoad();
    if (!CheckPrintBuffer.hasAmount()) {
        // No check pending: a sample to design over.
        CheckPrintBuffer.Amount = T::SampleAmount;
        CheckPrintBuffer.Payee = T::SamplePayee;
        CheckPrintBuffer.Memo = T::SampleMemo;
        CheckPrintBuffer.CheckDate = Today;
        CheckPrintBuffer.SecurityCode = T::SampleSecurityCode;
    }
    fillList();
}

void frmK_Edit::fillList()
{
    m_list->clear();
    QStringList names;
    const DbResult read = CheckLayoutNames(FiscalConnection(), &names);
    if (!read.ok) {
        HandleDbError(this, read.error, FiscalConnection().dialect(), QStringLiteral("MDL_Fill_Combox"), read.sql);
        names.clear();
    }
    m_list->addItems(names);
    // The new-layout entry goes in last, after a failed read too, so the list is never empty and
    // cmdSelect_Click() can tell this entry by its position.
    m_list->addItem(T::NewLayout);
    m_list->setCurrentIndex(0);
    // A name that is not in the list leaves the first entry selected.
    if (!CheckPrintBuffer.LayoutName.isEmpty()) {
        const int at = m_list->findText(CheckPrintBuffer.LayoutName);
        if (at >= 0)
            m_list->setCurrentIndex(at);
    }
}

void frmK_Edit::cmdSelect_Click()
{
    // With three stored names the count is 4, so index 3 means a new layout, which reaches the
    // designer as an empty name.
    const bool fresh = m_list->currentIndex() == m_list->count() - 1;
    CheckPrintBuffer.LayoutName = fresh ? QString() : m_list->currentText();
    auto *designer = new frmK_Desing(this);
    designer->setAttribute(Qt::WA_DeleteOnClose);
    ShowForm(designer, true);
    if (fresh)
        fillList();
}

void frmK_Edit::done(int result)
{
    // done() and closeEvent() both clear the name, so either way of closing leaves none behind.
    CheckPrintBuffer.LayoutName.clear();
    FormBase::done(result);
}

void frmK_Edit::closeEvent(QCloseEvent *event)
{
    CheckPrintBuffer.LayoutName.clear();
    FormBase::closeEvent(event);
}
