/*
 * Shows the registered reports in one grid window. A table keyed by report kind holds a caption
 * and the fill, print and enter functions; the window looks up its own kind to load, refill, print
 * and drill down. The fill functions run or build the query, then call back into the window to set
 * rows, headings, width shares and totals. A kind has to be registered before its window loads.
 * OpenReportWindow creates and loads the window first and shows it only when the fill did not
 * fail.
 */
#include "reports/Gfrm_H_PR.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "reports/LedgerBuilders.h"
#include "reports/LedgerPrinters.h"
#include "reports/LedgerReportTexts.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/GridColumns.h"
#include "ui/PickerServices.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <climits>

namespace {

// The band of column-group captions above a grid: each caption spans the
// headings of its columns wherever they stand and however wide they are.
class ColumnGroupBand : public QWidget
{
public:
    // The band keeps no positions of its own: it paints from the header as it stands, so a resized
    // or moved section and a horizontal scroll each ask for a repaint. It starts hidden, and
    // setGroups shows it when the list is not empty.
    ColumnGroupBand(QTableView *grid, QWidget *parent)
        : QWidget(parent)
        , m_grid(grid)
    {
        setObjectName(QStringLiteral("ColumnGroups"));
        QHeaderView *header = grid->horizontalHeader();
        const auto again = [this] { update(); };
        connect(header, &QHeaderView::sectionResized, this, again);
        connect(header, &QHeaderView::geometriesChanged, this, again);
        connect(header, &QHeaderView::sectionMoved, this, again);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
        setFixedHeight(header->fontMetrics().height() + 10);
        hide();
    }
    void setGroups(const QList<Gfrm_H_PR::ColumnGroup> &groups)
    {
        m_groups = groups;
        setVisible(!groups.isEmpty());
        update();
    }
    QStringList captions() const
    {
        QStringList out;
        for (const Gfrm_H_PR::ColumnGroup &g : m_groups)
            out << g.caption;
        return out;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QHeaderView *header = m_grid->horizontalHeader();
        // Section positions count from the header's viewport, while painting counts from the band.
        // Both left edges are mapped to the window and subtracted: a viewport at x 12 and a band
        // at x 10 give an origin of 2.
        const int origin = header->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        for (const Gfrm_H_PR::ColumnGroup &g : std::as_const(m_groups)) {
            // The extremes start reversed, so the first shown column sets both. Minimum and
            // maximum are needed because a later column may stand further left: sections at 300
            // (width 50) and 200 (width 100) span 200 to 350. A group whose columns are all hidden
            // keeps left above right and is skipped.
            int left = INT_MAX, right = INT_MIN;
            for (int c = g.first; c <= g.last; ++c) {
                if (m_grid->isColumnHidden(c))
                    continue;
                const int x = header->sectionViewportPosition(c);
                left = qMin(left, x);
                right = qMax(right, x + header->sectionSize(c));
            }
            if (left >= right)
                continue;
            // One pixel is taken off each dimension because drawRect with a one-pixel pen paints
            // its right and bottom edges just outside the rectangle.
            const QRect r(origin + left, 0, right - left - 1, height() - 1);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r, Qt::AlignCenter, g.caption);
        }
    }

private:
    QTableView *m_grid;
    QList<Gfrm_H_PR::ColumnGroup> m_groups;
};

// The map is a local static, built on the first call, so a registration made while other static
// objects are still being set up finds it ready.
QMap<int, ReportKindEntry> &kinds()
{
    static QMap<int, ReportKindEntry> k;
    return k;
}

const QColor DarkRed(192, 0, 0);
const QColor DarkBlue(0, 0, 192);

// The stored state of a voucher line, to tell whether an edit changed it.
QVariantList lineState(qint64 lineId)
{
    // A line that is not found yields a one-element marker, which differs from a stored row of
    // eight values. A line deleted in the editor therefore counts as changed in cmdEdit_Click.
    const DbResult r = Sql::first(FiscalConnection(),
                                  QStringLiteral("SELECT ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz "
                                                 "FROM SSanad WHERE ID_SS = ?"),
                                  {lineId});
    return r.found ? r.row : QVariantList{QStringLiteral("gone")};
}

// Opens the voucher of a row over the report (the voucher window's opener).
void openVoucher(Gfrm_H_PR &w, qint64 voucherId)
{
    // The voucher window is reached by its registered name; when no opener is found, the user gets
    // a notice and the report stays as it is.
    const ActionOpener opener = FindOpener(QStringLiteral("frmH_Sanad"));
    if (!opener) {
        ShowMessage(LedgerText::NotReady, MessageType::Notice, w.windowTitle());
        return;
    }
    opener(&w, true, int(voucherId));
}

// What a trial balance's drill-down hands on: the line terms without the
// sub-heading range (that narrows the trial balance only).
LineTerms drillTerms(const TrialBalanceRequest &r)
{
    // This is a copy, so the window's own request keeps its sub-heading range for the next refill
    // or print.
    LineTerms t = r.lines;
    t.bySubHeadingRange = false;
    return t;
}

