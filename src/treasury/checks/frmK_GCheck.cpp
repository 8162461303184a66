#include "treasury/checks/frmK_GCheck.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/CheckPrintBuffer.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/engine/TreasurySettings.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = IssuedCheckTexts;

frmK_GCheck::frmK_GCheck(QWidget *parent)
    : frmK_GCheck(FiscalConnection(), parent)
{
}

frmK_GCheck::frmK_GCheck(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_GCheck"));
    setWindowTitle(T::IssueCaption);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_date[size_t(i)] = new Z_Date(this);
        m_date[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    const int lengths[3] = {50, 100, 12};
    for (int i = 0; i < 3; ++i) {
        m_txt[size_t(i)] = new QLineEdit(this);
        m_txt[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_txt[size_t(i)]->setMaxLength(lengths[i]);
    }
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_norek = new Z_Norek(this);
    m_norek->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_undated = new QCheckBox(T::Undated, this);
    m_undated->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 0));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const QString &k : T::CheckKinds)
        m_kind->addItem(k);
    m_serial = new QLabel(this);
    m_serial->setObjectName(QStringLiteral("lblSerial"));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("lblPrice"));
    m_save = new QPushButton(T::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *print = new QPushButton(T::Print, this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto *exit = new QPushButton(T::Cancel, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {m_save, print, exit})
        b->setAutoDefault(false);

    int row = 0;
    grid->addWidget(m_serial, row, 0);
    grid->addWidget(m_date[0], row++, 1);
    grid->addWidget(m_date[1], row, 0);
    grid->addWidget(new QLabel(T::IssueDateLabel, this), row++, 1);
    for (QWidget *w :
         {static_cast<QWidget *>(m_txt[0]), static_cast<QWidget *>(m_txt[1]), static_cast<QWidget *>(m_txt[2]),
          static_cast<QWidget *>(m_price), static_cast<QWidget *>(m_words), static_cast<QWidget *>(m_norek),
          static_cast<QWidget *>(m_sarfasl), static_cast<QWidget *>(m_undated), static_cast<QWidget *>(m_kind)})
        grid->addWidget(w, row++, 0, 1, 2);
    grid->addWidget(m_save, row, 0);
    grid->addWidget(print, row, 1);
    grid->addWidget(exit, row, 2);

    connect(m_price, &Z_Price::Change, this, [this] {
        m_words->setText(m_price->Horof());
        if (TreasurySettings.FSec == 6)
            m_txt[2]->setText(QLatin1Char('*') + QString::number(m_price->amount()) + QLatin1Char('*'));
    });
    connect(m_undated, &QCheckBox::toggled, this, [this](bool on) {
        m_date[0]->SetEnabled(!on);
        m_kind->setCurrentIndex(on ? 2 : CheckKindDefault);
        m_kind->setEnabled(!on);
    });
    connect(m_save, &QPushButton::clicked, this, &frmK_GCheck::save);
    connect(print, &QPushButton::clicked, this, &frmK_GCheck::print);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_GCheck::formLoad()
{
    m_date[0]->SetText(Today);
    m_date[1]->SetText(Today);
    m_txt[0]->setText(T::Bearer);
    m_save->setEnabled(loadLeaf());
    m_txt[2]->setText(MakeTSecText(QString::number(CurCheckID)));
    m_txt[2]->setReadOnly(TreasurySettings.FSec == 6);
    m_kind->setCurrentIndex(CheckKindDefault);
}

bool frmK_GCheck::loadLeaf()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT Code_CH, Bsho, NNorek, Name_Ds FROM CH_Onvan WHERE ID_CH = ?"),
                            {CurCheckID}) ||
        rs.isEof())
        return false;
    CheckPrintBuffer.Serial = rs.value(0).toString();
    CheckPrintBuffer.BankBranch = rs.value(1).toString();
    CheckPrintBuffer.AccountNumber = rs.value(2).toString();
    CheckPrintBuffer.DocNumber = QString::number(CurCheckID);
    CheckPrintBuffer.LayoutName = rs.value(3).toString();
    m_serial->setText(rs.value(0).toString());
    return true;
}

bool frmK_GCheck::fieldsFilled()
{
    if (!ValidateField(m_txt[0], 0) || !ValidateField(m_price->box(), 1))
        return false;
    if (m_norek->ID_H().toLongLong() <= 0) {
        ShowMessage(T::FillAll, MessageType::Notice, windowTitle());
        m_norek->setFocus();
        return false;
    }
    m_sarfasl->SetID_H(m_norek->ID_H());
    return m_sarfasl->MSG_Empty_ID_SF();
}

void frmK_GCheck::save()
{
    if (!fieldsFilled())
        return;
    if (!loadLeaf()) {
        m_save->setEnabled(false);
        return;
    }
    if (!CheckDateInDore(m_date[1]->Text()))
        return;
    if (ShowMessage(T::SaveQuestion, MessageType::Question, QString()) != AnswerYes)
        return;
    if (!S_Data())
        return;
    QString error;
    if (!IncrementTSec(m_db, &error))
        HandleError(this, ErrCommand, error, QStringLiteral("IncrementTSec"), QString());
    m_save->setEnabled(false);
    ShowMessage(T::OperationSaved, MessageType::Notice, windowTitle());
}

bool frmK_GCheck::S_Data()
{
    CheckIssue issue;
    issue.leafId = CurCheckID;
    issue.kindIndex = qMax(0, m_kind->currentIndex());
    issue.undated = m_undated->isChecked();
    issue.payee = m_txt[0]->text();
    issue.memo = m_txt[1]->text();
    issue.amount = m_price->amount();
    issue.issueDate = m_date[1]->Text();
    issue.dueDate = m_date[0]->Text();
    issue.counter = {m_norek->ID_H().toLongLong(), m_sarfasl->ID_SFH().toLongLong()};
    issue.userId = UserId;
    issue.today = Today;
    const AutoSanadChoice choice = AskKhazanehVoucher(m_db, 0, issue.issueDate, false, ProgramAutoSanadChooser());
    const IssuedCheckResult r = IssueCheck(m_db, issue, choice);
    if (r.ok) {
        KhazanehChanged = true;
        return true;
    }
    switch (r.refusal) {
    case IssuedCheckRefusal::NotChosen:
        return false;
    case IssuedCheckRefusal::NotBlank:
    case IssuedCheckRefusal::NotFound:
        ShowMessage(T::AlreadyIssued, MessageType::Notice, windowTitle());
        m_save->setEnabled(false);
        return false;
    case IssuedCheckRefusal::NoTreasuryAccount:
    case IssuedCheckRefusal::NoCounterAccount:
        ShowMessage(T::NoAccount, MessageType::Notice, windowTitle());
        return false;
    case IssuedCheckRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Notice, windowTitle());
        return false;
    default:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("S_Data"), QString());
        return false;
    }
}

void frmK_GCheck::print()
{
    if (!fieldsFilled() || !loadLeaf())
        return;
    CheckPrintBuffer.Amount = QString::number(m_price->amount());
    CheckPrintBuffer.Payee = m_txt[0]->text();
    CheckPrintBuffer.Memo = m_txt[1]->text();
    // An undated check prints no date.
    CheckPrintBuffer.CheckDate = m_undated->isChecked() ? QString() : m_date[0]->Text();
    CheckPrintBuffer.SecurityCode = m_txt[2]->text();
    CheckPrintBuffer.AccountCode = m_norek->Code_H();
    if (const ActionOpener open = FindOpener(QStringLiteral("frmK_Edit")))
        open(this, true, 0);
}
