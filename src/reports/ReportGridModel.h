#pragma once

#include "core/Database.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;

// The rows of one report statement for a grid, read as the grid shows them:
// a page when it opens, the next page each time the view reaches the last
// row, so a ledger of a million lines opens at once.
//
// A plain read runs on a connection of the model's own (the settings of the
// one it is given), inside a read-only transaction: the pages come from one
// snapshot, nothing it runs can write, and the open statement never holds
// back the work of the shared connection (an SQLite statement left open
// would keep that connection's writes uncommitted; a PostgreSQL one is
// discarded by the next statement). Being another connection, it sees what
// is committed, not what an open transaction of the given one wrote. Any
// other statement, and a read the model's connection cannot run (a
// temporary table of the given connection), runs on the given connection
// and is read to its end at once, so that what it wrote is finished.
//
// On PostgreSQL the plain read goes through a cursor of that transaction
// (DECLARE ... WITHOUT HOLD, then FETCH a page at a time): the server plans
// a cursor for its first rows, where it plans a statement for its whole
// result (a year's journal was sorted whole before its first row), and
// only pages travel. Reopening the model, or destroying it, closes the
// cursor with its transaction.
class ReportGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows read when the grid opens and on each later fetch.
    static constexpr int PageRows = 256;

    // How the columns look: amount columns (-1: none) in the amount format,
    // their colour and the font "H_Traffic"; the last `fontColumns`
    // columns the same font; `shadeLast` the last column grey.
    struct Look
    {
        int debitColumn = -1;
        int creditColumn = -1;
        int fontColumns = 0;
        bool shadeLast = false;
        // Further columns that look like the debit or the credit column
        // (the net balances beside the turnover of a trial balance).
        QList<int> debitLike;
        QList<int> creditLike;
        // A text colour of its own for a cell (the side of a running
        // balance); an invalid colour leaves the column's.
        std::function<QColor(const ReportGridModel &model, int row, int column)> cellColour;
        // A column that shows the row's number (1 for the first row)
        // whatever the statement put there.
        int rowNumberColumn = -1;
    };

    explicit ReportGridModel(QObject *parent = nullptr);
    ~ReportGridModel() override;

    // Rows of a page (PageRows unless set); takes effect at the next read.
    void setPageRows(int rows) { m_pageRows = rows > 0 ? rows : PageRows; }
    int pageRows() const { return m_pageRows; }

    void setLook(const Look &look) { m_look = look; }

    // Shapes the rows a statement gives into the rows the grid shows, in
    // the statement's order and page by page (a stock card's running
    // totals): `take` turns one row read into none, one or more rows,
    // `finish` adds what follows the last. The grid's columns are
    // `headings`. Set before open().
    struct RowShaper
    {
        QStringList headings;
        std::function<void(const QSqlQuery &row, QList<QVariantList> &out)> take;
        std::function<void(QList<QVariantList> &out)> finish;
    };
    void setRowShaper(const RowShaper &shaper) { m_shaper = shaper; }
    const Look &look() const { return m_look; }
    // The column captions, one per column (missing ones stay empty).
    void setHeadings(const QStringList &captions);
    // Rows already worked out (a report built in memory): the model holds
    // them all and reads nothing.
    void setRows(const QStringList &headings, const QList<QVariantList> &rows);
    // The stored value of a cell (not its display text); invalid outside.
    QVariant cell(int row, int column) const;

    // Runs `sql` with `values` bound to its "?" in order and reads the
    // first page. False (and lastError()) when the statement failed.
    bool open(Database &source, const QString &sql, const QVariantList &values = {});
    QSqlError lastError() const { return m_error; }
    QString statement() const { return m_sql; }
    Dialect dialect() const { return m_dialect; }

    // Every row has been read (the statement is closed).
    bool isComplete() const { return m_complete; }
    // Reads every remaining row (printing). False when reading failed.
    bool fetchAll();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // Reading a later page failed; the rows read so far stay.
    void fetchFailed(const QSqlError &error);

private:
    // Runs the statement on `conn` into m_query.
    bool run(Database &conn, const QString &sql, const QVariantList &values);
    // Asks the open cursor for up to `rows` more rows into m_query.
    bool fetchFromCursor(int rows);
    // Reads up to `limit` rows (-1: all), announcing them to views unless
    // the model is being reset; false when reading failed.
    bool readRows(int limit, bool announce);
    void release();
    bool isAmountColumn(int column) const;

    // Appends shaped rows as cells; answers how many.
    int appendShaped(const QList<QVariantList> &rows);

    Look m_look;
    RowShaper m_shaper;
    QString m_sql;
    Dialect m_dialect = Dialect::SQLite;
    QSqlError m_error;
    std::unique_ptr<Database> m_own;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_headings;
    QVariantList m_cells; // row after row
    int m_rows = 0;
    bool m_complete = true;
    int m_pageRows = PageRows;
    bool m_cursor = false; // m_query holds a FETCH of the own connection's cursor
    int m_cursorLeft = 0;  // rows that FETCH may still hold
};