// Values run from column 0: net credit and net debit first, the row number last, counted from 1.
// The order is shared with the column indices in fillTrialBalance and with the cells
// enterTrialBalance reads back, so the three have to change together.
QList<QVariantList> trialRows(const TrialBalance &tb, int kind)
{
    QList<QVariantList> rows;
    int n = 0;
    for (const TrialBalanceRow &r : tb.rows) {
        ++n;
        switch (kind) {
        case ReportKind::TrialBalance4:
            rows << QVariantList{r.netCredit(), r.netDebit(), r.credit, r.debit, r.name, r.code, n};
            break;
        case ReportKind::TrialBalance4SubHeading:
            rows << QVariantList{r.netCredit(), r.netDebit(), r.credit, r.debit, r.name, r.subHeadingCode, r.code, n};
            break;
        case ReportKind::TrialBalance2:
            rows << QVariantList{r.netCredit(), r.netDebit(), r.name, r.code, n};
            break;
        case ReportKind::TrialBalance2SubHeading:
            rows << QVariantList{r.netCredit(), r.netDebit(), r.name, r.subHeadingCode, r.code, n};
            break;
        }
    }
    return rows;
}

// A request without trial balance terms fails silently, while a database error is shown here.
// Either way refill returns false, and on the first load OpenReportWindow then drops the window.
bool fillTrialBalance(Gfrm_H_PR &w)
{
    const int kind = w.zNoe_Tr();
    if (!w.request.trialBalance)
        return false;
    TrialBalance tb;
    const DbResult r = BuildTrialBalance(FiscalConnection(), *w.request.trialBalance, &tb);
    if (!r) {
        HandleDbError(&w, r.error, FiscalConnection().dialect(), QStringLiteral("BuildTrialBalance"), r.sql);
        return false;
    }
    const QList<QVariantList> rows = trialRows(tb, kind);
    switch (kind) {
    case ReportKind::TrialBalance4:
        // fillRows has to come before setCaptions, because it installs the new model on which the
        // headings and widths are then set. The shares need not add up to one (these make 0.975),
        // since applyWidths divides by their sum.
        w.fillRows(LedgerText::ColTaraz4.split(QLatin1Char('|')), rows, 3, 2, 2);
        w.setCaptions(LedgerText::ColTaraz4, {0.105, 0.105, 0.105, 0.105, 0.425, 0.1, 0.03});
        w.Mandeh_Trz(tb.debit, tb.credit, true, tb.netDebit, tb.netCredit);
        break;
    case ReportKind::TrialBalance4SubHeading:
        w.fillRows(LedgerText::ColTaraz4S.split(QLatin1Char('|')), rows, 3, 2, 3);
        w.setCaptions(LedgerText::ColTaraz4S, {0.11, 0.11, 0.11, 0.11, 0.3, 0.06, 0.12, 0.05});
        w.Mandeh_Trz(tb.debit, tb.credit, true, tb.netDebit, tb.netCredit);
        break;
    case ReportKind::TrialBalance2:
        w.fillRows(LedgerText::ColTaraz2.split(QLatin1Char('|')), rows, 1, 0, 2);
        w.setCaptions(LedgerText::ColTaraz2, {0.14, 0.14, 0.54, 0.12, 0.03});
        // The two-column kinds hand over the net totals as debit and credit, so the balance and
        // its side shown beside them are worked out from the net figures.
        w.Mandeh_Trz(tb.netDebit, tb.netCredit, false);
        break;
    case ReportKind::TrialBalance2SubHeading:
        w.fillRows(LedgerText::ColTaraz2S.split(QLatin1Char('|')), rows, 1, 0, 3);
        w.setCaptions(LedgerText::ColTaraz2S, {0.14, 0.14, 0.44, 0.05, 0.12, 0.05});
        w.Mandeh_Trz(tb.netDebit, tb.netCredit, false);
        break;
    }
    return true;
}

// Opens the ledger behind a trial balance row. The subject is read back from the row's cells,
// while the period, date text, number and line terms come from the request, so the ledger covers
// the same lines apart from the sub-heading range that drillTerms drops.
void enterTrialBalance(Gfrm_H_PR &w, int row)
{
    if (!w.request.trialBalance)
        return;
    const TrialBalanceRequest &tb = *w.request.trialBalance;
    const int kind = w.zNoe_Tr();
    const LineTerms terms = drillTerms(tb);
    const QString date = w.request.dateText;
    const qint64 number = w.request.code;
    if (kind == ReportKind::TrialBalance4 || kind == ReportKind::TrialBalance2) {
        // These match trialRows: with four amounts the name is in column 4 and the code in 5, with
        // two amounts they are in 2 and 3.
        const int codeCol = kind == ReportKind::TrialBalance4 ? 5 : 3;
        const QString code = w.cell(row, codeCol).toString();
        const QString name = w.cell(row, codeCol - 1).toString();
        ShowDaftarH(&w, code, name, terms, tb.range, date, number);
        return;
    }
    // With sub-headings the account code moves one column on, and the sub-heading code and the
    // name stand one and two columns before it: 6, 5, 4 with four amounts and 4, 3, 2 with two.
    const int codeCol = kind == ReportKind::TrialBalance4SubHeading ? 6 : 4;
    const QString code = w.cell(row, codeCol).toString();
    const QString sfCode = w.cell(row, codeCol - 1).toString();
    const QString name = w.cell(row, codeCol - 2).toString();
    // A code of full length is a last-level account, which has a ledger of its own with the
    // sub-heading. A shorter code is a group and goes on to the sub-heading's ledger below.
    if (code.size() == NorekCodeLength) {
        ShowDaftarHS(&w, code, sfCode, name, terms, tb.range, date, number, {code, QString(), sfCode, name});
        return;
    }
    // A group account: the sub-heading's ledger on exactly that code.
    const DbResult id =
        Sql::first(FiscalConnection(), QStringLiteral("SELECT ID_SF FROM H_Sarfasl WHERE Code_SF = ?"), {sfCode});
    // The account code is set on a copy, so the sub-heading's ledger is narrowed to this group
    // while terms stays as drillTerms gave it.
    LineTerms exact = terms;
    exact.accountCode = code;
    ShowDaftarS(&w, id.toInt(), name, exact, tb.range, date, number, {code, QString(), sfCode, name});
}

