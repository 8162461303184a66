/*
 * Closes the working period: it previews the balance-sheet balances, then has a closing voucher
 * made there and an opening voucher in the next period's database. formLoad fills in the proposals
 * and the preview; cmdSave_Click checks the fields and hands over to S_Data. S_Data finds, opens
 * and upgrades the target, removes half-finished openings, asks about an earlier run and then
 * calls MakeClosingAndOpening. A refusal leaves the window open, and only a finished run sets
 * m_closingId and closes it. The functions after the class work without the window.
 */
#include "ledger/vouchers/frm_H_Ekhtetamie.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/NextNumber.h"
#include "core/PeriodLoad.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/YearEndPreview.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Price.h"

#include <QCheckBox>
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
// Reads up to the zero character that must end the text.
QString text(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// The refusal's heading and what the next period lacks: account codes on
// one line, then links, projects and cost centres.
QString chartGapsText(const ChartGaps &gaps)
{
    QStringList out{text(ChartDiffers)};
    const QString comma = QStringLiteral("، ");
    // A line of codes alone would read left to right: the mark keeps it
    // right to left like the heading above it.
    if (!gaps.accounts.isEmpty())
        out << QChar(0x200F) + gaps.accounts.join(comma);
    QStringList others;
    // A link is split at its first slash: "110/25" gives 110 and 25, and "110/25/3" gives 110 and
    // 25/3. Both parts go into one arg call, so a percent sign in the first is not taken for a
    // marker.
    for (const QString &link : gaps.links)
        others << text(ChartLinkGap).arg(link.section(QLatin1Char('/'), 0, 0), link.section(QLatin1Char('/'), 1));
    for (const QString &code : gaps.projects)
        others << text(ChartProjectGap) + code;
    for (const QString &code : gaps.costCentres)
        others << text(ChartCostCentreGap) + code;
    if (!others.isEmpty())
        out << others.join(comma);
    return out.join(QLatin1Char('\n'));
}
} // namespace

frm_H_Ekhtetamie::frm_H_Ekhtetamie(QWidget *parent)
    : frm_H_Ekhtetamie(MainConnection(), FiscalConnection(), CurrentPeriodLocation(), parent)
{
}

