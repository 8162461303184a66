/*
 * Exercises the report engine from layout text to finished PDF, on the Qt Test framework. The
 * parser and the query builder are checked on their return values, error texts and exact SQL, and
 * the sort and print header code on real tables in a test database. The drawing tests build a
 * ReportContent by hand, run CheckLayoutFields on it, render it through QPdfWriter and read the
 * PDF back as text or as word boxes. They share one temporary folder, and the font and amount
 * format that initTestCase sets before the first test.
 */
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "reports/ReportPdf.h"
#include "reports/engine/LayoutStore.h"
#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRenderer.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"
#include "ui/AmountFormat.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The report engine without windows: layouts, row selection, the print
// header, pagination onto a PDF.
class TstReportEngine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase first and then runs the other private slots as tests. A slot
    // whose name ends in _data is no test itself: it fills the table whose rows are passed one by
    // one to the slot of the same name without the ending.
    void initTestCase();
    void parseLayout_data();
    void parseLayout();
    void shippedLayoutsRead();
    void rowsAndSortOnlyByOfferedColumns_data();
    void rowsAndSortOnlyByOfferedColumns();
    void sortPutsEmptyLastAndEndsOnTheKey_data();
    void sortPutsEmptyLastAndEndsOnTheKey();
    void headerNeverMixesWorkstations();
    void fieldsTheRowsLackAreRefused_data();
    void fieldsTheRowsLackAreRefused();
    void longReportBreaksPagesWithHeaderRepeated();
    void codeWiderThanItsColumnStaysInIt_data();
    void codeWiderThanItsColumnStaysInIt();

private:
    // Deleted with its contents when the test object goes. The PDFs written here need names of
    // their own: long.pdf, code12.pdf and code40.pdf.
    QTemporaryDir m_home;
};

void TstReportEngine::initTestCase()
{
    // Set before any layout is loaded or page drawn, so that the tests run with an empty folder as
    // home and not with the one of the machine.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    const QString family = InstallProgramFont();
    // With no family name the application keeps its default font.
    if (!family.isEmpty())
        QGuiApplication::setFont(QFont(family, 10));
    // Hands the engine the amount format of the user interface. The long report is later searched
    // for sums written in this way, such as 2,485,000.
    SetReportAmountFormat([](const QVariant &v) { return FormatAmount(v); });
}

void TstReportEngine::parseLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // One text with each kind of band, so that parseLayout can check every part of the result
    // against it. The checks there hold for this text alone; a second good row would need the same
    // content.
    const QString good = QStringLiteral("source S\npage A5 landscape margin=8 font=11\ngroup G\nband pageheader\n"
                                        "line align=center size=14 bold | {PRN.Company}\n"
                                        "cells | a {X} | b\nspace 3\nband detail\n"
                                        "column share=2 amount total | h | {Bed}\nband totals\ntotalrow | t\n"
                                        "band pagefooter\nsignatures | {PRN.Emza1} | {PRN.Emza2}\n");
    QTest::newRow("a full layout") << good << true << QString();
    QTest::newRow("no source") << QStringLiteral("band detail\ncolumn | h | {A}\n") << false
                               << QStringLiteral("no source");
    QTest::newRow("unknown keyword") << QStringLiteral("source S\nband pageheader\nimage | x\n") << false
                                     << QStringLiteral("line 3");
    QTest::newRow("unknown option") << QStringLiteral("source S\nband pageheader\nline colour=red | x\n") << false
                                    << QStringLiteral("line 3: unknown option colour=red");
    QTest::newRow("column outside detail")
        << QStringLiteral("source S\nband totals\ncolumn | h | {A}\n") << false << QStringLiteral("line 3");
    QTest::newRow("line in detail") << QStringLiteral("source S\nband detail\nline | x\n") << false
                                    << QStringLiteral("line 3");
    QTest::newRow("bad page") << QStringLiteral("source S\npage B9\n") << false << QStringLiteral("line 2");
    QTest::newRow("column without text") << QStringLiteral("source S\nband detail\ncolumn | h\n") << false
                                         << QStringLiteral("line 3");
}