void printTrialBalance(Gfrm_H_PR &w)
{
    if (!w.request.trialBalance)
        return;
    // The print code is the number of amount columns, plus 10 for the sub-heading kinds: 2, 12, 4
    // and 14. The plain four-column kind takes the starting value through the default branch.
    int code = 4;
    switch (w.zNoe_Tr()) {
    case ReportKind::TrialBalance2:
        code = 2;
        break;
    case ReportKind::TrialBalance2SubHeading:
        code = 12;
        break;
    case ReportKind::TrialBalance4SubHeading:
        code = 14;
        break;
    default:
        break;
    }
    PrintTaraz(&w, *w.request.trialBalance, code, w.request.dateRange);
}

bool fillJournal(Gfrm_H_PR &w)
{
    // A window opened without journal options falls back to a default request, whereas the trial
    // balances and the ledgers refuse to fill without theirs.
    const JournalRequest request = w.request.journal.value_or(JournalRequest());
    const JournalKind kind = JournalKind(w.zNoe_Tr());
    // The grid numbers the journal's lines itself (see JournalQuery).
    const ReportQuery q = JournalQuery(kind, request, kind != JournalLines);
    bool ok = false;
    switch (kind) {
    case JournalLines:
        ok = w.fillGrid(q, 3, 2, 4, false);
        // The zero shares hide columns 6 and 8, but their cells can still be read: the drill-down
        // takes the voucher number from column 6 and cmdEdit_Click the line's id from column 8.
        // Moving a column in the query means moving those indices too.
        w.setCaptions(LedgerText::ColRozname, {0.42, 0.09, 0.09, 0.09, 0.2, 0.05, 0, 0.03, 0});
        if (ok) {
            // The look is read back and one field changed, so the colours already set in it stay.
            // fillLedger, in contrast, sets a whole new look.
            ReportGridModel::Look look = w.gridModel()->look();
            look.rowNumberColumn = 7;
            w.gridModel()->setLook(look);
        }
        w.cmdEdit()->setVisible(true);
        w.cmdEdit()->setEnabled(true);
        break;
    case JournalMonthly:
        // The credit totals show in blue here, the debit totals in red.
        ok = w.fillGrid(q, 0, 1, 2, false);
        w.setCaptions(LedgerText::ColMahname, {0.14, 0.14, 0.52, 0.12, 0.04});
        break;
    case JournalDaily:
        ok = w.fillGrid(q, 1, 0, 3, false);
        w.setCaptions(LedgerText::ColRozname2, {0.15, 0.15, 0.4, 0.1, 0.13, 0.05, 0});
        break;
    case JournalPerVoucher:
    case JournalLedgerBook:
        ok = w.fillGrid(q, 1, 0, 4, false);
        w.setCaptions(LedgerText::ColRozname3, {0.15, 0.15, 0.32, 0.1, 0.13, 0.08, 0.05, 0});
        break;
    }
    return ok;
}

void printJournal(Gfrm_H_PR &w)
{
    QString title;
    switch (w.zNoe_Tr()) {
    case JournalMonthly:
        title = LedgerText::PrintMahname;
        break;
    case JournalLedgerBook:
        title = LedgerText::PrintDaftarKol;
        break;
    // The plain journal, the daily and the per-voucher summary share this title.
    default:
        title = LedgerText::PrintRozname;
        break;
    }
    PrintJournal(&w, JournalKind(w.zNoe_Tr()), w.request.journal.value_or(JournalRequest()), title + DoreName);
}