// The databases are held by reference and must outlive the window. The other constructor passes
// the application's current ones.
frm_H_Ekhtetamie::frm_H_Ekhtetamie(Database &main, Database &working, const PeriodLocation &where, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_working(working)
    , m_periodUse(text(ClosingCaption))
    , m_where(where)
{
    build();
}

void frm_H_Ekhtetamie::build()
{
    setObjectName(QStringLiteral("frm_H_Ekhtetamie"));
    setWindowTitle(text(ClosingCaption));
    for (int i = 0; i < 5; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
    }
    // Nine digits are at most 999999999, which fits an int, so the toInt calls on the target code
    // cannot overflow. An empty box reads as 0.
    for (int i : {0, 2, 3}) {
        SetKeyFilter(m_txt[i], KeyFilter::Digits);
        m_txt[i]->setMaxLength(9);
    }
    m_txt[1]->setMaxLength(150); // the header's length; the lines take the same text
    m_txt[4]->setMaxLength(150);
    for (int i = 0; i < 2; ++i) {
        m_date[i] = new Z_Date(this);
        m_date[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    m_split[0] = new QCheckBox(text(ByProject), this);
    m_split[1] = new QCheckBox(text(ByCostCentre), this);
    for (int i = 0; i < 2; ++i) {
        m_split[i]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), i));
        // The boxes are reached with Tab; a click still switches them but leaves the focus where
        // it was.
        m_split[i]->setFocusPolicy(Qt::TabFocus);
    }
    m_grid = NewYearEndGrid(this);
    m_bed = NewTotalBox(this, "TxTBed");
    m_bes = NewTotalBox(this, "TxTBes");
    m_mandeh = NewTotalBox(this, "TxTMandeh");

    auto *closing = new QGridLayout;
    closing->addWidget(m_txt[0], 0, 0);
    closing->addWidget(new QLabel(text(ClosingNumber), this), 0, 1);
    closing->addWidget(m_date[0], 0, 2);
    closing->addWidget(new QLabel(text(ClosingDate), this), 0, 3);
    closing->addWidget(m_txt[1], 1, 0, 1, 3);
    closing->addWidget(new QLabel(text(Description), this), 1, 3);
    closing->addWidget(m_split[0], 2, 0, 1, 2);
    closing->addWidget(m_split[1], 2, 2, 1, 2);

    auto *frame = new QGroupBox(text(OpeningFrame), this);
    auto *opening = new QGridLayout(frame);
    opening->addWidget(m_txt[2], 0, 0);
    opening->addWidget(new QLabel(text(TargetCode), frame), 0, 1);
    opening->addWidget(m_txt[3], 0, 2);
    opening->addWidget(new QLabel(text(OpeningNumber), frame), 0, 3);
    opening->addWidget(m_date[1], 1, 0);
    opening->addWidget(new QLabel(text(OpeningDate), frame), 1, 1);
    opening->addWidget(m_txt[4], 2, 0, 1, 3);
    opening->addWidget(new QLabel(text(Description), frame), 2, 3);

    auto *totals = new QHBoxLayout;
    for (Z_Price *box : {m_bed, m_bes, m_mandeh})
        totals->addWidget(box);

    auto *buttons = new QHBoxLayout;
    auto *save = NamedButton(this, QStringLiteral("cmdSave"), text(Save));
    auto *exit = NamedButton(this, QStringLiteral("cmdExit"), text(Exit));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    connect(save, &QPushButton::clicked, this, &frm_H_Ekhtetamie::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_H_Ekhtetamie::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(closing);
    layout->addWidget(frame);
    layout->addWidget(m_grid);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    // Integer division makes this 733 by 500 pixels.
    resize(11000 / 15, 7500 / 15);

    // Enter moves on in the order of the fields.
    m_txt[0]->setProperty("mvOwnEnter", true);
    // The number and code boxes hold the focus while they are empty; the closing description lets
    // Enter pass even when empty.
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[0]->text().isEmpty())
            m_date[0]->box(0)->setFocus();
    });
    connect(m_date[0], &Z_Date::KeyLost, this, [this] { m_txt[1]->setFocus(); });
    m_txt[1]->setProperty("mvOwnEnter", true);
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this] { m_txt[2]->setFocus(); });
    m_txt[2]->setProperty("mvOwnEnter", true);
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[2]->text().isEmpty())
            m_txt[3]->setFocus();
    });
    // Runs when the box is left or Enter is pressed, so the opening date follows the target code.
    connect(m_txt[2], &QLineEdit::editingFinished, this, &frm_H_Ekhtetamie::targetChanged);
    m_txt[3]->setProperty("mvOwnEnter", true);
    connect(m_txt[3], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[3]->text().isEmpty())
            m_date[1]->box(0)->setFocus();
    });
    connect(m_date[1], &Z_Date::KeyLost, this, [this] { m_txt[4]->setFocus(); });
    m_txt[4]->setProperty("mvOwnEnter", true);
    connect(m_txt[4], &QLineEdit::returnPressed, save, [save] {
        if (save->isEnabled())
            save->setFocus();
    });
}

// The target proposed is the code after the working one, for example 4 when DoreCode is 3. Today
// is only the fallback for the opening date, until targetChanged finds the target's start.
void frm_H_Ekhtetamie::formLoad()
{
    FormBase::formLoad();
    m_date[0]->SetText(DoreEndDate);
    m_date[1]->SetText(Today);
    m_txt[1]->setText(text(ClosingText));
    m_txt[2]->setText(QString::number(DoreCode + 1));
    m_txt[3]->setText(QStringLiteral("1"));
    m_txt[4]->setText(text(OpeningText));
    // setText does not emit editingFinished, so the lookup is called by hand, after both the code
    // and the fallback date are in place.
    targetChanged();
    const QVariant next =
        ProposeNextNumber(m_working, NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), QString(), {}});
    // Without a proposal the box is left empty for the user to fill.
    m_txt[0]->setText(next.isValid() ? next.toString() : QString());
    SMA();
}