void TstReportEngine::parseLayout()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    ReportLayout layout;
    QString why;
    QCOMPARE(ParseReportLayout(text, &layout, &why), ok);
    // A refused text ends here, since the layout is only looked at after a successful parse.
    if (!ok) {
        QVERIFY2(why.contains(error), qPrintable(why));
        return;
    }
    QCOMPARE(layout.source, QStringLiteral("S"));
    QCOMPARE(layout.pageSize, QPageSize::A5);
    QCOMPARE(layout.orientation, QPageLayout::Landscape);
    QCOMPARE(layout.groupColumn, QStringLiteral("G"));
    // The line, the cells and the space each count as one item of the band.
    QCOMPARE(layout.pageHeader.size(), 3);
    QCOMPARE(layout.pageHeader.at(0).align, Qt::AlignHCenter);
    // Cells are split at the bar and trimmed, while {X} stays as written: fields are not filled in
    // by parsing.
    QCOMPARE(layout.pageHeader.at(1).texts, QStringList({QStringLiteral("a {X}"), QStringLiteral("b")}));
    QCOMPARE(layout.columns.size(), 1);
    QVERIFY(layout.columns.at(0).amount && layout.columns.at(0).total);
    QCOMPARE(layout.columns.at(0).share, 2.0);
    QCOMPARE(layout.pageFooter.at(0).kind, ItemKind::Signatures);
}

void TstReportEngine::shippedLayoutsRead()
{
    for (const QString &name : {QStringLiteral("Sanad"), QStringLiteral("Sanad2")}) {
        ReportLayout layout;
        QString where, error;
        QCOMPARE(LoadReportLayout(name, &layout, &where, &error), LayoutLoad::Loaded);
        // The prefix ":/" is that of Qt resources, so the layout must come from those built into
        // the program and not from a folder on disk.
        QVERIFY2(where.startsWith(QStringLiteral(":/reports/")), qPrintable(where));
        QVERIFY(!layout.columns.isEmpty());
    }
    // A name is a plain name: nothing outside the layout folders is read.
    QVERIFY(LayoutPath(QStringLiteral("../Setting")).isEmpty());
    QVERIFY(LayoutPath(QStringLiteral("NoSuchLayout")).isEmpty());
}

void TstReportEngine::rowsAndSortOnlyByOfferedColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("ok");
    // The lower-case "id_s" is accepted, and the expected SQL has R.ID_S: the query takes the
    // spelling of the offered list, not that of the caller.
    QTest::newRow("offered, any case") << "id_s"
                                       << "Code_H" << true;
    QTest::newRow("term not offered") << "Password"
                                      << "" << false;
    // The whole text has to equal an offered column. Starting with one, as here and in the sort
    // below, is not enough.
    QTest::newRow("term with SQL") << "ID_S = 1 OR 1"
                                   << "" << false;
    QTest::newRow("sort with SQL") << "ID_S"
                                   << "Code_H; DELETE FROM PRN" << false;
}

void TstReportEngine::rowsAndSortOnlyByOfferedColumns()
{
    QFETCH(QString, column);
    QFETCH(QString, sort);
    QFETCH(bool, ok);
    ReportSource source;
    source.select = QStringLiteral("SELECT ID_S, Code_H FROM T WHERE K = ?");
    source.values = {5};
    source.columns = {QStringLiteral("ID_S"), QStringLiteral("Code_H")};
    ReportRows rows;
    // A value with quotes in it. It has to come out unchanged in the bound values and must not
    // appear in the SQL text.
    const QString typed = QStringLiteral("7' OR '1'='1");
    rows.where(column, typed);
    QString sql, error;
    QVariantList values;
    QCOMPARE(BuildReportQuery(source, rows, sort, true, &sql, &values, &error), ok);
    if (!ok) {
        QVERIFY(!error.isEmpty());
        return;
    }
    // The source's select is wrapped whole as R, so the row term works on its result. The CASE
    // ranks filled values 0, empty text 1 and null 2; DESC stands only after the column itself, so
    // the ranks keep their order when the sort falls. The cast makes the test for empty text
    // possible on number columns too. No key is set in this source, hence no further sort term.
    QCOMPARE(sql, QStringLiteral("SELECT * FROM (SELECT ID_S, Code_H FROM T WHERE K = ?) R WHERE R.ID_S = ? "
                                 "ORDER BY CASE WHEN R.Code_H IS NULL THEN 2 WHEN CAST(R.Code_H AS VARCHAR(255)) = '' "
                                 "THEN 1 ELSE 0 END, R.Code_H DESC"));
    // Values follow the order of the question marks: the 5 of the inner select first, then the row
    // term's.
    QCOMPARE(values, QVariantList({5, typed}));
}