bool fillLedger(Gfrm_H_PR &w)
{
    if (!w.request.ledger)
        return false;
    // The summary has to be built first: LedgerQuery takes it as input, and its totals fill the
    // boxes at the end.
    LedgerSummary sum;
    const DbResult r = SummarizeLedger(FiscalConnection(), *w.request.ledger, &sum);
    if (!r) {
        HandleDbError(&w, r.error, FiscalConnection().dialect(), QStringLiteral("SummarizeLedger"), r.sql);
        return false;
    }
    w.cmdTatbigh()->setVisible(true);
    if (!w.fillGrid(LedgerQuery(*w.request.ledger, sum), 3, 2, 4, true))
        return false;
    // Columns 8 and 9 have no share and stay hidden. They carry the ids of the line and of its
    // voucher, which the edit and matching buttons and the drill-down read.
    w.setCaptions(LedgerText::ColLedger, {0.025, 0.12, 0.1, 0.1, 0.44, 0.1, 0.04, 0.04, 0, 0});
    // The balance and its side take the colour of their side.
    ReportGridModel::Look look;
    // setLook replaces the look as a whole, so the columns given to fillGrid above are repeated
    // here and have to stay the same in both places.
    look.debitColumn = 3;
    look.creditColumn = 2;
    look.fontColumns = 4;
    look.debitLike = {1};
    // Columns 0 and 1 take their colour from the side text in column 0. Further columns, and a row
    // whose side is neither of the two texts, get an invalid QColor, meaning no colour from this
    // function.
    look.cellColour = [](const ReportGridModel &m, int row, int column) {
        if (column > 1)
            return QColor();
        const QString side = m.cell(row, 0).toString();
        if (side == LedgerText::DebitSide)
            return GridColour::Debit;
        if (side == LedgerText::CreditSide)
            return GridColour::Credit;
        return QColor();
    };
    w.gridModel()->setLook(look);
    w.cmdEdit()->setVisible(true);
    w.cmdEdit()->setEnabled(true);
    w.Mandeh_Trz(sum.debit, sum.credit, false);
    return true;
}

} // namespace

// The first entry for a kind stays. A second one is refused with a warning and false, so
// registering twice cannot swap the functions of a report.
bool RegisterReportKind(int kind, const ReportKindEntry &entry)
{
    if (kinds().contains(kind)) {
        qWarning("report kind %d is registered already", kind);
        return false;
    }
    kinds().insert(kind, entry);
    return true;
}

// This just logs the mismatch; a fill function that calls it still has to return false itself.
void WrongReportRequest(int kind)
{
    qCritical("report kind %d was opened with a request of another type", kind);
}

// Gives null for a kind that is not registered, which the window's methods test before use.
// Otherwise the pointer leads into the table itself, not to a copy.
const ReportKindEntry *FindReportKind(int kind)
{
    const auto found = kinds().constFind(kind);
    return found == kinds().cend() ? nullptr : &*found;
}

void RegisterLedgerReportKinds()
{
    ReportKindEntry general;
    general.caption = LedgerText::TarazKol;
    general.fill = [](Gfrm_H_PR &w) {
        // The box is shown by the fill, and its state goes into the query. Toggling it calls
        // refill, which ends up here again; setVisible does not emit toggled, so this makes no
        // loop.
        w.turnoverBox()->setVisible(true);
        const bool ok = w.fillGrid(GeneralTrialBalanceQuery(w.turnoverBox()->isChecked()), 3, 2, 2, false);
        if (ok) {
            ReportGridModel::Look look;
            look.debitColumn = 3;
            look.creditColumn = 2;
            look.fontColumns = 2;
            look.debitLike = {1};
            look.creditLike = {0};
            w.gridModel()->setLook(look);
        }
        w.setCaptions(LedgerText::ColTaraz4, {0.14, 0.14, 0.14, 0.14, 0.3, 0.07, 0.04});
        return ok;
    };
    general.print = [](Gfrm_H_PR &w) {
        PrintTarazKol(&w, w.windowTitle() + QStringLiteral(" - ") + DoreName, w.turnoverBox()->isChecked());
    };
    RegisterReportKind(ReportKind::TrialBalanceGeneral, general);

    // The table stores a copy of each entry, so this one local can have its caption changed and be
    // registered again for the next kinds.
    ReportKindEntry trial;
    trial.fill = fillTrialBalance;
    trial.print = printTrialBalance;
    trial.enter = enterTrialBalance;
    trial.caption = LedgerText::Taraz4;
    RegisterReportKind(ReportKind::TrialBalance4, trial);
    RegisterReportKind(ReportKind::TrialBalance4SubHeading, trial);
    trial.caption = LedgerText::Taraz2;
    RegisterReportKind(ReportKind::TrialBalance2, trial);
    RegisterReportKind(ReportKind::TrialBalance2SubHeading, trial);

    ReportKindEntry journal;
    journal.fill = fillJournal;
    journal.print = printJournal;
    journal.caption = LedgerText::Rozname;
    // A journal row carries the voucher's number, not its id, so the id is looked up before the
    // voucher is opened.
    journal.enter = [](Gfrm_H_PR &w, int row) {
        const DbResult id = Sql::first(FiscalConnection(), QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"),
                                       {w.cellNumber(row, 6)});
        openVoucher(w, id.toInt());
    };
    RegisterReportKind(JournalLines, journal);
    // Without an enter function drillDown returns at once, so the summaries registered below have
    // no drill-down.
    journal.enter = nullptr;
    journal.caption = LedgerText::Mahname;
    RegisterReportKind(JournalMonthly, journal);
    journal.caption = LedgerText::RoznameSum;
    RegisterReportKind(JournalDaily, journal);
    RegisterReportKind(JournalPerVoucher, journal);
    journal.caption = LedgerText::DaftarKol;
    RegisterReportKind(JournalLedgerBook, journal);

    ReportKindEntry ledger;
    ledger.fill = fillLedger;
    ledger.print = [](Gfrm_H_PR &w) {
        if (!w.request.ledger)
            return;
        QString title = LedgerText::PrintLedgers + DoreName;
        PrintLedger(&w, title, *w.request.ledger, w.request.dateRange, w.request.codeRange, w.request.ledgerTexts);
    };
    ledger.enter = [](Gfrm_H_PR &w, int row) {
        // The opening row names no line.
        if (w.cellNumber(row, 8) > 0)
            openVoucher(w, w.cellNumber(row, 9));
    };
    // The ledger entry sets no caption, so formLoad takes the window's title from the request,
    // where it can name the subject.
    for (int kind : {ReportKind::LedgerAccount, ReportKind::LedgerSubHeading, ReportKind::LedgerAccountSubHeading})
        RegisterReportKind(kind, ledger);
}

