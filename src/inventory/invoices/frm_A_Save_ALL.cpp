/*
 * Rebuilds the vouchers of one invoice kind behind a progress bar and reports the result as text.
 * Loading the window queues the run, which checks the user's right, settles one voucher answer and
 * then hands the work to RebuildInvoiceVouchers. That call comes back through a callback that
 * moves the bar, lets window events through and returns false once a stop was asked. The flags
 * m_running and m_stopAsked link the run with the stop button and the close event. The outcome
 * stays in m_summary, from which the summary text is made.
 */
#include "inventory/invoices/frm_A_Save_ALL.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "inventory/invoices/VoucherRebuildTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ui/FormControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace RebuildTexts;

QString t(const char *text)
{
    return QString::fromUtf8(text);
}

// The list the user edits the kind's invoices from: the rebuild changes
// their vouchers, so it needs that right as well as its own.
QString editAction(int kind)
{
    // A kind other than KindSale is checked against the purchase right.
    return kind == KindSale ? QStringLiteral("Md_Faktor_EF") : QStringLiteral("Md_Faktor_EK");
}

QString reasonText(const RebuildSkipped &s)
{
    switch (s.reason) {
    case RebuildSkip::PermanentVoucher:
        return t(ReasonPermanent) + QString::number(s.voucherCode);
    case RebuildSkip::NoLines:
        return t(ReasonNoLines);
    case RebuildSkip::Gone:
        return t(ReasonGone);
    // Refused leaves the switch and shares the last return, so a value the switch does not name
    // still gets a text.
    case RebuildSkip::Refused:
        break;
    }
    return t(ReasonRefused);
}

} // namespace

frm_A_Save_ALL::frm_A_Save_ALL(Database &db, int kind, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_use(t(Caption))
    , m_kind(kind)
{
    setObjectName(QStringLiteral("frm_A_Save_ALL"));
    setWindowTitle(t(Caption) + QStringLiteral(": ") + t(kind == KindSale ? Sales : Purchases));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // Qt shows a range of 0 to 0 as a busy indicator, so the idle bar is given 0 to 1.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_summaryView = new QPlainTextEdit(this);
    m_summaryView->setObjectName(QStringLiteral("TxTSummary"));
    m_summaryView->setReadOnly(true);
    // The summary reads right to left, like every text of the program.
    QTextOption right = m_summaryView->document()->defaultTextOption();
    right.setAlignment(Qt::AlignRight);
    right.setTextDirection(Qt::RightToLeft);
    m_summaryView->document()->setDefaultTextOption(right);
    m_stop = NamedButton(this, QStringLiteral("cmdStop"), t(Stop));
    m_exit = NamedButton(this, QStringLiteral("cmdExit"), t(Exit));
    m_stop->setEnabled(false);
    // The click only sets a flag. The progress callback reads it at its next call, so the rebuild
    // stops between two reports and not at the moment of the click.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_stopAsked = true; });
    connect(m_exit, &QPushButton::clicked, this, &frm_A_Save_ALL::cmdExit_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_summaryView, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

bool frm_A_Save_ALL::MayRebuild(int kind)
{
    return MayDo(editAction(kind));
}

void frm_A_Save_ALL::formLoad()
{
    FormBase::formLoad();
    // The run starts once the window is up, so that its progress shows.
    QTimer::singleShot(0, this, &frm_A_Save_ALL::Save_ALL);
}

void frm_A_Save_ALL::Save_ALL()
{
    // m_started is not set back, so one window runs the rebuild at most once. finished() reads it
    // too, and is therefore also true after an early return below.
    if (m_started)
        return;
    m_started = true;
    if (!MayRebuild(m_kind)) {
        ShowMessage(t(NoRight), MessageType::Warning, windowTitle());
        return;
    }
    // The one voucher question of the run, for the invoices that stand in
    // no voucher; asked before anything is written.
    const RebuildQuestion question = RebuildVoucherQuestion(m_db, m_kind);
    if (!question.ok) {
        HandleDbError(this, question.failure.error, m_db.dialect(), QStringLiteral("Save_ALL"), question.failure.sql);
        return;
    }
    // When no invoice lacks a voucher there is nothing to ask, and this answer goes to the rebuild
    // as it is.
    AutoSanadChoice answer;
    answer.post = true;
    if (question.found) {
        answer = ChooseAutoSanad(m_db, question.ask, ProgramAutoSanadChooser());
        if (answer.readFailed) {
            HandleDbError(this, answer.failure.error, m_db.dialect(), QStringLiteral("Save_ALL"), answer.failure.sql);
            return;
        }
        // Declining ends the run before the rebuild is called, so no summary appears either.
        if (!answer.post)
            return;
    }

    // Must be set before the rebuild starts: the callback lets events through, and closeEvent
    // relies on this flag to keep the window alive while the callback still uses it.
    m_running = true;
    m_stopAsked = false;
    m_exit->setEnabled(false);
    m_stop->setEnabled(true);
    m_stop->setFocus();
    m_summaryView->clear();
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_summary = RebuildInvoiceVouchers(m_db, m_kind, answer, UserId, [this](int done, int total) {
        // With a total of 0 the maximum becomes 1, which avoids the busy indicator; with 20
        // invoices and 5 done the bar stands at a quarter.
        m_progress->setRange(0, qMax(1, total));
        m_progress->setValue(done);
        // The rebuild holds the thread, so a click on the stop button is handled only here. That
        // is why the flag is read after this call.
        QApplication::processEvents();
        return !m_stopAsked;
    });
    m_running = false;
    m_stop->setEnabled(false);
    m_exit->setEnabled(true);
    m_exit->setFocus();
    // Comes before the error is handled, so a failed run leaves its counts in the window too.
    showSummary();
    if (!m_summary.ok)
        HandleDbError(this, m_summary.failure.error, m_db.dialect(), QStringLiteral("Save_ALL"), m_summary.failure.sql);
}

// Builds the text line by line from m_summary. A failure takes precedence over a stop. A complete
// run over 20 invoices with 18 rebuilt, 2 skipped and nothing reopened gives four entries: the
// counts, the number skipped and one for each skipped invoice.
void frm_A_Save_ALL::showSummary()
{
    QStringList lines;
    lines << t(Rebuilt) + QString::number(m_summary.rebuilt) + t(Of) + QString::number(m_summary.total);
    if (!m_summary.ok)
        lines << t(Failed) + QString::number(m_summary.failedNumber);
    else if (m_summary.cancelled)
        lines << t(Stopped);
    if (!m_summary.skipped.isEmpty()) {
        lines << t(Skipped) + QString::number(m_summary.skipped.size());
        for (const RebuildSkipped &s : std::as_const(m_summary.skipped))
            lines << t(InvoiceNumber) + QString::number(s.number) + t(DateWord) + s.date + QStringLiteral(": ") +
                         reasonText(s);
    }
    // Definitive vouchers do not go back to temporary in silence.
    const QString reopened = VouchersReopenedText(m_summary.reopened, m_summary.removed);
    if (!reopened.isEmpty())
        lines << reopened;
    m_summaryView->setPlainText(lines.join(QLatin1Char('\n')));
}

QString frm_A_Save_ALL::summaryText() const
{
    return m_summaryView->toPlainText();
}

void frm_A_Save_ALL::cmdExit_Click()
{
    UnloadForm(this);
}

void frm_A_Save_ALL::closeEvent(QCloseEvent *event)
{
    // The run finishes its invoice first; the window stays while it runs.
    if (m_running) {
        // Closing during a run counts as a stop request. The event is dropped, so the user has to
        // close the window again once the run has ended.
        m_stopAsked = true;
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}