// The ids expected show the tie rule: rows 1, 3 and 6 share the amount 5 and come in that order
// whether the sort rises or falls. Row 4, with an empty date, precedes row 2, with a null one,
// both ways.
void TstReportEngine::sortPutsEmptyLastAndEndsOnTheKey_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<int>>("ids");
    // Rows (id: date, amount): 1 '1402/02/01' 5, 2 null null, 3 '1402/01/01' 5,
    // 4 '' 7, 5 '1402/02/01' null, 6 '1402/01/01' 5.
    QTest::newRow("date rising") << "Date_S" << false << QList<int>{3, 6, 1, 5, 4, 2};
    QTest::newRow("date falling") << "Date_S" << true << QList<int>{1, 5, 3, 6, 4, 2};
    QTest::newRow("amount rising") << "Price" << false << QList<int>{1, 3, 6, 4, 2, 5};
    QTest::newRow("amount falling") << "Price" << true << QList<int>{4, 1, 3, 6, 2, 5};
}

// The same order on both engines: empty values last either way, ties by key.
void TstReportEngine::sortPutsEmptyLastAndEndsOnTheKey()
{
    QFETCH(QString, sort);
    QFETCH(bool, descending);
    QFETCH(QList<int>, ids);
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(Sql::exec(t.db(), QStringLiteral("CREATE TABLE T (ID INTEGER, Date_S VARCHAR(10), Price BIGINT)")));
    // Stored out of key order, so that the key must come from the sort.
    const QList<QVariantList> rows = {
        {6, "1402/01/01", 5},
        {4, "", 7},
        {2, QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::LongLong))},
        {5, "1402/02/01", QVariant(QMetaType(QMetaType::LongLong))},
        {3, "1402/01/01", 5},
        {1, "1402/02/01", 5}};
    for (const QVariantList &r : rows)
        QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO T (ID, Date_S, Price) VALUES (?, ?, ?)"), r));
    ReportSource source;
    source.select = QStringLiteral("SELECT ID, Date_S, Price FROM T");
    source.columns = {QStringLiteral("Date_S"), QStringLiteral("Price")};
    // The key is not among the offered columns, yet it closes the sort.
    source.key = {QStringLiteral("ID")};
    QString sql, error;
    QVariantList values;
    // An empty ReportRows adds no row term, so all six rows come back.
    QVERIFY(BuildReportQuery(source, ReportRows(), sort, descending, &sql, &values, &error));
    QList<int> got;
    QVERIFY(Sql::forEach(t.db(), sql, values, [&](const QSqlQuery &q) {
        got << q.value(0).toInt();
        return true;
    }));
    QCOMPARE(got, ids);
}

void TstReportEngine::headerNeverMixesWorkstations()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(t.isOpen());
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    // These globals have to be set before the headers are written: Company and Code_User, read
    // back below, are compared with them, though the test never puts them into the texts.
    UserId = 4;
    UserName = QStringLiteral("كاربر آزمون");
    CompanyName = QStringLiteral("شركت نمونه");
    CompanyAddress = QStringLiteral("تهران");
    Today = QStringLiteral("1402/05/14");

    PrintHeaderTexts one;
    one.matn = QStringLiteral("ايستگاه يك");
    one.withCaptions(SignatureCaptions(CaptionSet::A));
    PrintHeaderTexts two;
    two.matn = QStringLiteral("ايستگاه دو");
    two.withCaptions(SignatureCaptions(CaptionSet::C));
    QVERIFY(WritePrintHeader(t.db(), 11, PrnSanad, one).ok);
    QVERIFY(WritePrintHeader(t.db(), 12, PrnSanad, two).ok);
    // Station 11 prints again: station 12's row stays as it was.
    one.matn = QStringLiteral("ايستگاه يك، دوباره");
    QVERIFY(WritePrintHeader(t.db(), 11, PrnSanad, one).ok);

    QVariantMap h11, h12, none;
    QVERIFY(ReadPrintHeader(t.db(), 11, PrnSanad, &h11).found);
    QVERIFY(ReadPrintHeader(t.db(), 12, PrnSanad, &h12).found);
    QCOMPARE(h11.value("Matn").toString(), one.matn);
    QCOMPARE(h12.value("Matn").toString(), two.matn);
    // The two caption sets differ in the fourth signature: A fills it, C leaves it empty. A
    // caption carried over from station 11 would show in station 12's row.
    QCOMPARE(h11.value("Emza4").toString(), QStringLiteral("كارپرداز"));
    QCOMPARE(h12.value("Emza4").toString(), QString());
    QCOMPARE(h12.value("Company").toString(), CompanyName);
    QCOMPARE(h12.value("Code_User").toInt(), 4);
    // Another kind of the same station is a row of its own.
    const DbResult other = ReadPrintHeader(t.db(), 11, PrnTaraz, &none);
    // A header that does not exist is no database error: ok stays true and only found is false.
    QVERIFY(other.ok && !other.found);
    // Three writes leave two rows, so station 11's second print replaced its first.
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), 2);
}

