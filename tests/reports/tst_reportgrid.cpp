#include "core/CoreServices.h"
#include "core/ErrorHandling.h"
#include "reports/ReportGrid.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/frmSQL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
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
    void emptyResultKeepsHeadings();
    void failedQueryKeepsTheGrid();
    void failedStatementIsLoggedWithoutItsValues();
    void pagesRenderToPdf_data();
    void pagesRenderToPdf();
    void servicesInstalled();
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
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, true, debit, credit, fonts, true));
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

void TstReportGrid::emptyResultKeepsHeadings()
{
    TestDatabase t;
    makeRows(t.db(), 0);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, false, -1, -1, 0, false));
    QCOMPARE(grid.model()->rowCount(), 0);
    QCOMPARE(grid.model()->columnCount(), 7);
}

void TstReportGrid::failedQueryKeepsTheGrid()
{
    TestDatabase t;
    makeRows(t.db(), 1);
    QTableView grid;
    QVERIFY(FillReportGrid(&grid, t.db(), SevenColumns, false, -1, -1, 0, false));
    QAbstractItemModel *before = grid.model();
    ScriptedMessages messages;
    int errorWindows = 0;
    Forms().showErrorWindow = [&](const QString &, const QString &) { ++errorWindows; };
    LastErrText.clear();
    QVERIFY(!FillReportGrid(&grid, t.db(), "SELECT * FROM No_Such_Table", false, -1, -1, 0, false));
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
                            "UPDATE No_Such_Table SET Pass = 'Hunter2Secret' WHERE Amount = 9876543 -- note", false, -1,
                            -1, 0, false));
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

void TstReportGrid::servicesInstalled()
{
    GridHooks() = GridService();
    InstallReportGridServices();
    QVERIFY(GridHooks().fillReportGrid);
    QVERIFY(GridHooks().previewGrid);
}

QTEST_MAIN(TstReportGrid)
#include "tst_reportgrid.moc"
