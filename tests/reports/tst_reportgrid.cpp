#include "core/CoreServices.h"
#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportPdf.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/frmSQL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString SevenColumns =
    QStringLiteral("SELECT 1 AS a, 'x' AS b, 1234567 AS c, 0 AS d, -2500 AS e, 'f' AS f, 'g' AS g FROM Grid_Rows");

void makeRows(Database &db, int rows)
{
    QSqlQuery q(db.sql());
    q.exec("CREATE TABLE Grid_Rows (N INTEGER)");
    for (int i = 0; i < rows; ++i)
        q.exec(QStringLiteral("INSERT INTO Grid_Rows VALUES (%1)").arg(i));
}

QString scalar(Database &db, const QString &sql)
{
    QSqlQuery q(db.sql());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Grid_Pages: N 1..rows in order, Amount N * 10, Note "line N".
bool makePages(Database &db, int rows)
{
    QSqlQuery q(db.sql());
    return q.exec("CREATE TABLE Grid_Pages (N INTEGER, Amount BIGINT, Note VARCHAR(20))") &&
           q.exec(QStringLiteral("INSERT INTO Grid_Pages (N, Amount, Note) "
                                 "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                 "SELECT n, n * 10, 'line ' || n FROM s")
                      .arg(rows));
}

// PostgreSQL: sessions of this database inside a transaction, and those
// whose last statement asked a cursor for rows (the grid's own connection).
int openTransactions(Database &db)
{
    return scalar(db, "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND state = 'idle in transaction'")
        .toInt();
}
int cursorReaders(Database &db)
{
    return scalar(db, "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND query LIKE 'FETCH FORWARD%'")
        .toInt();
}

// Fetches page after page as a view would; every page but the last full.
bool readPages(ReportGridModel &model, int pageRows)
{
    while (model.canFetchMore(QModelIndex())) {
        const int before = model.rowCount();
        model.fetchMore(QModelIndex());
        const int got = model.rowCount() - before;
        if (got > pageRows || (got < pageRows && model.canFetchMore(QModelIndex())))
            return false;
    }
    return model.isComplete();
}

int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}
} // namespace

class TstReportGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        static QTemporaryDir home; // logs of the error road stay in the test's folder
        qputenv("MELVORAN_HOME", home.path().toUtf8());
    }
    void amountFormat_data();
    void amountFormat();
    void fillFormatsColumns_data();
    void fillFormatsColumns();
    void columnsReadFromTheRight();
    void emptyResultKeepsHeadings();
    void failedQueryKeepsTheGrid();
    void failedStatementIsLoggedWithoutItsValues();
    void pagesRenderToPdf_data();
    void pagesRenderToPdf();
    void printShowsWhatTheGridShows();
    void servicesInstalled();
    void largeGridFetchesAsItScrolls_data();
    void largeGridFetchesAsItScrolls();
    void boundValuesAreOnlyValues_data();
    void boundValuesAreOnlyValues();
    void writingStatementIsFinished();
    void temporaryTableOfTheConnectionIsShown();
    void pagesArriveInOrder_data();
    void pagesArriveInOrder();
    void reopeningStartsAfresh();
    void openGridKeepsItsSnapshot();
    void readingConnectionIsKeptReady();
};

void TstReportGrid::amountFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero shows") << QVariant(0) << "0";
    QTest::newRow("groups") << QVariant(1234567) << "1,234,567";
    QTest::newRow("negative") << QVariant(-2500) << "-2,500";
    QTest::newRow("big") << QVariant(qint64(922337203685477)) << "922,337,203,685,477";
    QTest::newRow("text stays") << QVariant("abc") << "abc";
}

void TstReportGrid::amountFormat()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(FormatGridAmount(value), text);
}

void TstReportGrid::fillFormatsColumns_data()
{
    QTest::addColumn<int>("debit");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("fonts");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("credit only") << -1 << 2 << 0 << 2 << GridColour::Credit << "1,234,567";
    QTest::newRow("debit only") << 4 << -1 << 0 << 4 << GridColour::Debit << "-2,500";
    QTest::newRow("same column") << 3 << 3 << 0 << 3 << GridColour::DebitAndCredit << "0";
    QTest::newRow("two font columns") << -1 << -1 << 2 << 6 << QColor() << "g";
}