void TstReportEngine::fieldsTheRowsLackAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("known") << "{A} {PRN.Matn} {Sum.B:words} {PageOf} {Title}" << true;
    QTest::newRow("unknown column") << "{Nope}" << false;
    QTest::newRow("unknown header column") << "{PRN.Password}" << false;
    QTest::newRow("unknown format") << "{A:upper}" << false;
}

void TstReportEngine::fieldsTheRowsLackAreRefused()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    ReportContent c;
    // Parsing succeeds even for {Nope}, since a layout alone does not know the columns of its
    // data. That is left to CheckLayoutFields, which needs the column names but no rows.
    QVERIFY(ParseReportLayout(QStringLiteral("source S\nband pageheader\nline | ") + text + QStringLiteral("\n"),
                              &c.layout, nullptr));
    c.data.columns = {QStringLiteral("A"), QStringLiteral("B")};
    QString error;
    QCOMPARE(CheckLayoutFields(c, &error), ok);
    if (!ok)
        QVERIFY(!error.isEmpty());
}

void TstReportEngine::longReportBreaksPagesWithHeaderRepeated()
{
    // Two groups of 70 rows each: page breaks, group headers and footers
    // with the group's own sums, the grand total once at the end.
    ReportContent c;
    QString error;
    QVERIFY2(ParseReportLayout(QStringLiteral("source S\npage A4 portrait margin=10 font=9\ngroup G\n"
                                              "band pageheader\nline align=center size=13 bold | {PRN.Company}\n"
                                              "line align=center | {Title}\n"
                                              "band groupheader\nline bold | گروه {G}\n"
                                              "band detail\ncolumn share=1 | رديف | {RowNo}\n"
                                              "column share=4 | شرح | {D}\n"
                                              "column share=2 align=left amount total | مبلغ | {M}\n"
                                              "band groupfooter\ntotalrow | جمع گروه {G}\n"
                                              "band totals\ntotalrow bold | جمع كل\n"
                                              "band pagefooter\nline align=left | {PageOf}\n"),
                               &c.layout, &error),
             qPrintable(error));
    // Cells are matched to columns by position, so each row below must be given as G, D, M.
    c.data.columns = {QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("M")};
    // Rows 1 to 70 go to group 1 and 71 to 140 to group 2, with amounts from 1,000 to 140,000. The
    // rows of a group lie together.
    for (int i = 0; i < 140; ++i)
        c.data.rows.append({i < 70 ? 1 : 2, QStringLiteral("رديف شماره %1").arg(i + 1), qint64(1000 * (i + 1))});
    c.header.insert(QStringLiteral("Company"), QStringLiteral("شركت نمونه"));
    c.title = QStringLiteral("گزارش آزمون");
    QVERIFY(CheckLayoutFields(c, &error));

    const QString pdf = m_home.filePath(QStringLiteral("long.pdf"));
    RenderResult r;
    {
        QPdfWriter writer(pdf);
        r = RenderReport(writer, c);
    }
    ReportPdf::keep(pdf);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.pages >= 3);
    QCOMPARE(ReportPdf::pages(pdf), r.pages);
    for (int p = 1; p <= r.pages; ++p) {
        const QString page = ReportPdf::text(pdf, p, p);
        // The third text is a column heading, so this covers the headings of the detail band as
        // well as the page header, on each page including the last.
        QVERIFY2(ReportPdf::missingInOrder(
                     page, {QStringLiteral("شركت نمونه"), QStringLiteral("گزارش آزمون"), QStringLiteral("شرح")})
                     .isEmpty(),
                 qPrintable(QStringLiteral("page %1: %2").arg(p).arg(page.left(300))));
        // The total already stands on page 1, so the number of pages has to be known before the
        // first footer is drawn.
        QVERIFY2(page.contains(ReportPdf::fold(QStringLiteral("صفحه %1 از %2").arg(p).arg(r.pages))),
                 qPrintable(QStringLiteral("page %1").arg(p)));
    }
    const QString all = ReportPdf::text(pdf);
    // Every row once, in order; group sums 1000 * (1 + ... + 70) and the rest.
    QStringList order;
    // Takes a sample: rows 1, 24, 47, 70, 93, 116 and 139. The blank after the number ends it, so
    // that the text for row 1 is not also the start of that for row 10.
    for (int i = 1; i <= 140; i += 23)
        order << QStringLiteral("رديف شماره %1 ").arg(i);
    order << QStringLiteral("جمع گروه 2") << QStringLiteral("جمع كل");
    QCOMPARE(ReportPdf::missingInOrder(all, order), QString());
    // 70 * 71 / 2 = 2,485 and 140 * 141 / 2 = 9,870, each times 1,000; group 2 is the difference,
    // 7,385,000. A sum that ran on from group 1 into group 2 would miss that figure.
    QVERIFY(all.contains(QStringLiteral("2,485,000"))); // group 1
    QVERIFY(all.contains(QStringLiteral("7,385,000"))); // group 2
    QVERIFY(all.contains(QStringLiteral("9,870,000"))); // all rows
    // Equal to the page count, so the header is drawn once on a page and not again at a group
    // change.
    QCOMPARE(ReportPdf::count(all, QStringLiteral("شركت نمونه")), r.pages);
}