// Only the controls and their connections are made here; the rows come with formLoad. The edit,
// matching and turnover controls start hidden, and the fill function of a kind that uses them
// shows them.
Gfrm_H_PR::Gfrm_H_PR(const GeneralReportRequest &r, QWidget *parent)
    : FormBase(parent)
    , request(r)
{
    setObjectName(QStringLiteral("Gfrm_H_PR"));
    setLayoutDirection(Qt::RightToLeft);
    // The request's title serves until formLoad knows the final window title and sets the name
    // again.
    m_periodUse.setName(r.title);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->verticalHeader()->hide(); // every report numbers its rows in a column of its own
    // The user may widen a column to read it; the grid keeps what he set.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The filter sees the key presses before the table view does, which lets Return open the
    // current row.
    m_grid->installEventFilter(this);
    // The shares follow the grid's own width: a window's first resize comes
    // before its grid is laid out, and an empty grid gets no other.
    m_grid->viewport()->installEventFilter(this);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QGridLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setVerticalSpacing(0);
    m_side = new QLabel(m_frame);
    m_side->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), 0));
    frameLayout->addWidget(m_side, 1, 0);
    // From left to right TxT(0)..TxT(3): in a right-to-left grid column 0 is
    // the rightmost. Each box has its caption above it.
    for (int i = 3; i >= 0; --i) {
        m_totals[i] = new QLineEdit(m_frame);
        m_totals[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_totals[i]->setReadOnly(true);
        m_totals[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette p = m_totals[i]->palette();
        // Even boxes start red and odd ones blue. That suits the four-total layout, where credits
        // go to boxes 0 and 2 and debits to 1 and 3; Mandeh_Trz and showTotals repaint boxes they
        // use differently.
        p.setColor(QPalette::Text, i % 2 == 0 ? DarkRed : DarkBlue);
        m_totals[i]->setPalette(p);
        m_totalCaptions[i] = new QLabel(m_frame);
        m_totalCaptions[i]->setAlignment(Qt::AlignCenter);
        // Column 0 is taken by the side label, so box 3 goes to column 1 and box 0 to column 4.
        frameLayout->addWidget(m_totalCaptions[i], 0, 4 - i);
        frameLayout->addWidget(m_totals[i], 1, 4 - i);
    }
    m_frame->setVisible(false);

    m_print = new QPushButton(LedgerText::Print, this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_edit = new QPushButton(LedgerText::EditLine, this);
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_edit->setVisible(false);
    m_tatbigh = new QPushButton(LedgerText::Matching, this);
    m_tatbigh->setObjectName(QStringLiteral("cmdTatbigh"));
    m_tatbigh->setVisible(false);
    m_preview = new QPushButton(this);
    m_preview->setObjectName(QStringLiteral("cmd_MSHPrint"));
    m_preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_exit = new QPushButton(LedgerText::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_turnover = new QCheckBox(LedgerText::OnlyTurnover, this);
    m_turnover->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 0));
    m_turnover->setVisible(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_edit);
    bottom->addWidget(m_print);
    bottom->addWidget(m_exit);
    bottom->addWidget(m_turnover);
    bottom->addWidget(m_tatbigh);
    bottom->addStretch();
    bottom->addWidget(m_preview);
    bottom->addWidget(m_frame);
    m_groupBand = new ColumnGroupBand(m_grid, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBand);
    layout->addWidget(m_grid);
    // Without spacing the group band sits directly on the grid's headings. The six pixels added
    // next part the grid from the bottom row instead.
    layout->setSpacing(0);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    resize(900, 560);

    connect(m_print, &QPushButton::clicked, this, &Gfrm_H_PR::cmdPrint_Click);
    connect(m_edit, &QPushButton::clicked, this, &Gfrm_H_PR::cmdEdit_Click);
    connect(m_tatbigh, &QPushButton::clicked, this, &Gfrm_H_PR::cmdTatbigh_Click);
    connect(m_exit, &QPushButton::clicked, this, &Gfrm_H_PR::cmdExit_Click);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        QString caption;
        PreviewGrid(m_grid, caption, true, 1);
    });
    connect(m_turnover, &QCheckBox::toggled, this, [this] { refill(); });
}