void TstReportGrid::fillFormatsColumns()
{
    QFETCH(int, debit);
    QFETCH(int, credit);
    QFETCH(int, fonts);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    TestDatabase t;
    makeRows(t.db(), 2);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, {}, true, debit, credit, fonts, true));
    QAbstractItemModel *m = grid.model();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->columnCount(), 7);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("c"));
    const QModelIndex cell = m->index(0, column);
    QCOMPARE(cell.data().toString(), text);
    if (colour.isValid())
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
    if (fonts > 0) {
        QCOMPARE(m->index(0, 6).data(Qt::FontRole).value<QFont>().family(), QString("H_Traffic"));
        QCOMPARE(m->index(0, 5).data(Qt::FontRole).value<QFont>().family(), QString("H_Traffic"));
        QVERIFY(!m->index(0, 4).data(Qt::FontRole).isValid());
    } else {
        QCOMPARE(m->index(0, column).data(Qt::FontRole).value<QFont>().family(), QString("H_Traffic"));
        // Columns that are not amounts keep their text as it came.
        QCOMPARE(m->index(0, 1).data().toString(), QString("x"));
    }
    // The last column is shaded.
    QCOMPARE(m->index(1, 6).data(Qt::BackgroundRole).value<QColor>(), GridColour::Heading);
}

// The statements name their columns from the left, the row number last: the
// grid shows them from the right, the last first, with no row numbers of its
// own beside the statement's; a fill with other columns is laid out anew.
void TstReportGrid::columnsReadFromTheRight()
{
    TestDatabase t;
    makeRows(t.db(), 2);
    QTableView grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    for (const QString &sql :
         {SevenColumns, QStringLiteral("SELECT 'x' AS b, 1 AS RowNo FROM Grid_Rows"), SevenColumns}) {
        QVERIFY(FillReportGrid(&grid, t.db(), sql, {}, true, -1, -1, 0, true));
        const QHeaderView *header = grid.horizontalHeader();
        const int columns = grid.model()->columnCount();
        for (int c = 0; c < columns; ++c)
            QCOMPARE(header->visualIndex(c), columns - 1 - c);
        QVERIFY(grid.verticalHeader()->isHidden());
    }
}

void TstReportGrid::emptyResultKeepsHeadings()
{
    TestDatabase t;
    makeRows(t.db(), 0);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, {}, false, -1, -1, 0, false));
    QCOMPARE(grid.model()->rowCount(), 0);
    QCOMPARE(grid.model()->columnCount(), 7);
}

void TstReportGrid::failedQueryKeepsTheGrid()
{
    TestDatabase t;
    makeRows(t.db(), 1);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, {}, false, -1, -1, 0, false));
    QAbstractItemModel *before = grid.model();
    ScriptedMessages messages;
    int errorWindows = 0;
    Forms().showErrorWindow = [&](const QString &, const QString &) { ++errorWindows; };
    LastErrText.clear();
    QVERIFY(!FillReportGrid(&grid, t.db(), "SELECT * FROM No_Such_Table", {}, false, -1, -1, 0, false));
    Forms().showErrorWindow = nullptr;
    QCOMPARE(messages.count() + errorWindows, 1);
    QVERIFY(!LastErrText.isEmpty());
    QCOMPARE(grid.model(), before);
    QCOMPARE(grid.model()->rowCount(), 1);
}

void TstReportGrid::failedStatementIsLoggedWithoutItsValues()
{
    TestDatabase t;
    makeRows(t.db(), 1);
    QTableView grid;
    ScriptedMessages messages;
    Forms().showErrorWindow = [](const QString &, const QString &) {};
    // As typed into the console: a password and an amount in a failing statement.
    QVERIFY(!FillReportGrid(&grid, t.db(),
                            "UPDATE No_Such_Table SET Pass = 'Hunter2Secret' WHERE Amount = 9876543 -- note", {}, false,
                            -1, -1, 0, false));
    Forms().showErrorWindow = nullptr;
    const QString folder = qEnvironmentVariable("MELVORAN_HOME") + QStringLiteral("/Error");
    for (const char *name : {"Log.log", "Error.log"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), name);
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("No_Such_Table"), name);
        QVERIFY2(!text.contains("Hunter2Secret"), name);
        QVERIFY2(!text.contains("9876543"), name);
        QVERIFY2(!text.contains("note"), name);
        // Readable by their owner only.
        QCOMPARE(f.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser),
                 QFileDevice::Permissions());
    }
    QCOMPARE(QFileInfo(folder).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther | QFileDevice::ExeGroup),
             QFileDevice::Permissions());
}