// A target that is missing, the same as the working period or without a start date leaves the
// opening date as it is, with no message; S_Data looks the target up again and tells the user. A
// start date that is found replaces whatever the date field holds, including a typed date.
void frm_H_Ekhtetamie::targetChanged()
{
    TargetPeriod target;
    if (FindTargetPeriod(m_main, m_txt[2]->text().toInt(), DoreCode, target) == TargetLookup::Found &&
        !target.dates.start.isEmpty())
        m_date[1]->SetText(target.dates.start);
}

// After a failed read the error is told and the preview is still filled from whatever is in the
// list.
void frm_H_Ekhtetamie::SMA()
{
    // The preview always shows projects and cost centres apart.
    QList<YearEndLine> lines;
    const DbResult r = YearEndLines(m_working, AccountClass::BalanceSheet, YearEndSplit{true, true}, lines);
    if (!r)
        HandleDbError(this, r.error, m_working.dialect(), QStringLiteral("SMA"), r.sql);
    FillYearEndPreview(m_grid, lines, m_bed, m_bes, m_mandeh);
}

void frm_H_Ekhtetamie::cmdSave_Click()
{
    // Taking the focus ends editing in the target box, so targetChanged has run before S_Data
    // reads the opening date.
    if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    // The checks stop at the first failure. The closing date is tested here against the working
    // period; the opening date is tested in S_Data against the target's dates.
    if (!ValidateField(m_txt[0], 0) || !ValidateField(m_txt[2], 0) || !CheckDateInDore(m_date[0]->Text()))
        return;
    S_Data();
}

