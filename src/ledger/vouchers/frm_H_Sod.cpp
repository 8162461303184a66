/*
 * Collects the details of a profit-and-loss voucher, previews the income-statement lines and asks
 * the year-end engine to write the voucher. The constructor runs build(), which creates and wires
 * the controls; formLoad() later fills in the defaults and calls SMA() for the preview. Saving
 * runs from cmdSave_Click(), which checks the fields, to S_Data(), which builds the request, asks
 * about an earlier voucher and handles the engine's answer. Preview and save both use m_working,
 * but no preview lines are passed to the engine.
 */
#include "ledger/vouchers/frm_H_Sod.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/NextNumber.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/YearEndPreview.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"
#include "ui/Z_Texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace YText;

namespace {
// Reads up to the terminating zero, so each constant passed in must be null-terminated.
QString text(const char16_t *t)
{
    return QString::fromUtf16(t);
}
} // namespace

frm_H_Sod::frm_H_Sod(QWidget *parent)
    : frm_H_Sod(FiscalConnection(), parent)
{
}

// Keeps a reference to `working`, so that database must outlive the form.
frm_H_Sod::frm_H_Sod(Database &working, QWidget *parent)
    : FormBase(parent)
    , m_working(working)
    , m_periodUse(text(ProfitCaption))
{
    build();
}

// Called once, from the constructor. Object names matter here: cmdSave_Click() finds its button
// again by the name "cmdSave".
void frm_H_Sod::build()
{
    setObjectName(QStringLiteral("frm_H_Sod"));
    setWindowTitle(text(ProfitCaption));
    for (int i = 0; i < 2; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
    }
    SetKeyFilter(m_txt[0], KeyFilter::Digits);
    // Nine digits stop at 999999999, which still fits a 32-bit integer.
    m_txt[0]->setMaxLength(9);
    m_txt[1]->setMaxLength(150);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_grid = NewYearEndGrid(this);
    m_bed = NewTotalBox(this, "TxTBed");
    m_bes = NewTotalBox(this, "TxTBes");
    m_mandeh = NewTotalBox(this, "TxTMandeh");

    auto *fields = new QGridLayout;
    fields->addWidget(m_txt[0], 0, 0);
    fields->addWidget(new QLabel(text(VoucherNumber), this), 0, 1);
    fields->addWidget(m_date, 0, 2);
    fields->addWidget(new QLabel(text(VoucherDate), this), 0, 3);
    fields->addWidget(m_txt[1], 1, 0, 1, 3);
    fields->addWidget(new QLabel(text(Description), this), 1, 3);

    auto *frame = new QGroupBox(text(ProfitAccountFrame), this);
    auto *accountRow = new QVBoxLayout(frame);
    accountRow->addWidget(m_account);
    accountRow->addWidget(m_sarfasl);

    auto *totals = new QHBoxLayout;
    for (Z_Price *box : {m_bed, m_bes, m_mandeh})
        totals->addWidget(box);

    auto *buttons = new QHBoxLayout;
    auto *save = NamedButton(this, QStringLiteral("cmdSave"), text(Save));
    auto *exit = NamedButton(this, QStringLiteral("cmdExit"), text(Exit));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    connect(save, &QPushButton::clicked, this, &frm_H_Sod::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_H_Sod::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(frame);
    layout->addWidget(m_grid);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    // Integer division gives 733 by 466.
    resize(11000 / 15, 7000 / 15);

    // From here on the keyboard path is wired: number, date, description, account, sub-heading,
    // Save. An empty number box keeps the focus on Enter.
    m_txt[0]->setProperty("mvOwnEnter", true);
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[0]->text().isEmpty())
            m_date->box(0)->setFocus();
    });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_txt[1]->setFocus(); });
    m_txt[1]->setProperty("mvOwnEnter", true);
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this] { m_account->codeBox()->setFocus(); });
    // The sub-heading picker offers the chosen account's headings.
    const auto bind = [this] { m_sarfasl->SetID_H(m_account->ID_H()); };
    connect(m_account, &Z_Norek::Change, this, bind);
    // Binds again before moving on, so the sub-heading picker already has the current account when
    // it receives the focus.
    connect(m_account, &Z_Norek::KeyLost, this, [this, bind] {
        bind();
        m_sarfasl->codeBox()->setFocus();
    });
    // The button is the connection's context object, so the lambda cannot run after the button is
    // destroyed.
    connect(m_sarfasl, &Z_Sarfasl::KeyLost, save, [save] {
        if (save->isEnabled())
            save->setFocus();
    });
}

void frm_H_Sod::formLoad()
{
    FormBase::formLoad();
    m_date->SetText(DoreEndDate);
    m_txt[1]->setText(text(ClosingText));
    // The proposal comes from column Code_S of table Sanad; an invalid one leaves the box empty.
    const QVariant next =
        ProposeNextNumber(m_working, NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), QString(), {}});
    m_txt[0]->setText(next.isValid() ? next.toString() : QString());
    SMA();
}