void Gfrm_H_PR::formLoad()
{
    // This window always takes the first skin.
    ApplyFormSkin(this, 0);
    const ReportKindEntry *entry = FindReportKind(request.kind);
    if (!entry)
        return; // a kind nobody registered: an empty grid
    setWindowTitle(entry->caption.isEmpty() ? request.title : entry->caption);
    m_periodUse.setName(windowTitle());
    // The grid's print heads its pages with the range the report covers.
    QStringList range;
    // Blank parts are left out, so the separator appears only between two real ranges.
    for (const QString &part : {request.dateRange, request.codeRange}) {
        if (!part.trimmed().isEmpty())
            range << part.trimmed();
    }
    m_grid->setProperty(GridPrintRangeProperty, range.join(QStringLiteral("   ")));
    // The result of this first fill is kept for OpenReportWindow, which checks it before showing
    // the window. Later refills hand their result to their caller and leave the flag alone.
    m_fillFailed = !refill();
}

// Runs the kind's fill function again on the unchanged request. It serves the first load, the
// turnover box and the return from the line editor alike.
bool Gfrm_H_PR::refill()
{
    const ReportKindEntry *entry = FindReportKind(request.kind);
    if (!entry || !entry->fill)
        return false;
    const bool ok = entry->fill(*this);
    // Row 0 is chosen only when currentRow finds none. A remembered row that still exists counts
    // as found, which is why cmdEdit_Click selects its row again itself.
    if (ok && dataRows() > 0 && currentRow() < 0)
        selectRow(0);
    return ok;
}

// Null as long as the view has no ReportGridModel, so cell and setCaptions test it. The fill
// functions use it directly only after their rows are in place.
ReportGridModel *Gfrm_H_PR::gridModel() const
{
    return qobject_cast<ReportGridModel *>(m_grid->model());
}

int Gfrm_H_PR::dataRows() const
{
    return m_grid->model() ? m_grid->model()->rowCount() : 0;
}

int Gfrm_H_PR::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    if (i.isValid())
        return i.row();
    // A row chosen by selection alone counts as the current one.
    const QModelIndexList rows =
        m_grid->selectionModel() ? m_grid->selectionModel()->selectedRows() : QModelIndexList();
    if (!rows.isEmpty())
        return rows.first().row();
    // The last resort is the row selectRow remembered, and only while the grid still has it: row
    // 12 remembered against 10 rows gives -1.
    return m_chosenRow < dataRows() ? m_chosenRow : -1;
}

// A row outside the data is ignored, so callers may pass a row number from before a refill that
// left fewer rows.
void Gfrm_H_PR::selectRow(int row)
{
    if (!m_grid->model() || row < 0 || row >= dataRows())
        return;
    m_chosenRow = row;
    m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    m_grid->selectRow(row);
}

QVariant Gfrm_H_PR::cell(int row, int column) const
{
    const ReportGridModel *m = gridModel();
    return m ? m->cell(row, column) : QVariant();
}

qint64 Gfrm_H_PR::cellNumber(int row, int column) const
{
    // The number a cell's text begins with, 0 when none.
    const QString text = cell(row, column).toString().trimmed();
    // One sign and the digits after it are taken: "12/3" gives 12, "-7" gives -7, and "1,250"
    // stops at the comma and gives 1. Text that starts otherwise, a lone sign, or more digits than
    // a qint64 holds gives 0, which callers treat as no id.
    int end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.left(end).toLongLong();
}

QString Gfrm_H_PR::sideLabel() const
{
    return m_side->text();
}

bool Gfrm_H_PR::fillGrid(const ReportQuery &query, int debitColumn, int creditColumn, int fontColumns, bool tint,
                         const std::function<void(ReportGridModel &)> &prepare)
{
    return FillReportGrid(m_grid, FiscalConnection(), query.sql, query.values, tint, debitColumn, creditColumn,
                          fontColumns, true, prepare);
}

// The counterpart of fillGrid for rows already built in memory. Each call makes a fresh model,
// with look and rows complete before the view gets it.
void Gfrm_H_PR::fillRows(const QStringList &headings, const QList<QVariantList> &rows, int debitColumn,
                         int creditColumn, int fontColumns)
{
    auto *model = new ReportGridModel(m_grid);
    ReportGridModel::Look look;
    look.debitColumn = debitColumn;
    look.creditColumn = creditColumn;
    look.fontColumns = fontColumns;
    look.shadeLast = true;
    // The net balances beside the turnover look like their side.
    if (debitColumn == 3 && creditColumn == 2) {
        look.debitLike = {1};
        look.creditLike = {0};
    }
    model->setLook(look);
    model->setRows(headings, rows);
    // setModel does not delete the model it replaces, so the old one is released here, but only
    // when the grid is its parent. deleteLater keeps it alive until control is back in the event
    // loop, in case something still refers to it.
    QAbstractItemModel *old = m_grid->model();
    m_grid->setModel(model);
    if (old && old->parent() == m_grid)
        old->deleteLater();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void Gfrm_H_PR::setCaptions(const QString &captions, const QList<double> &widths)
{
    if (ReportGridModel *m = gridModel())
        m->setHeadings(captions.split(QLatin1Char('|')));
    // The kinds give their columns from the left, the row number last.
    ShowColumnsFromTheRight(m_grid);
    // The shares are kept, because each new width of the window or the grid has to be shared out
    // afresh.
    m_widths = widths;
    applyWidths();
}

void Gfrm_H_PR::setColumnGroups(const QList<ColumnGroup> &groups)
{
    // The constructor makes m_groupBand a ColumnGroupBand, a class local to this file, so the cast
    // holds.
    static_cast<ColumnGroupBand *>(m_groupBand)->setGroups(groups);
}

QStringList Gfrm_H_PR::columnGroupCaptions() const
{
    return static_cast<ColumnGroupBand *>(m_groupBand)->captions();
}

void Gfrm_H_PR::applyWidths()
{
    // The shares of the shown columns, taken together, fill the grid's width;
    // the column of the largest share gives way to those their headings or
    // cells make wider than their share, so that none is pushed out of sight.
    double shares = 0;
    int widest = -1;
    // Negative shares count as zero in the sum. The first of equally large shares wins, and widest
    // stays -1 when no column has a share.
    for (int c = 0; c < m_widths.size(); ++c) {
        shares += qMax(0.0, m_widths.at(c));
        if (m_widths.at(c) > 0 && (widest < 0 || m_widths.at(c) > m_widths.at(widest)))
            widest = c;
    }
    const int total = m_grid->viewport()->width();
    for (int c = 0; c < m_widths.size(); ++c) {
        m_grid->setColumnHidden(c, m_widths.at(c) <= 0);
        // A width is computed only for a positive share, so the sum is above zero when it divides.
        // Shares of 0.14, 0.14, 0.54, 0.12 and 0.03 add up to 0.97; in a grid 970 pixels wide they
        // give about 140, 140, 540, 120 and 30.
        if (m_widths.at(c) > 0)
            m_grid->setColumnWidth(c, int(total * m_widths.at(c) / shares));
    }
    SetGridElasticColumn(m_grid, widest);
}

void Gfrm_H_PR::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    applyWidths();
}