void TstReportGrid::pagesRenderToPdf_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("several");
    QTest::newRow("one row, one page") << 1 << false << false;
    QTest::newRow("no rows, one page") << 0 << true << false;
    QTest::newRow("many rows, pages") << 400 << true << true;
}

void TstReportGrid::pagesRenderToPdf()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(bool, several);
    QStandardItemModel model(rows, 3);
    model.setHorizontalHeaderLabels({"رديف", "شرح", "مبلغ"});
    for (int r = 0; r < rows; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::number(r + 1)));
        model.setItem(r, 1, new QStandardItem("سند شماره " + QString::number(r)));
        model.setItem(r, 2, new QStandardItem(FormatGridAmount(r * 1000)));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    GridPrintSettings s;
    s.company = "شركت نمونه";
    s.address = "تهران";
    s.caption = "پيش نمايش";
    s.landscape = landscape;
    const int pages = RenderGridPages(printer, model, s);
    QVERIFY(pages >= 1);
    QCOMPARE(pages > 1, several);
    QCOMPARE(printer.pageLayout().orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(pdfPages(path), pages);
}

// The grid's print reads as the window does: its shown columns from the
// right, never a hidden id, the range under the caption, the totals after
// the last row, and the user and print date in the footer.
void TstReportGrid::printShowsWhatTheGridShows()
{
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({"رديف", "شرح", "مبلغ", "ID_S"});
    const char *rows[2][4] = {{"1", "اجاره دفتر", "1,250,000", "987654"}, {"2", "حقوق", "3,000", "987655"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(rows[r][c])));
    QTemporaryDir dir;
    const QString path = dir.filePath("shown.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    GridPrintSettings s;
    s.company = "شركت نمونه";
    s.caption = "دفتر حساب";
    s.range = "از تاريخ 1393/01/01 تا تاريخ 1393/12/29";
    s.totals = "جمع بدهكار: 1,253,000";
    s.user = "مدير";
    s.printDate = "1393/08/10";
    s.columns = {0, 1, 2};
    QCOMPARE(RenderGridPages(printer, model, s), 1);
    ReportPdf::keep(path);
    const QString text = ReportPdf::text(path);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.contains(ReportPdf::fold("رديف شرح مبلغ")), qPrintable(text));
    QVERIFY(text.contains(ReportPdf::fold("1 اجاره دفتر 1,250,000")));
    QVERIFY(text.contains(ReportPdf::fold(s.range)));
    // The totals line (the tool reorders the colon around the number).
    QVERIFY(text.contains(ReportPdf::fold("جمع بدهكار")));
    QVERIFY(text.contains("1,253,000"));
    QVERIFY(!text.contains("ID_S"));
    QVERIFY(!text.contains("987654"));
    // Who printed it and when, as the other reports say.
    QVERIFY(text.contains(ReportPdf::fold("مدير")));
    QVERIFY(text.contains("1393/08/10"));
}

void TstReportGrid::servicesInstalled()
{
    GridHooks() = GridService();
    InstallReportGridServices();
    QVERIFY(GridHooks().fillReportGrid);
    QVERIFY(GridHooks().previewGrid);
}

void TstReportGrid::largeGridFetchesAsItScrolls_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("plain") << "SELECT N, Amount FROM Grid_Big ORDER BY N" << QVariantList();
    QTest::newRow("bound") << "SELECT N, Amount FROM Grid_Big WHERE N > ? AND Amount >= ? ORDER BY N"
                           << QVariantList{0, qint64(0)};
}

