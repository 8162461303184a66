/*
 * Shows an issued check and changes its state by the operation in the shared CheckOpCode.
 * CurCheckID, CheckOpCode and CheckOpName have to be set before the window loads, since it takes
 * its work from them. L_Data reads the check and remembers the state it saw; confirm() checks the
 * date, asks, and calls S_Data, which gets a voucher choice and hands everything to
 * ChangeIssuedCheckState. A refusal or failure leaves the window open with the operation still
 * set, while success clears CheckOpCode and closes it.
 */
#include "treasury/checks/frmK_Vosol.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace T = IssuedCheckTexts;

frmK_Vosol::frmK_Vosol(QWidget *parent)
    : frmK_Vosol(FiscalConnection(), parent)
{
}

frmK_Vosol::frmK_Vosol(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_Vosol"));
    auto *grid = new QGridLayout(this);
    const QString captions[10] = {QStringLiteral(":شماره حساب"), QStringLiteral(":بانك و شعبه"),
                                  QStringLiteral(":سريال چك"),   QStringLiteral(":مبلغ"),
                                  QStringLiteral(":تاريخ"),      QStringLiteral(":بابت"),
                                  QStringLiteral(":در وجه"),     QStringLiteral(":كدحساب"),
                                  QStringLiteral(":نام حساب"),   QStringLiteral(":سرفصل")};
    auto *check = new QGroupBox(QStringLiteral("مشخصات چك"), this);
    auto *payee = new QGroupBox(QStringLiteral("مشخصات دريافت كننده چك"), this);
    auto *checkGrid = new QGridLayout(check);
    auto *payeeGrid = new QGridLayout(payee);
    // Captions 0 to 4 describe the check and 5 to 9 the payee; i % 5 is the row inside either
    // group. L_Data fills the labels by the same index.
    for (int i = 0; i < 10; ++i) {
        m_slbl[size_t(i)] = new QLabel(this);
        m_slbl[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Slbl"), i));
        QGridLayout *g = i < 5 ? checkGrid : payeeGrid;
        // Column 0 is the right edge: each caption on the right of its
        // value, the unit after the amount on its left.
        g->addWidget(new QLabel(captions[i], this), i % 5, 0);
        g->addWidget(m_slbl[size_t(i)], i % 5, 1);
        // Room to spare goes to the left, so "ريال" stays beside the amount.
        g->setColumnStretch(3, 1);
    }
    // Row 3 is the amount, caption index 3, so this unit belongs to that value.
    checkGrid->addWidget(new QLabel(QStringLiteral("ريال"), this), 3, 2);
    grid->addWidget(check, 0, 0, 1, 2);
    grid->addWidget(payee, 1, 0, 1, 2);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    grid->addWidget(new QLabel(QStringLiteral(":تاريخ وصول"), this), 2, 0);
    grid->addWidget(m_date, 2, 1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("CmdVosol"));
    m_ok->setAutoDefault(false);
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);
    grid->addWidget(m_ok, 3, 1);
    grid->addWidget(exit, 3, 0);
    connect(m_ok, &QPushButton::clicked, this, &frmK_Vosol::confirm);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_ok->setFocus(); });
}

void frmK_Vosol::formLoad()
{
    // Must run first: L_Data may replace CheckOpName, which the button text and the window title
    // below are made from.
    L_Data();
    m_ok->setText(CheckOpName);
    setWindowTitle(T::AnnouncePrefix + CheckOpName);
    m_date->SetText(Today);
}

