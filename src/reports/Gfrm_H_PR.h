#pragma once

#include "core/PeriodUsers.h"
#include "reports/engine/LedgerReports.h"
#include "ui/FormBase.h"

#include <QStringList>
#include <QVariant>
#include <any>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ReportGridModel;
class Gfrm_H_PR;

// What a report window shows: the kind with its title, date text and code,
// and the request its filler runs (kept, so that a refill after a line
// edit runs the same request again, opening balance included).
struct GeneralReportRequest
{
    int kind = 0; // a ReportKind::Id
    QString title;
    QString dateText; // the first date of a trial balance's filter
    int code = 0;     // its first voucher number
    std::optional<TrialBalanceRequest> trialBalance;
    std::optional<LedgerRequest> ledger;
    std::optional<JournalRequest> journal;
    // The printed captions of this report: date and voucher ranges, and
    // for a ledger the account code and name and the sub-heading code and
    // name.
    QString dateRange;
    QString codeRange;
    QStringList ledgerTexts;
    // The request of a kind registered by a later module, of the type that
    // kind registered (TypedReportKind).
    std::any extra;
};

// One report kind of the grid window: its caption (empty: the request's
// title), its filler, its print (empty: the kind prints nothing) and where
// Enter on a row leads (empty: nowhere). Later modules register their
// kinds from their install functions.
struct ReportKindEntry
{
    QString caption;
    std::function<bool(Gfrm_H_PR &)> fill;
    std::function<void(Gfrm_H_PR &)> print;
    std::function<void(Gfrm_H_PR &, int row)> enter;
};
// Registers a kind under its id (ReportKind::Id). An id registered before
// keeps its first entry: the second registration is refused (false).
bool RegisterReportKind(int kind, const ReportKindEntry &entry);
const ReportKindEntry *FindReportKind(int kind);
// Registers kinds 0 to 12 (trial balances, journals, ledgers).
void RegisterLedgerReportKinds();

// The report grid window: every grid report of the program, one instance
// per request, modal over the window that asked.
class Gfrm_H_PR : public FormBase
{
    Q_OBJECT
public:
    explicit Gfrm_H_PR(const GeneralReportRequest &request, QWidget *parent = nullptr);

    // The request (zNoe_Tr, HPr_Title, Sfl_Date and Sfl_Code are its kind,
    // title, date text and code).
    GeneralReportRequest request;
    int zNoe_Tr() const { return request.kind; }

    QTableView *MSH() const { return m_grid; }
    ReportGridModel *gridModel() const;
    // Data rows of the grid (0 when it holds none) and the current one (-1).
    int dataRows() const;
    int currentRow() const;
    // Makes a data row the current one.
    void selectRow(int row);
    // The stored value of a cell; its leading number as a whole number.
    QVariant cell(int row, int column) const;
    qint64 cellNumber(int row, int column) const;

    QPushButton *cmdPrint() const { return m_print; }
    QPushButton *cmdEdit() const { return m_edit; }
    QPushButton *cmdTatbigh() const { return m_tatbigh; }
    QCheckBox *turnoverBox() const { return m_turnover; }
    QLineEdit *totalBox(int i) const { return m_totals[i]; }
    QString sideLabel() const;

    // Fills the grid with a statement (page by page) or with rows worked out
    // in memory; captions joined by "|" and widths as shares of the grid.
    bool fillGrid(const ReportQuery &query, int debitColumn, int creditColumn, int fontColumns, bool tint,
                  const std::function<void(ReportGridModel &)> &prepare = {});
    void fillRows(const QStringList &headings, const QList<QVariantList> &rows, int debitColumn, int creditColumn,
                  int fontColumns);
    void setCaptions(const QString &captions, const QList<double> &widths);
    // Captions over runs of columns (model columns first..last), in a band
    // above the grid's headings: two runs under the same headings read
    // apart. None hides the band.
    struct ColumnGroup
    {
        int first, last;
        QString caption;
    };
    void setColumnGroups(const QList<ColumnGroup> &groups);
    QStringList columnGroupCaptions() const;

    // The totals line: four totals (debit, credit turnover, net debit, net
    // credit) or two and the balance with its side.
    void Mandeh_Trz(qint64 debit, qint64 credit, bool fourColumns, qint64 netDebit = 0, qint64 netCredit = 0);
    // A totals line of up to four captioned amounts, the first on the right;
    // a negative amount shows in red.
    void showTotals(const QList<QPair<QString, qint64>> &totals);

    // Button handlers (the hot keys reach them too).
    void cmdPrint_Click();
    void cmdEdit_Click();
    void cmdTatbigh_Click();
    void cmdExit_Click();
    // Enter on a row.
    void drillDown();
    // Fills the grid by the kind.
    bool refill();
    // The first fill failed (and said so): the report is not shown.
    bool fillFailed() const { return m_fillFailed; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidths();
    // The totals shown close the grid's print as well.
    void keepPrintTotals();

    PeriodConnectionUse m_periodUse;
    QTableView *m_grid;
    QWidget *m_groupBand;
    QFrame *m_frame;
    QLineEdit *m_totals[4];
    QLabel *m_totalCaptions[4];
    QLabel *m_side;
    QPushButton *m_print;
    QPushButton *m_edit;
    QPushButton *m_tatbigh;
    QPushButton *m_preview;
    QPushButton *m_exit;
    QCheckBox *m_turnover;
    QList<double> m_widths;
    int m_chosenRow = -1; // the row selectRow chose, while the view has no current index
    bool m_fillFailed = false;
};

// Opens a report window on the request, modally over `owner`; returns when
// it closes. A report whose first fill fails (a failed opening balance, a
// failed read: the failure is already reported) is not shown: false.
bool OpenReportWindow(QWidget *owner, const GeneralReportRequest &request);

// A kind whose filler, print and Enter take a request of type `Request`,
// handed over in GeneralReportRequest::extra. The type is checked once, where
// the request is taken out (TakeReportRequest): a window opened with another
// type fills nothing, so it is not shown, and prints and opens nothing.
template <class Request> struct TypedReportKind
{
    QString caption;
    std::function<bool(Gfrm_H_PR &, const Request &)> fill;
    std::function<void(Gfrm_H_PR &, const Request &)> print;
    std::function<void(Gfrm_H_PR &, const Request &, int row)> enter;
};

// Logs a request of the wrong type for `kind` (a fault of the caller's code).
void WrongReportRequest(int kind);

// The request of the window's kind, or null (logged) when it holds another type.
template <class Request> const Request *TakeReportRequest(const GeneralReportRequest &request)
{
    const Request *r = std::any_cast<Request>(&request.extra);
    if (!r)
        WrongReportRequest(request.kind);
    return r;
}

template <class Request> bool RegisterReportKind(int kind, const TypedReportKind<Request> &typed)
{
    ReportKindEntry e;
    e.caption = typed.caption;
    if (typed.fill)
        e.fill = [fill = typed.fill](Gfrm_H_PR &w) {
            const Request *r = TakeReportRequest<Request>(w.request);
            return r && fill(w, *r);
        };
    if (typed.print)
        e.print = [print = typed.print](Gfrm_H_PR &w) {
            if (const Request *r = TakeReportRequest<Request>(w.request))
                print(w, *r);
        };
    if (typed.enter)
        e.enter = [enter = typed.enter](Gfrm_H_PR &w, int row) {
            if (const Request *r = TakeReportRequest<Request>(w.request))
                enter(w, *r, row);
        };
    return RegisterReportKind(kind, e);
}