// Shows the totals in one of two layouts. With fourColumns the turnover and the net totals fill
// four boxes. Otherwise debit and credit move to boxes 2 and 1, box 0 shows their difference, and
// the label names its side; netDebit and netCredit are not used then.
void Gfrm_H_PR::Mandeh_Trz(qint64 debit, qint64 credit, bool fourColumns, qint64 netDebit, qint64 netCredit)
{
    const auto paint = [](QLineEdit *box, const QColor &colour) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, colour);
        box->setPalette(p);
    };
    // The first index is the layout, the second the box number, so each caption has to stand at
    // the same index as the total written below.
    const QString captions[2][4] = {
        {LedgerText::TotalBalance, LedgerText::TotalCredit, LedgerText::TotalDebit, QString()},
        {LedgerText::BalanceCredit, LedgerText::BalanceDebit, LedgerText::TotalCredit, LedgerText::TotalDebit}};
    for (int i = 0; i < 4; ++i) {
        m_totalCaptions[i]->setText(captions[fourColumns ? 1 : 0][i]);
        m_totalCaptions[i]->setVisible(fourColumns || i < 3);
    }
    if (fourColumns) {
        m_totals[3]->setText(FormatAmount(debit));
        m_totals[2]->setText(FormatAmount(credit));
        m_totals[1]->setText(FormatAmount(netDebit));
        m_totals[0]->setText(FormatAmount(netCredit));
        // Box 3 may have been hidden by an earlier call with three totals, so it is shown again
        // here.
        m_totals[3]->setVisible(true);
        m_side->clear();
    } else {
        m_totals[2]->setText(FormatAmount(debit));
        paint(m_totals[2], DarkBlue);
        m_totals[1]->setText(FormatAmount(credit));
        paint(m_totals[1], DarkRed);
        // The amount is shown without its sign, and label and colour tell the side. Debit 500 and
        // credit 800 give -300, shown as 300 in red with the credit label; equal sums show no
        // side.
        const qint64 balance = debit - credit;
        m_totals[0]->setText(FormatAmount(balance < 0 ? -balance : balance));
        m_totals[3]->setVisible(false);
        if (balance == 0) {
            m_side->clear();
        } else if (balance > 0) {
            m_side->setText(LedgerText::DebitSide);
            paint(m_totals[0], DarkBlue);
        } else {
            m_side->setText(LedgerText::CreditSide);
            paint(m_totals[0], DarkRed);
        }
    }
    m_frame->setVisible(true);
    keepPrintTotals();
}

// Shows up to four captioned totals, starting from box 3. Two totals fill boxes 3 and 2 and hide 1
// and 0, while entries beyond the fourth are not shown. The side label is cleared because these
// totals have no common side.
void Gfrm_H_PR::showTotals(const QList<QPair<QString, qint64>> &totals)
{
    m_side->clear();
    // TxT(3) is the rightmost box.
    for (int i = 0; i < 4; ++i) {
        const int box = 3 - i;
        const bool used = i < totals.size();
        m_totalCaptions[box]->setText(used ? totals.at(i).first : QString());
        m_totalCaptions[box]->setVisible(used);
        m_totals[box]->setVisible(used);
        if (!used)
            continue;
        const qint64 v = totals.at(i).second;
        // Zero is written out as a digit here, so a used box is not left to how FormatAmount
        // treats zero. Negative totals keep their sign and turn red.
        m_totals[box]->setText(v == 0 ? QStringLiteral("0") : FormatAmount(v));
        QPalette p = m_totals[box]->palette();
        p.setColor(QPalette::Text, v < 0 ? DarkRed : DarkBlue);
        m_totals[box]->setPalette(p);
    }
    m_frame->setVisible(true);
    keepPrintTotals();
}