void TstReportGrid::largeGridFetchesAsItScrolls()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    constexpr int Total = 200000;
    TestDatabase t;
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec("CREATE TABLE Grid_Big (N INTEGER, Amount BIGINT)"));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO Grid_Big (N, Amount) "
                                   "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                   "SELECT n, n * 10 FROM s")
                        .arg(Total)),
             qPrintable(q.lastError().text()));

    QTableView grid;
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(FillReportGrid(&grid, t.db(), sql, values, false, 1, -1, 0, false));
    auto *model = qobject_cast<ReportGridModel *>(grid.model());
    QVERIFY(model);
    QCoreApplication::processEvents();
    // Opening read one page, not the table.
    QCOMPARE(model->rowCount(), ReportGridModel::PageRows);
    QVERIFY(model->canFetchMore(QModelIndex()));
    QCOMPARE(model->index(0, 1).data().toString(), QString("10"));

    // The shared connection is not held by the open grid: what it writes
    // meanwhile is committed and seen by others, and the grid still reads on.
    QVERIFY(q.exec("UPDATE Grid_Big SET Amount = 5 WHERE N = 1"));
    Database other;
    QVERIFY(other.open(t.settings()));
    QCOMPARE(scalar(other, "SELECT Amount FROM Grid_Big WHERE N = 1"), QString("5"));

    grid.scrollToBottom();
    QCoreApplication::processEvents();
    const int afterScroll = model->rowCount();
    QVERIFY2(afterScroll > ReportGridModel::PageRows && afterScroll < Total, qPrintable(QString::number(afterScroll)));
    QCOMPARE(model->index(afterScroll - 1, 0).data().toInt(), afterScroll);

    // Printing reads the rest.
    QVERIFY(FetchAllGridRows(model));
    QCOMPARE(model->rowCount(), Total);
    QVERIFY(model->isComplete());
    QVERIFY(!model->canFetchMore(QModelIndex()));
    QCOMPARE(model->index(Total - 1, 0).data().toInt(), Total);
    QCOMPARE(model->index(Total - 1, 1).data().toString(), QString("2,000,000"));
}

void TstReportGrid::boundValuesAreOnlyValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("apostrophe") << "O'Reilly" << 1;
    QTest::newRow("always true") << "x' OR '1'='1" << 1;
    QTest::newRow("second statement") << "'; DROP TABLE Grid_Names; --" << 1;
    QTest::newRow("no such name") << "' OR 1=1 --" << 0;
}

void TstReportGrid::boundValuesAreOnlyValues()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    TestDatabase t;
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec("CREATE TABLE Grid_Names (N INTEGER, Name VARCHAR(60))"));
    const QStringList stored{"plain", "O'Reilly", "x' OR '1'='1", "'; DROP TABLE Grid_Names; --"};
    for (int i = 0; i < stored.size(); ++i) {
        QVERIFY(q.prepare("INSERT INTO Grid_Names (N, Name) VALUES (?, ?)"));
        q.addBindValue(i + 1);
        q.addBindValue(stored.at(i));
        QVERIFY(q.exec());
    }
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), "SELECT N, Name FROM Grid_Names WHERE Name = ? AND N > ?", {name, 0}, false,
                           -1, -1, 0, false));
    QCOMPARE(grid.model()->rowCount(), rows);
    if (rows)
        QCOMPARE(grid.model()->index(0, 1).data().toString(), name);
    QCOMPARE(scalar(t.db(), "SELECT COUNT(*) FROM Grid_Names"), QString::number(stored.size()));
}

void TstReportGrid::writingStatementIsFinished()
{
    // A statement that writes (the console's, once asked) runs on the
    // connection it was given and is finished at once: others see it.
    TestDatabase t;
    makeRows(t.db(), 3);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), "UPDATE Grid_Rows SET N = N + ? WHERE N >= ?", {100, 1}, false, -1, -1, 0,
                           false));
    auto *model = qobject_cast<ReportGridModel *>(grid.model());
    QVERIFY(model);
    QVERIFY(model->isComplete());
    QCOMPARE(model->columnCount(), 0);
    Database other;
    QVERIFY(other.open(t.settings()));
    QCOMPARE(scalar(other, "SELECT SUM(N) FROM Grid_Rows"), QString("203"));
}