// Returns true only when the run has finished and the window is unloading. The order of the steps
// matters: the target must be found before it is opened, and upgraded before its vouchers are
// read.
bool frm_H_Ekhtetamie::S_Data()
{
    const QString caption = windowTitle();
    ClosingRequest request;
    request.workingDates = WorkingPeriodDates();
    request.workingCode = DoreCode;
    request.split = {m_split[0]->isChecked(), m_split[1]->isChecked()};
    request.closingDate = m_date[0]->Text();
    request.closingDescription = m_txt[1]->text();
    request.openingDate = m_date[1]->Text();
    request.openingDescription = m_txt[4]->text();
    request.userId = UserId;

    // Every refusal says what to do next, on the line after it.
    const auto refuse = [&caption](const char16_t *why, const char16_t *next, QWidget *focus,
                                   MessageType type = MessageType::Warning) {
        // Returns false itself, so a caller can show the message, set the focus and leave in one
        // statement.
        ShowMessage(text(why) + QLatin1Char('\n') + text(next), type, caption);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The target comes first: nothing is written for a period that is not there.
    switch (FindTargetPeriod(m_main, m_txt[2]->text().toInt(), DoreCode, request.target)) {
    case TargetLookup::Found:
        break;
    case TargetLookup::NoSuchPeriod:
        return refuse(TargetMissing, NextTargetMissing, m_txt[2]);
    case TargetLookup::SameAsWorking:
        return refuse(TargetIsWorking, NextTargetAfter, m_txt[2]);
    case TargetLookup::Failed:
        return refuse(TargetUnreachable, NextTargetUnreachable, nullptr, MessageType::Error);
    }
    // The dates come from the lookup above, so this test needs no connection to the target's
    // database yet.
    if (IsDateInDore(request.openingDate, request.target.dates) != DateInPeriod::Inside)
        return refuse(OpeningDateOutside, NextOpeningDate, m_date[1]->box(0));
    // Lives only for this call; the upgrade, the search for earlier vouchers, the chart copy and
    // the run itself share this one connection.
    Database target;
    if (!OpenTargetDatabase(m_where, request.target.code, target))
        return refuse(TargetUnreachable, NextTargetUnreachable, m_txt[2], MessageType::Error);
    // These three results let the run go on; with any other, nothing further is done to the
    // target.
    const UpgradeResult upgraded = Update_DB(target, SchemaKind::Period);
    if (upgraded != UpgradeResult::UpToDate && upgraded != UpgradeResult::Upgraded &&
        upgraded != UpgradeResult::NewerAccepted)
        return false; // the upgrade has told the user

    // An opening left by a run cut off between its two commits goes first,
    // so the question below is asked only about a finished run.
    QList<OrphanOpening> undone;
    UndoOrphanOpenings(m_working, DoreCode, target, request.target.code, undone);
    TellUndoneOpenings(undone);

    // A second run is asked about before anything is written.
    for (const auto &[db, kind, prompt] : {std::tuple{&m_working, YearEndKind::Closing, EarlierClosing},
                                           std::tuple{&target, YearEndKind::Opening, EarlierOpening}}) {
        // The closing is looked for in the working period and the opening in the target. A failed
        // search stops the run, since it cannot tell whether an earlier voucher exists.
        EarlierVoucher earlier;
        const DbResult found = FindEarlierYearEnd(*db, kind, earlier);
        if (!found) {
            HandleDbError(this, found.error, db->dialect(), QStringLiteral("S_Data"), found.sql);
            return false;
        }
        // One yes covers both vouchers: if closing 120 and opening 1 both exist, only 120 is asked
        // about, because anotherRun is already set when the opening is reached. The flag also goes
        // with the request to MakeClosingAndOpening.
        if (found.found && !request.anotherRun) {
            if (ShowMessage(text(prompt) + QString::number(earlier.code) + text(EarlierEnd) + QLatin1Char('\n') +
                                text(AskAnother),
                            MessageType::WarningQuestion, caption) != AnswerYes)
                return false;
            request.anotherRun = true;
        }
    }

    YearEndRun run;
    // The run is made at most twice. The first may end in a chart difference that can be brought
    // across; after the copy, brought is true and the second result leaves the loop whatever it
    // is.
    for (bool brought = false;;) {
        {
            // The inner block ends the busy cursor before a question or an error is shown.
            BusyCursor busy;
            run = MakeClosingAndOpening(m_working, target, request);
        }
        // Accounts the next period lacks can come across from this one's
        // chart, once, when the user agrees; then the closing runs again.
        if (run.refusal != YearEndRefusal::ChartDiffers || brought || !run.gaps.bringable())
            break;
        if (ShowMessage(chartGapsText(run.gaps) + QLatin1Char('\n') + text(ChartBringAsk), MessageType::WarningQuestion,
                        caption) != AnswerYes)
            return false;
        ChartCopy copy;
        {
            BusyCursor busy;
            copy = BringChartAcross(m_working, target, request.split);
        }
        // Tested before the general failure, because differing levels have their own message,
        // which lists them. The user must settle them, so the closing is not tried again.
        if (!copy.differingLevels.isEmpty()) {
            QStringList levels;
            // as_const keeps the loop from detaching the list.
            for (const int level : std::as_const(copy.differingLevels))
                levels << QString::number(level);
            ShowMessage(text(ChartLevelsDiffer).arg(levels.join(QStringLiteral("، "))), MessageType::Warning, caption);
            return false;
        }
        if (!copy) {
            HandleDbError(this, copy.failure.error, target.dialect(), QStringLiteral("S_Data"), copy.failure.sql);
            return false;
        }
        brought = true;
    }
    // Only None goes on to the code after the switch; the other cases shown tell the user and
    // return false with the window still open.
    switch (run.refusal) {
    case YearEndRefusal::None:
        break;
    // The result is not used, as the case returns false either way.
    case YearEndRefusal::BadDate:
        CheckDateInDore(request.closingDate);
        return false;
    case YearEndRefusal::OpeningDateOutside:
        return refuse(OpeningDateOutside, NextOpeningDate, m_date[1]->box(0));
    case YearEndRefusal::NoTarget:
    case YearEndRefusal::NoAccount:
        return refuse(TargetMissing, NextTargetMissing, m_txt[2]);
    case YearEndRefusal::EarlierClosing:
    case YearEndRefusal::EarlierOpening:
    case YearEndRefusal::EarlierProfitAndLoss:
        // Written meanwhile by another workstation.
        ShowMessage(text(run.refusal == YearEndRefusal::EarlierClosing ? EarlierClosing : EarlierOpening) +
                        QString::number(run.earlier.code) + text(EarlierEnd) + QLatin1Char('\n') + text(NextEarlier),
                    MessageType::Warning, caption);
        return false;
    case YearEndRefusal::ChartDiffers:
        // Left after the accounts came across, or only projects and cost
        // centres, which are the user's to define.
        ShowMessage(chartGapsText(run.gaps) + QLatin1Char('\n') +
                        text(run.gaps.bringable() ? NextDefineAccounts : ChartDefineOthers),
                    MessageType::Error, caption);
        return false;
    case YearEndRefusal::Unbalanced:
    case YearEndRefusal::NoBalances:
        ShowMessage(UnbalancedClosingText(run), MessageType::Warning, caption);
        return false;
    case YearEndRefusal::DatabaseError:
        // The error is read with the dialect of the database it came from: the target's if the
        // opening failed, otherwise the working period's. The second message then says whether an
        // opening was left behind or the closing simply failed.
        HandleDbError(this, run.failure.error, run.openingFailed ? target.dialect() : m_working.dialect(),
                      QStringLiteral("S_Data"), run.failure.sql);
        ShowMessage(text(run.openingLeft ? OpeningLeft : ClosingFailed), MessageType::Error, caption);
        return false;
    }
    // Set before the window unloads, and only here, so after a refusal it keeps its earlier value.
    m_closingId = run.voucherId;
    ShowMessage(text(ClosingDone), MessageType::Notice, caption);
    ShowMessage(text(OpeningDone), MessageType::Notice, caption);
    UnloadForm(this);
    return true;
}

void frm_H_Ekhtetamie::cmdExit_Click()
{
    UnloadForm(this);
}

// Builds the message for a run refused as NoBalances or Unbalanced; any other refusal would be
// worded as unbalanced. Lines are added only for causes found: debit 500, credit 450, two
// temporary vouchers and no profit and loss voucher give three lines, namely the totals, the count
// of 2 and the missing voucher.
QString UnbalancedClosingText(const YearEndRun &run)
{
    const UnbalancedClosing &why = run.unbalanced;
    if (run.refusal == YearEndRefusal::NoBalances) {
        QStringList out{text(ClosingNothing)};
        // With nothing to close, temporary vouchers are named as the cause if there are some;
        // otherwise the line says what to do next.
        if (why.temporaryVouchers > 0)
            out << text(ClosingTemporaries).arg(why.temporaryVouchers);
        else
            out << text(NextNothingToClose);
        return out.join(QLatin1Char('\n'));
    }
    QStringList out{text(ClosingUnbalanced).arg(FormatAmount(run.totals.debit), FormatAmount(run.totals.credit))};
    if (why.temporaryVouchers > 0)
        out << text(ClosingTemporaries).arg(why.temporaryVouchers);
    // A missing voucher has no number to show, while the temporary and definitive cases name
    // theirs by code.
    switch (why.profitAndLoss) {
    case UnbalancedClosing::ProfitAndLoss::Missing:
        out << text(ClosingNoProfit);
        break;
    case UnbalancedClosing::ProfitAndLoss::Temporary:
        out << text(ClosingProfitTemporary).arg(why.profitAndLossCode);
        break;
    case UnbalancedClosing::ProfitAndLoss::Definitive:
        out << text(ClosingProfitStale).arg(why.profitAndLossCode);
        break;
    }
    return out.join(QLatin1Char('\n'));
}

// Shows one message for each opening and none for an empty list, so callers need not test it
// first. The chained arg calls fill the lowest marker left, so the order is voucher code, target
// period, working period.
void TellUndoneOpenings(const QList<OrphanOpening> &undone)
{
    for (const OrphanOpening &o : undone)
        ShowMessage(text(OrphanOpeningUndone).arg(o.code).arg(o.targetCode).arg(o.workingCode), MessageType::Warning,
                    text(ClosingCaption));
}

// Does the same clean-up as S_Data but without a window or a chosen target: it passes the main
// database and the period location instead of an opened target.
void RepairClosingsOfWorkingPeriod()
{
    Database &working = FiscalConnection();
    // Without an open period database and a positive period code there is nothing to repair, and
    // the function returns silently.
    if (!working.isOpen() || DoreCode <= 0)
        return;
    QList<OrphanOpening> undone;
    RepairInterruptedClosings(MainConnection(), CurrentPeriodLocation(), working, DoreCode, undone);
    TellUndoneOpenings(undone);
}