void Gfrm_H_PR::keepPrintTotals()
{
    // The same totals close the grid's print, from the right as shown.
    QStringList line;
    for (int i = 3; i >= 0; --i) {
        // isVisibleTo asks whether the box is shown within the frame. isVisible would be false
        // during the first fill, since the window itself is not on screen yet, and the print would
        // lose its totals.
        if (m_totals[i]->isVisibleTo(m_frame) && !m_totalCaptions[i]->text().isEmpty())
            line << m_totalCaptions[i]->text() + QStringLiteral(": ") +
                        (m_totals[i]->text().isEmpty() ? QStringLiteral("0") : m_totals[i]->text());
    }
    // The boxes are walked from 3 to 0, so with three totals the last part is the balance in box
    // 0, and the side belongs behind it. With four totals the label is empty and nothing is added.
    if (!line.isEmpty() && !m_side->text().isEmpty())
        line.last() += QLatin1Char(' ') + m_side->text();
    m_grid->setProperty(GridPrintTotalsProperty, line.join(QStringLiteral("     ")));
}

void Gfrm_H_PR::cmdPrint_Click()
{
    const ReportKindEntry *entry = FindReportKind(request.kind);
    if (!entry || !entry->print || dataRows() == 0)
        return;
    m_print->setFocus();
    entry->print(*this);
    // The focus goes back to the grid, so the arrow keys and Return work on the rows again.
    m_grid->setFocus();
}

void Gfrm_H_PR::cmdEdit_Click()
{
    // A hidden button means the report has no line editing, so a direct call of this handler does
    // nothing there either.
    if (dataRows() == 0 || m_edit->isHidden() || !m_edit->isEnabled())
        return;
    m_edit->setFocus();
    const int row = currentRow() < 0 ? 0 : currentRow();
    // Column 8 holds the line's id in both the journal and the ledger, whose fills show this
    // button. A row without a positive id, like the ledger's opening row, has nothing to edit.
    const qint64 lineId = cellNumber(row, 8);
    if (lineId <= 0)
        return;
    // The stored-line editor belongs to the vouchers; it is reached by its
    // opener, and whether it saved is read from the line itself.
    const ActionOpener editor = FindOpener(QStringLiteral("EditSabtById"));
    if (!editor) {
        ShowMessage(LedgerText::NotReady, MessageType::Notice, windowTitle());
        return;
    }
    // The state is read before the editor opens and compared after the call. This works only if
    // the opener returns once the editing is done; an unchanged line then saves a refill.
    const QVariantList before = lineState(lineId);
    editor(this, true, int(lineId));
    if (lineState(lineId) == before) {
        m_grid->setFocus();
        return;
    }
    // The same request again: the edited line, the opening balance and the
    // running balance as they now stand.
    if (!refill())
        return;
    // If the edit removed the last line, this row may no longer exist, and selectRow then leaves
    // the selection alone.
    selectRow(row);
    m_grid->setFocus();
}

void Gfrm_H_PR::cmdTatbigh_Click()
{
    // The guards match those of cmdEdit_Click: the button has to be shown and enabled, and the
    // grid has to hold rows.
    if (m_tatbigh->isHidden() || !m_tatbigh->isEnabled() || dataRows() == 0)
        return;
    const int row = currentRow() < 0 ? 0 : currentRow();
    const qint64 lineId = cellNumber(row, 8);
    if (lineId <= 0)
        return; // the opening row
    const ActionOpener matching = FindOpener(QStringLiteral("ShowMach"));
    if (!matching) {
        ShowMessage(LedgerText::NotReady, MessageType::Notice, windowTitle());
        return;
    }
    // Unlike the line editor, the matching window is not followed by a refill, so the rows stay as
    // they were read.
    matching(this, true, int(lineId));
}

void Gfrm_H_PR::cmdExit_Click()
{
    UnloadForm(this);
}

// Opens what lies behind the current row through the kind's enter function; a kind without one
// ignores the call. Unlike the edit and matching buttons it does not fall back to row 0 when no
// row is current.
void Gfrm_H_PR::drillDown()
{
    const ReportKindEntry *entry = FindReportKind(request.kind);
    if (!entry || !entry->enter || dataRows() == 0)
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    m_print->setFocus();
    entry->enter(*this, row);
    m_grid->setFocus();
}

bool Gfrm_H_PR::eventFilter(QObject *watched, QEvent *event)
{
    // Only a new width: a scroll bar coming or going changes the height.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->size().width() != static_cast<QResizeEvent *>(event)->oldSize().width())
        applyWidths();
    // Return without modifiers opens the row and is consumed, so the table view does not handle it
    // as well. Other keys go on to the base class and from there to the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            drillDown();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Loading comes before showing, so a report whose fill failed never appears as an empty window.
// The caller gets false and the window is deleted at once, as it was not shown.
bool OpenReportWindow(QWidget *owner, const GeneralReportRequest &request)
{
    auto *w = new Gfrm_H_PR(request, owner);
    w->ensureLoaded();
    if (w->fillFailed()) {
        delete w;
        return false;
    }
    // From here the window frees itself on closing. It is not touched after ShowForm, because by
    // then it may already be gone.
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowForm(w, true);
    return true;
}