void frmK_Vosol::L_Data()
{
    // Reset before reading, so a failed load cannot leave the state or amount of an earlier check
    // behind.
    m_shownState = -1;
    m_amount = 0;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT NNorek, Onvan, Code_CH, Price, Date_V, Babat, Vajh, BGN, ID_NC "
                                           "FROM CH_SMA WHERE ID_CH = ?"),
                            {CurCheckID}) ||
        rs.isEof()) {
        // With no check to act on, the confirm button is disabled and the labels are not filled.
        m_ok->setEnabled(false);
    } else {
        m_amount = rs.value(3).toLongLong();
        // Kept for S_Data, which sends it along as the state the user was looking at.
        m_shownState = rs.value(8).toInt();
        m_slbl[0]->setText(rs.value(0).toString());
        m_slbl[1]->setText(rs.value(1).toString());
        m_slbl[2]->setText(rs.value(2).toString());
        m_slbl[3]->setText(FormatAmount(m_amount));
        m_slbl[4]->setText(rs.value(4).toString());
        m_slbl[5]->setText(rs.value(5).toString());
        m_slbl[6]->setText(rs.value(6).toString());
        const qint64 generation = rs.value(7).toLongLong();
        Recordset line;
        // Takes the payee account from the voucher lines that match the check's own BGN value. The
        // highest ID_SK comes first and the lowest ID_SSK within it, and only the first row is
        // used. Without a matching line the three account labels are not filled, but the operation
        // stays possible.
        if (MDL_Open_Recordset(line, m_db,
                               QStringLiteral("SELECT Code_H, Name_H, Name_SF FROM CH_Sanad_SMA WHERE ID_B IS NULL "
                                              "AND Noe_SK = 1 AND BGN = ? AND ID_CH = ? ORDER BY ID_SK DESC, ID_SSK"),
                               {generation, CurCheckID}) &&
            !line.isEof()) {
            m_slbl[7]->setText(line.value(0).toString());
            m_slbl[8]->setText(line.value(1).toString());
            m_slbl[9]->setText(line.value(2).toString());
        }
    }
    // The word belonging to the operation code wins; if the code has none, the CheckOpName set
    // beforehand is kept.
    const QString word = CheckOpNameOf(CheckOpCode);
    if (!word.isEmpty())
        CheckOpName = word;
}

// Runs the steps from cheap to final: date check, question, save. Each one that fails returns
// without closing the window, so the user can correct the date or try again.
void frmK_Vosol::confirm()
{
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (ShowMessage(T::OperationQuestion(CheckOpName, QString::number(m_amount)), MessageType::WarningQuestion,
                    windowTitle()) != AnswerYes)
        return;
    // S_Data has already shown whatever message its result calls for, so nothing is added here.
    if (!S_Data())
        return;
    ShowMessage(T::OperationSaved, MessageType::Notice, windowTitle());
    // Cleared only after success; a refused attempt still needs the code for the next try.
    CheckOpCode = 0;
    UnloadForm(this);
}

// Returns true only when the state change went through. The date typed in the window is the
// operation's date and also guides the voucher choice, while Today is passed separately.
bool frmK_Vosol::S_Data()
{
    const CheckOperation op{CurCheckID, m_shownState, CheckOpCode, m_date->Text(), int(UserId), Today};
    // A clearing posts a new voucher; the others reverse the issue into a
    // voucher chosen afresh.
    const AutoSanadChoice choice =
        AskKhazanehVoucher(m_db, 0, op.date, op.operation != LeafCleared, ProgramAutoSanadChooser());
    // The choice is passed on even if no voucher was chosen; that case comes back as the NotChosen
    // refusal below.
    const IssuedCheckResult r = ChangeIssuedCheckState(m_db, op, choice);
    if (r.ok) {
        ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
        // Raised only after a successful change, as a shared sign that treasury data is different
        // now.
        KhazanehChanged = true;
        return true;
    }
    switch (r.refusal) {
    // Ends silently, because the user simply made no voucher choice and needs no warning.
    case IssuedCheckRefusal::NotChosen:
        return false;
    // These three share one message: in each the check is not in the condition the window showed
    // or the operation needs.
    case IssuedCheckRefusal::StateChanged:
    case IssuedCheckRefusal::NotIssued:
    case IssuedCheckRefusal::NotFound:
        ShowMessage(T::StateChanged, MessageType::Warning, windowTitle());
        return false;
    case IssuedCheckRefusal::NoTreasuryAccount:
    case IssuedCheckRefusal::NoCounterAccount:
        ShowMessage(T::NoAccount, MessageType::Warning, windowTitle());
        return false;
    case IssuedCheckRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning, windowTitle());
        return false;
    // A result that is neither ok nor one of the refusals above is reported as a failed command,
    // with the error text the engine returned.
    default:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("S_Data"), QString());
        return false;
    }
}