void TstReportGrid::temporaryTableOfTheConnectionIsShown()
{
    // A report's scratch rows in a temporary table of its connection are
    // out of reach of the model's own connection: read on the given one.
    TestDatabase t;
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec("CREATE TEMP TABLE Grid_Scratch (N INTEGER)"));
    QVERIFY(q.exec("INSERT INTO Grid_Scratch VALUES (1)"));
    QVERIFY(q.exec("INSERT INTO Grid_Scratch VALUES (2)"));
    QTableView grid;
    ScriptedMessages messages;
    QVERIFY(FillReportGrid(&grid, t.db(), "SELECT N FROM Grid_Scratch WHERE N >= ? ORDER BY N", {2}, false, -1, -1, 0,
                           false));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(grid.model()->rowCount(), 1);
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QString("2"));
}

void TstReportGrid::pagesArriveInOrder_data()
{
    QTest::addColumn<int>("pageRows");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("first");
    const QString all = QStringLiteral("SELECT N, Amount, Note FROM Grid_Pages ORDER BY N");
    const QString bound = QStringLiteral(
        "SELECT N, Amount, Note FROM Grid_Pages WHERE N >= ? AND Note <> 'why?' AND Amount > ? ORDER BY N");
    QTest::newRow("pages of 7") << 7 << all << QVariantList() << 1;
    QTest::newRow("pages of 7, values bound") << 7 << bound << QVariantList{21, qint64(0)} << 21;
    QTest::newRow("last page exactly full") << 100 << all << QVariantList() << 1;
    QTest::newRow("one page holds all") << 500 << bound << QVariantList{1, qint64(0)} << 1;
}

void TstReportGrid::pagesArriveInOrder()
{
    QFETCH(int, pageRows);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, first);
    constexpr int Total = 300;
    TestDatabase t;
    QVERIFY(makePages(t.db(), Total));
    const int expected = Total - first + 1;
    {
        ReportGridModel model;
        model.setPageRows(pageRows);
        QVERIFY2(model.open(t.db(), sql, values), qPrintable(model.lastError().text()));
        QCOMPARE(model.rowCount(), qMin(pageRows, expected));
        QCOMPARE(model.columnCount(), 3);
        if (t.db().dialect() == Dialect::PostgreSQL && pageRows < expected) {
            // The server keeps the result: the grid's connection asks for pages.
            QCOMPARE(cursorReaders(t.db()), 1);
        }
        QVERIFY(readPages(model, pageRows));
        QCOMPARE(model.rowCount(), expected);
        // In order, none lost, none twice.
        qint64 sum = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            QCOMPARE(model.cell(r, 0).toInt(), first + r);
            QCOMPARE(model.cell(r, 2).toString(), QStringLiteral("line %1").arg(first + r));
            sum += model.cell(r, 1).toLongLong();
        }
        QCOMPARE(QString::number(sum),
                 scalar(t.db(), QStringLiteral("SELECT SUM(Amount) FROM Grid_Pages WHERE N >= %1").arg(first)));
        // Read to its end, nothing of it stays open.
        if (t.db().dialect() == Dialect::PostgreSQL)
            QCOMPARE(openTransactions(t.db()), 0);
    }
}

void TstReportGrid::reopeningStartsAfresh()
{
    // A refill (another order, or the same report after a change) drops
    // the rows and the open read of the last one and starts at its first.
    TestDatabase t;
    QVERIFY(makePages(t.db(), 300));
    const bool pg = t.db().dialect() == Dialect::PostgreSQL;
    ReportGridModel model;
    model.setPageRows(7);
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages ORDER BY N"));
    model.fetchMore(QModelIndex());
    QCOMPARE(model.rowCount(), 14);
    if (pg)
        QCOMPARE(openTransactions(t.db()), 1);

    QVERIFY(Sql::exec(t.db(), "INSERT INTO Grid_Pages (N, Amount, Note) VALUES (?, ?, ?)",
                      {0, 0, QStringLiteral("line 0")}));
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages ORDER BY N DESC"));
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.cell(0, 0).toInt(), 300);
    QCOMPARE(model.cell(6, 0).toInt(), 294);
    if (pg)
        QCOMPARE(openTransactions(t.db()), 1); // the new read only
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages WHERE N < ? ORDER BY N", {5}));
    QVERIFY(model.isComplete());
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.cell(0, 0).toInt(), 0); // the row written since the first read
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages ORDER BY N"));
    QVERIFY(!model.isComplete());
    // Closing the grid ends its read at once: the table is free for a
    // change that has to wait for every reader.
    model.setRows({}, {});
    if (pg) {
        QCOMPARE(openTransactions(t.db()), 0);
        QSqlQuery q(t.db().sql());
        QVERIFY(q.exec("SET lock_timeout = 3000"));
        QVERIFY2(q.exec("ALTER TABLE Grid_Pages ADD COLUMN Extra INTEGER"), qPrintable(q.lastError().text()));
    }
}