void TstReportEngine::codeWiderThanItsColumnStaysInIt_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("twelve digits, drawn smaller") << 12;
    QTest::newRow("forty digits, broken over lines") << 40;
}

void TstReportEngine::codeWiderThanItsColumnStaysInIt()
{
    // A narrow code column first (on the right), as an invoice's is; its
    // code is all on the page, inside the column, in order.
    QFETCH(int, length);
    ReportContent c;
    QString error;
    QVERIFY2(ParseReportLayout(QStringLiteral("source S\npage A5 portrait margin=8 font=8\n"
                                              "band detail\ncolumn share=1 align=center | كد | {C}\n"
                                              "column share=5 | شرح | {D}\n"),
                               &c.layout, &error),
             qPrintable(error));
    c.data.columns = {QStringLiteral("C"), QStringLiteral("D")};
    QString code;
    // Runs through 1 to 9 and starts over, so length 12 gives 123456789123. Lost or swapped
    // neighbouring digits change the text.
    for (int i = 0; i < length; ++i)
        code += QChar(u'1' + i % 9);
    c.data.rows.append({code, QStringLiteral("كالا")});
    QVERIFY(CheckLayoutFields(c, &error));
    const QString pdf = m_home.filePath(QStringLiteral("code%1.pdf").arg(length));
    {
        QPdfWriter writer(pdf);
        QVERIFY(RenderReport(writer, c).ok);
    }
    ReportPdf::keep(pdf);
    QProcess tool;
    // Needs pdftotext on the path. With -bbox it gives each word with its box in points, and "-"
    // sends the result to standard output. If the program cannot start, waitForFinished returns
    // false and the test fails.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(60000) && tool.exitCode() == 0);
    const QString boxes = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes);
    QVERIFY(page.hasMatch());
    // Turns the layout's 8 mm into points, about 22.7. The width between the margins is divided by
    // 6, the sum of the shares 1 and 5. On an A5 page about 420 points wide the code column is
    // thus some 62 points, at the right edge. Changing page, margin or shares in the layout means
    // changing these lines too.
    const double margin = 8 * 72 / 25.4;
    const double right = page.captured(1).toDouble() - margin;
    const double left = right - (right - margin) / 6;
    struct Piece
    {
        double y, x;
        QString digits;
    };
    QList<Piece> pieces;
    // Only words made wholly of digits match, which leaves out the headings and the description.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([0-9]+)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // One point of slack on either side allows for rounding.
        QVERIFY2(m.captured(1).toDouble() >= left - 1 && m.captured(3).toDouble() <= right + 1,
                 qPrintable(QStringLiteral("%1 at %2..%3, column %4..%5")
                                .arg(m.captured(4), m.captured(1), m.captured(3))
                                .arg(left)
                                .arg(right)));
        pieces.append({m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(4)});
    }
    // Puts the pieces in reading order for digits, top line first and left to right within a line,
    // as a code broken over lines comes in several words. Joined, they must give the code exactly,
    // so an empty result fails as well.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece &a, const Piece &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    QString read;
    for (const Piece &p : pieces)
        read += p.digits;
    QCOMPARE(read, code);
}

// Creates the application object before the tests run, which setting a font and drawing text
// require. The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstReportEngine)
#include "tst_reportengine.moc"