// Reads the lines into a local list and fills the grid and the three totals from it. A failed read
// is reported first, and the preview is then filled from what the list holds.
void frm_H_Sod::SMA()
{
    QList<YearEndLine> lines;
    const DbResult r = YearEndLines(m_working, AccountClass::IncomeStatement, YearEndSplit{true, true}, lines);
    if (!r)
        HandleDbError(this, r.error, m_working.dialect(), QStringLiteral("SMA"), r.sql);
    FillYearEndPreview(m_grid, lines, m_bed, m_bes, m_mandeh);
}

void frm_H_Sod::cmdSave_Click()
{
    // This method is public and can be called without a click, so a disabled button has to stop it
    // here as well.
    auto *save = FindControl(this, QStringLiteral("cmdSave"));
    if (!save || !save->isEnabled())
        return;
    // Taking the focus ends an edit still open in another box before the values are read.
    save->setFocus();
    // Repeats the binding made on the account's signals, so the sub-heading check below runs
    // against the account as it stands now.
    m_sarfasl->SetID_H(m_account->ID_H());
    // The checks stop at the first failure, in the order number, account, sub-heading, date.
    if (!ValidateField(m_txt[0], 0) || !m_account->MSG_Is_End_Sath(true) || !m_sarfasl->MSG_Empty_ID_SF() ||
        !CheckDateInDore(m_date->Text()))
        return;
    S_Data();
}

// Returns true only after a successful run, when the form has also been unloaded. Each false
// leaves the form open with its entries. The field checks are in cmdSave_Click(), so a direct
// caller gets only the engine's refusals.
bool frm_H_Sod::S_Data()
{
    const QString caption = windowTitle();
    ProfitAndLossRequest request;
    request.workingDates = WorkingPeriodDates();
    request.date = m_date->Text();
    request.description = m_txt[1]->text();
    // toLongLong() gives 0 for an id that is not a number.
    request.accountId = m_account->ID_H().toLongLong();
    request.sarfaslLinkId = m_sarfasl->ID_SFH().toLongLong();
    request.userId = UserId;

    EarlierVoucher earlier;
    const DbResult found = FindEarlierYearEnd(m_working, YearEndKind::ProfitAndLoss, earlier);
    // The result converted to bool tells whether the query ran; its member `found`, tested below,
    // tells whether an earlier voucher exists.
    if (!found) {
        HandleDbError(this, found.error, m_working.dialect(), QStringLiteral("S_Data"), found.sql);
        return false;
    }
    if (found.found) {
        if (ShowMessage(text(EarlierProfit) + QString::number(earlier.code) + text(EarlierEnd) + QLatin1Char('\n') +
                            text(AskAnother),
                        MessageType::WarningQuestion, caption) != AnswerYes)
            return false;
        // Set only after the user has agreed. If none was found it stays unset, and the
        // EarlierProfitAndLoss refusal below handles a voucher the engine itself reports.
        request.anotherRun = true;
    }

    YearEndRun run;
    {
        // The inner block ends the busy cursor before any message box appears.
        BusyCursor busy;
        run = MakeProfitAndLoss(m_working, request);
    }
    switch (run.refusal) {
    case YearEndRefusal::None:
        break;
    case YearEndRefusal::BadDate:
        // Called again for its message; its result is not needed, as the run is already refused.
        CheckDateInDore(request.date);
        return false;
    case YearEndRefusal::NoAccount:
        ShowMessage(ZText::LastLevelOnly, MessageType::Warning, caption);
        m_account->codeBox()->setFocus();
        return false;
    case YearEndRefusal::EarlierProfitAndLoss:
        ShowMessage(text(EarlierProfit) + QString::number(run.earlier.code) + text(EarlierEnd), MessageType::Warning,
                    caption);
        return false;
    case YearEndRefusal::NoBalances: {
        QString said = text(ProfitNothing);
        // When temporary vouchers were counted, a second line gives their number.
        if (run.unbalanced.temporaryVouchers > 0)
            said += QLatin1Char('\n') + text(ClosingTemporaries).arg(run.unbalanced.temporaryVouchers);
        ShowMessage(said, MessageType::Warning, caption);
        return false;
    }
    case YearEndRefusal::DatabaseError:
        HandleDbError(this, run.failure.error, m_working.dialect(), QStringLiteral("S_Data"), run.failure.sql);
        return false;
    default:
        return false;
    }
    // Stored before the form is unloaded; after UnloadForm() no member is touched.
    m_voucherId = run.voucherId;
    ShowMessage(text(ProfitDone), MessageType::Notice, caption);
    UnloadForm(this);
    return true;
}

void frm_H_Sod::cmdExit_Click()
{
    UnloadForm(this);
}