void TstReportGrid::openGridKeepsItsSnapshot()
{
    // A grid shows the rows as they stood when it opened. A transaction open
    // on the given connection meanwhile writes on without waiting for it,
    // and neither its uncommitted rows nor its commit show in the pages
    // still to come; reopening shows them.
    TestDatabase t;
    QVERIFY(makePages(t.db(), 300));
    ReportGridModel model;
    model.setPageRows(7);
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages WHERE N > ? ORDER BY N", {0}));
    {
        Transaction tx(t.db());
        QVERIFY(tx.isActive());
        QVERIFY(Sql::exec(t.db(), "UPDATE Grid_Pages SET Amount = ? WHERE N = ?", {qint64(-1), 200}));
        QVERIFY(Sql::exec(t.db(), "INSERT INTO Grid_Pages (N, Amount, Note) VALUES (?, ?, ?)",
                          {301, 1, QStringLiteral("new")}));
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), 14);
        QVERIFY(tx.commit());
    }
    QVERIFY(readPages(model, 7));
    QCOMPARE(model.rowCount(), 300);
    QCOMPARE(model.cell(199, 1).toLongLong(), qint64(2000));
    QVERIFY(model.open(t.db(), "SELECT N, Amount FROM Grid_Pages WHERE N > ? ORDER BY N", {0}));
    QVERIFY(readPages(model, 7));
    QCOMPARE(model.rowCount(), 301);
    QCOMPARE(model.cell(199, 1).toLongLong(), qint64(-1));
}

void TstReportGrid::readingConnectionIsKeptReady()
{
    // A grid's own connection stays ready for the next grid while the given
    // connection is open; one the server has ended is replaced by a new one
    // (still a paged read); none outlives the given connection, nor reads a
    // database it was not opened on.
    TestDatabase t;
    QVERIFY(makePages(t.db(), 30));
    const QString sql = QStringLiteral("SELECT N, Note FROM Grid_Pages ORDER BY N");
    const qsizetype before = QSqlDatabase::connectionNames().size();
    {
        ReportGridModel first;
        first.setPageRows(7);
        QVERIFY(first.open(t.db(), sql));
        QVERIFY(!first.isComplete());
    }
    QCOMPARE(QSqlDatabase::connectionNames().size(), before + 1);
    if (t.db().dialect() == Dialect::PostgreSQL)
        QVERIFY(Sql::first(t.db(), "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                                   "current_database() AND pid <> pg_backend_pid()"));
    ReportGridModel model;
    model.setPageRows(7);
    QVERIFY(model.open(t.db(), sql));
    QCOMPARE(model.rowCount(), 7);
    QVERIFY(!model.isComplete());
    QCOMPARE(QSqlDatabase::connectionNames().size(), before + 1);

    // The given connection closes and opens on another database while the
    // grid still reads: the grid's connection is not kept for it.
    const ConnectionSettings other = t.extraDatabase(QStringLiteral("grid_other"));
    t.db().close();
    QVERIFY(t.db().open(other));
    QVERIFY(makePages(t.db(), 3));
    model.setRows({}, {});
    QCOMPARE(QSqlDatabase::connectionNames().size(), before);
    QVERIFY(model.open(t.db(), sql));
    QVERIFY(readPages(model, 7));
    QCOMPARE(model.rowCount(), 3);
}

QTEST_MAIN(TstReportGrid)
#include "tst_reportgrid.moc"
