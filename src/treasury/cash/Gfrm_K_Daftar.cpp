/*
 * Turns a chosen bank account and the ticked options into a ledger report. The constructor adds
 * the account row and four options to the base form and keeps the number box and the list in step.
 * On confirmation S_Data lets makeRequest check the input, read the account through
 * MakeBankBookRequest and fill a GeneralReportRequest, then opens the report window. The id behind
 * the list's current item selects the account, so a typed number has to be resolved to a list
 * entry before that id is read.
 */
#include "treasury/cash/Gfrm_K_Daftar.h"

#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "reports/LedgerBuilders.h"
#include "reports/LedgerReportTexts.h"
#include "reports/engine/ReportKinds.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/engine/BankBook.h"
#include "treasury/checks/BankNumberBox.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int BankAccountList = 1; // MDL_Fill_Combox: CH_Bank by Bank, carrying ID_B
}

Gfrm_K_Daftar::Gfrm_K_Daftar(QWidget *parent)
    : LedgerFilterForm(QStringLiteral("Gfrm_K_Daftar"), CashTexts::BankBookCaption, parent)
{
    auto *account = new QGridLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_number->setMaxLength(15);
    auto *numberLabel = new QLabel(CashTexts::AccountNumberLabel, this);
    numberLabel->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), 6));
    m_bank = new QComboBox(this);
    m_bank->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_bank->setMinimumContentsLength(24);
    account->addWidget(numberLabel, 0, 0);
    account->addWidget(m_number, 0, 1);
    account->addWidget(m_bank, 0, 2);
    // Position 0 puts the account above what the base form has already laid out. The cast needs
    // the base layout to be a QVBoxLayout; with another kind it would give null.
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, account);

    // These must equal the numbers given to addOption below: makeRequest and the focus order find
    // an option by them.
    m_dateBox = 0;
    m_numberBox = 1;
    m_projectBox = 2;
    m_hazineBox = 3;
    // The date boxes are handed back through these two pointers, so the option has to be added
    // before the connects at the end use them.
    addOption(0, LedgerText::VoucherDate, {datePair(&m_dateFrom, &m_dateTo)});
    addOption(1, LedgerText::VoucherNumber, {voucherNumbers(1, 15)});
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    addOption(2, LedgerText::Projects, {m_project});
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    addOption(3, LedgerText::CostCentre, {m_hazine});

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_exit);
    qobject_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(m_select, &QPushButton::clicked, this, &Gfrm_K_Daftar::cmdSelect_Click);

    // The number and the list follow each other; the list's id is what the
    // ledger is built from.
    connect(m_bank, &QComboBox::activated, this, [this] {
        // activated comes only from a choice by the user. When code moves the list to match a
        // typed number, this does not run and the number stays as typed.
        m_number->setText(MDL_Find_Data(FiscalConnection(), QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"),
                                        {ComboId(m_bank)})
                              .toString());
    });
    m_number->setProperty("mvOwnEnter", true);
    // editingFinished comes on Enter as well as on loss of focus, so numberLeft can run more than
    // once for the same number.
    connect(m_number, &QLineEdit::editingFinished, this, &Gfrm_K_Daftar::numberLeft);
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        m_bank->setFocus();
        m_bank->showPopup();
    });
    m_bank->setProperty("mvOwnEnter", true);
    m_bank->installEventFilter(this);
    connect(m_dateFrom, &Z_Date::KeyLost, this, [this] { m_dateTo->setFocus(); });
    connect(m_dateTo, &Z_Date::KeyLost, this, [this] { focusNextOption(m_dateBox); });
}

void Gfrm_K_Daftar::formLoad()
{
    LedgerFilterForm::formLoad();
    MDL_Fill_Combox(m_bank, FiscalConnection(), 0, BankAccountList);
    // Filling an empty list selects its first entry; -1 undoes that, so no account is reported
    // that nobody chose.
    m_bank->setCurrentIndex(-1);
}

bool Gfrm_K_Daftar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bank && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            m_boxes.at(0)->setFocus();
            return true;
        }
    }
    return LedgerFilterForm::eventFilter(watched, event);
}

bool Gfrm_K_Daftar::numberLeft()
{
    // A number that reads as zero counts as nothing typed: the list keeps its choice, and
    // makeRequest checks the list itself.
    if (LeadingValue(m_number->text()) == 0)
        return true;
    return ChooseBankByTypedNumber(m_number, m_bank, FiscalConnection(), windowTitle());
}

bool Gfrm_K_Daftar::makeRequest(GeneralReportRequest &out)
{
    // Resolved first, so that the check of the list and the id read later see the account just
    // typed.
    if (!numberLeft())
        return false;
    if (!ValidateField(m_bank, 0))
        return false;
    // The limits matter only while their option is ticked. The first one that fails ends the
    // check, so the second is not tested as well.
    if (ticked(m_numberBox) && (!ValidateField(m_numFrom, 1) || !ValidateField(m_numTo, 1)))
        return false;
    RangeTerms range;
    LineTerms lines;
    if (!readRange(range) || !readLines(lines))
        return false;
    BankBookFilters filters;
    filters.byDate = range.byDate;
    filters.dateFrom = range.dateFrom;
    filters.dateTo = range.dateTo;
    filters.byNumber = range.byNumber;
    filters.numberFrom = range.numberFrom;
    filters.numberTo = range.numberTo;
    // The flag, not the 0, says that a filter is off: project 7 gives true and 7, no project gives
    // false and 0.
    filters.byProject = lines.project.has_value();
    filters.project = lines.project.value_or(0);
    filters.byCostCentre = lines.costCentre.has_value();
    filters.costCentre = lines.costCentre.value_or(0);

    Database &db = FiscalConnection();
    const BankBookRequest book = MakeBankBookRequest(db, ComboId(m_bank).toLongLong(), filters);
    // A failed read and a missing account are kept apart: the first goes to the database error
    // handler with its SQL, the second to a plain message.
    if (!book.read) {
        HandleDbError(this, book.read.error, db.dialect(), QStringLiteral("Gfrm_K_Daftar.S_Data"), book.read.sql);
        return false;
    }
    if (!book.found) {
        // Gone since the list was read (or without a ledger account): never
        // the ledger of every account.
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_bank->setFocus();
        return false;
    }
    const QString name = m_bank->currentText();
    const LedgerRequest &r = book.request;
    const LedgerOpening opening = PrepareLedger(r.subject, name, r.lines, r.range, r.beforeDate, r.beforeNumber);
    // The caller's request is touched only from here on; each refusal above leaves it as it was.
    out = GeneralReportRequest();
    out.kind = ReportKind::LedgerAccountSubHeading;
    out.title = opening.title;
    out.ledger = opening.request;
    out.dateRange = opening.dateRange;
    out.codeRange = opening.codeRange;
    // Code and name for the account, then for the sub-heading. The list's text serves as the name
    // of both.
    out.ledgerTexts = {book.accountCode, name, book.subHeadingCode, name};
    return true;
}

bool Gfrm_K_Daftar::S_Data()
{
    GeneralReportRequest request;
    if (!makeRequest(request))
        return false;
    return OpenReportWindow(this, request);
}

void Gfrm_K_Daftar::cmdSelect_Click()
{
    // Takes the focus from a box still being edited, so its editingFinished handler runs before
    // the values are read.
    m_select->setFocus();
    S_Data();
}
