/*
 * Compares the profit and invoice report queries with rows written out by hand, each row a string
 * of cells joined by "|". The data functions pair a filter with the rows it must give; the test
 * functions build the query from that filter, run it through rowsOf and compare text, so order
 * counts as much as content. They share the one book that initTestCase makes. Ids of that book are
 * not in the data tables: -1 stands in for them until the test puts the real id in. The upgrade
 * case works on a database of its own.
 */
#include "../SalesBook.h"

#include "core/Upgrade.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "inventory/stock/engine/SalesReports.h"

// QTest carries column values by their metatype, so a filter type must be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(RangeFilter)
Q_DECLARE_METATYPE(InvoiceReportFilter)

// The profit per sale line and per item, and the invoice reports, over the
// small book of SalesBook.h, to the rial; and the dated steps that bring an
// older period to the invoice reports' schema.
class tst_sales_reports : public QObject
{
    Q_OBJECT
private:
    // The rows of a statement, the named columns of each joined by "|".
    static QStringList rowsOf(Database &db, const ReportQuery &q, const QStringList &columns)
    {
        QStringList out;
        // Columns are read by name, so a test may ask for a few of them in an order of its own. A
        // NULL becomes an empty cell.
        const DbResult r = Sql::forEach(db, q.sql, q.values, [&](const QSqlQuery &row) {
            QStringList cells;
            for (const QString &c : columns)
                cells << row.value(c).toString();
            out << cells.join(QLatin1Char('|'));
            return true;
        });
        // A failed statement adds its error as a row, so a comparison with the expected rows fails
        // and prints the reason.
        if (!r.ok)
            out << QStringLiteral("failed: ") + r.error.text();
        return out;
    }

    // One book for every case: the reports only read it.
    std::unique_ptr<SalesBook> m_book;

private slots:
    void initTestCase();
    void profitPerLine_data();
    void profitPerLine();
    void profitPerItem_data();
    void profitPerItem();
    void invoiceReports_data();
    void invoiceReports();
    void olderPeriodReachesLastStep();
};

void tst_sales_reports::initTestCase()
{
    m_book = std::make_unique<SalesBook>();
    // When this check fails QTest runs none of the test functions, which is why they use m_book
    // without testing it.
    QVERIFY(m_book->ok);
}

void tst_sales_reports::profitPerLine_data()
{
    QTest::addColumn<ProfitRequest>("request");
    QTest::addColumn<QStringList>("rows");     // Code_F|Code_K|Num_K|Price|Price_M|P_Sod|Date_F|RowNo
    QTest::addColumn<QList<qint64>>("totals"); // sales, cost

    const QString s1a = QStringLiteral("1|0101001|3|12000|11000|1000|1393/03/01");
    const QString s1b = QStringLiteral("1|0101002|2|18000|20000|-2000|1393/03/01");
    const QString s2 = QStringLiteral("2|0101001|4|15000|11000|4000|1393/04/10");
    const QString s3 = QStringLiteral("3|0101001|2.5|12001|11000|1001|1393/05/10");
    // RowNo counts within the selection, not the whole book: s2 ends in "|3" among all the sale
    // lines but in "|1" when the date range leaves it alone. The list is taken by value, so the
    // strings above stay unnumbered for the next row.
    const auto numbered = [](QStringList rows) {
        for (int i = 0; i < rows.size(); ++i)
            rows[i] += QStringLiteral("|%1").arg(i + 1);
        return rows;
    };
    ProfitRequest all;
    // Sales returns, pro-forma lines and discounts do not enter the profit;
    // 2.5 x 12,001 rounds half away from zero.
    QTest::newRow("every sale line") << all << numbered({s1a, s1b, s2, s3})
                                     << QList<qint64>{36000 + 36000 + 60000 + 30003, 33000 + 40000 + 44000 + 27500};
    ProfitRequest r = all;
    // Only s2, of 1393/04/10, falls in the month: 4 x 15,000 = 60,000 sales and 4 x 11,000 =
    // 44,000 cost.
    r.ranges.text(DateColumn, QStringLiteral("1393/04/01"), QStringLiteral("1393/04/30"));
    QTest::newRow("date range") << r << numbered({s2}) << QList<qint64>{60000, 44000};
    r = all;
    r.ranges.text(ItemCodeColumn, QStringLiteral("0101002"), QString());
    QTest::newRow("empty to code is the from code") << r << numbered({s1b}) << QList<qint64>{36000, 40000};
    r = all;
    r.ranges.text(ItemCodeColumn, QStringLiteral("0101001"), QStringLiteral("0101002"));
    // The two ranges hold together: the codes admit every line, the numbers then drop invoice 1,
    // leaving 60,000 + 30,003 sales and 44,000 + 27,500 cost.
    r.ranges.amount(InvoiceNumberColumn, 2, 3);
    QTest::newRow("code and number ranges") << r << numbered({s2, s3}) << QList<qint64>{90003, 71500};
    r = all;
    // A range whose start is above its end selects nothing; the ends are not swapped. The totals
    // of an empty selection must be 0, not a failure.
    r.ranges.amount(InvoiceNumberColumn, 5, 3);
    QTest::newRow("number range 5 to 3") << r << QStringList() << QList<qint64>{0, 0};
    // The drill-down from the per-item report keeps its selection.
    r = all;
    r.ranges.text(DateColumn, QStringLiteral("1393/01/01"), QStringLiteral("1393/04/30"));
    // The date range alone would also admit s1b, which is of the other item; the item alone would
    // admit s3, of 1393/05/10. Both together leave 36,000 + 60,000 sales and 33,000 + 44,000 cost.
    r.itemId = -1; // item 001, set below
    QTest::newRow("one item within a date range") << r << numbered({s1a, s2}) << QList<qint64>{96000, 77000};
}

void tst_sales_reports::profitPerLine()
{
    QFETCH(ProfitRequest, request);
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, totals);
    SalesBook &b = *m_book;
    // The fetched request is a copy, so the id goes into this run only and the data table keeps
    // its -1.
    if (request.itemId == -1)
        request.itemId = b.item1;
    const ReportQuery q = ProfitPerLineQuery(request);
    QCOMPARE(
        rowsOf(b.db(), q,
               {QStringLiteral("Code_F"), QStringLiteral("Code_K"), QStringLiteral("Num_K"), QStringLiteral("Price"),
                QStringLiteral("Price_M"), QStringLiteral("P_Sod"), QStringLiteral("Date_F"), QStringLiteral("RowNo")}),
        rows);
    // The grid reads the columns in this order, the sale's id first.
    QSqlQuery columns(b.db().sql());
    QVERIFY(Sql::run(b.db(), q.sql, q.values, columns));
    QCOMPARE(columns.record().count(), 11);
    // Compared in upper case because engines differ in the letter case they report; the position
    // is what matters here.
    QCOMPARE(columns.record().fieldName(0).toUpper(), QStringLiteral("ID_F"));
    QCOMPARE(columns.record().fieldName(1).toUpper(), QStringLiteral("P_SOD"));
    ProfitTotals t;
    // The totals are asked for with the same request as the rows, so a filter that one of them
    // ignored would show as a difference.
    QVERIFY(SumProfit(b.db(), request, &t).ok);
    QCOMPARE(t.sales, totals.at(0));
    QCOMPARE(t.cost, totals.at(1));
    // The print's rows carry each line's value and cost.
    QStringList values;
    for (const QString &row :
         rowsOf(b.db(), ProfitLinesPrintQuery(request), {QStringLiteral("Price_Kol"), QStringLiteral("Price_M_Kol")}))
        values << row;
    qint64 sales = 0, cost = 0;
    for (const QString &v : values) {
        // toLongLong gives 0 for text that is not a whole number, so the print's values must
        // already be rounded per line: 2.5 x 12,001 = 30,002.5 has to arrive as 30003.
        sales += v.section(QLatin1Char('|'), 0, 0).toLongLong();
        cost += v.section(QLatin1Char('|'), 1, 1).toLongLong();
    }
    QCOMPARE(sales, totals.at(0));
    QCOMPARE(cost, totals.at(1));
}

void tst_sales_reports::profitPerItem_data()
{
    QTest::addColumn<RangeFilter>("filter");
    QTest::addColumn<QStringList>("rows"); // Code_K|Num_K|Price|Price_M|P_Sod|RowNo
    RangeFilter all;
    // Item 0101001 adds up three sales: 3 + 4 + 2.5 = 9.5 sold, 36,000 + 60,000 + 30,003 = 126,003
    // sales, 33,000 + 44,000 + 27,500 = 104,500 cost, and the profit is the difference, 21,503. An
    // item sold at a loss stays in the list with a negative profit.
    QTest::newRow("every item sold") << all
                                     << QStringList{QStringLiteral("0101001|9.5|126003|104500|21503|1"),
                                                    QStringLiteral("0101002|2|36000|40000|-4000|2")};
    RangeFilter f;
    f.text(DateColumn, QStringLiteral("1393/04/01"), QStringLiteral("1393/12/29"));
    QTest::newRow("sales from 1393/04/01") << f << QStringList{QStringLiteral("0101001|6.5|90003|71500|18503|1")};
    f = all;
    f.text(ItemCodeColumn, QStringLiteral("0101002"), QStringLiteral("0101002"));
    QTest::newRow("one code") << f << QStringList{QStringLiteral("0101002|2|36000|40000|-4000|1")};
    f = all;
    f.text(DateColumn, QStringLiteral("1393/06/01"), QStringLiteral("1393/06/30"));
    QTest::newRow("nothing sold") << f << QStringList();
}

void tst_sales_reports::profitPerItem()
{
    QFETCH(RangeFilter, filter);
    QFETCH(QStringList, rows);
    SalesBook &b = *m_book;
    QCOMPARE(rowsOf(b.db(), ProfitPerItemQuery(filter),
                    {QStringLiteral("Code_K"), QStringLiteral("Num_K"), QStringLiteral("Price"),
                     QStringLiteral("Price_M"), QStringLiteral("P_Sod"), QStringLiteral("RowNo")}),
             rows);
}

void tst_sales_reports::invoiceReports_data()
{
    QTest::addColumn<InvoiceReportFilter>("filter");
    QTest::addColumn<int>("type");
    // Line form: Noe_F|Code_F|Code_K|Price_Kol; invoice list:
    // Noe_F|Code_F|Noe_Faktor|Price_Kol.
    QTest::addColumn<QStringList>("rows");
    InvoiceReportFilter all;
    // Sale 2 shows 58,000 here, where the profit report counts 4 x 15,000 = 60,000 for the same
    // line.
    QTest::newRow("every line of every kind, by date")
        << all << 1
        << QStringList{"1|1|0101001|100000", "1|1|0101002|100000", "1|2|0101001|120000", "2|1|0101001|36000",
                       "2|1|0101002|36000",  "2|2|0101001|58000",  "7|1|0101001|15000",  "10|1|0101001|60000",
                       "6|1|0101002|20000",  "2|3|0101001|30003"};
    const QString sale = SalesReportTexts::KindSale;
    // S2: 58,000 less 1,000 plus 2,000 costs, 5,220 tax and 1,740 duty.
    QTest::newRow("every invoice with its total")
        << all << 4
        << QStringList{"1|1|" + SalesReportTexts::KindPurchase + "|200000",
                       "1|2|" + SalesReportTexts::KindPurchase + "|120000",
                       "2|1|" + sale + "|70000",
                       "2|2|" + sale + "|65960",
                       "7|1|" + SalesReportTexts::KindSalesReturn + "|15000",
                       "10|1|" + SalesReportTexts::KindProForma + "|60000",
                       "6|1|" + SalesReportTexts::KindPurchaseReturn + "|20000",
                       "2|3|" + sale + "|30003"};
    InvoiceReportFilter f = all;
    f.kind = 6;
    QTest::newRow("purchase returns only")
        << f << 4 << QStringList{"6|1|" + SalesReportTexts::KindPurchaseReturn + "|20000"};
    // The total covers the lines in the range, less the whole discount.
    f = all;
    // The empty end means the start code alone: sale 1 counts only its 36,000 of item 0101001, and
    // less the invoice's 2,000 discount gives 34,000. With both its lines the total is 70,000.
    f.ranges.text(ItemCodeColumn, QStringLiteral("0101001"), QString());
    f.kind = 2;
    QTest::newRow("code range on the invoice list")
        << f << 4 << QStringList{"2|1|" + sale + "|34000", "2|2|" + sale + "|65960", "2|3|" + sale + "|30003"};
    f = all;
    // Numbers are counted per kind, so one number can bring invoices of several kinds: here a
    // purchase and a sale.
    f.ranges.amount(InvoiceNumberColumn, 2, 2);
    QTest::newRow("number 2 of every kind") << f << 1 << QStringList{"1|2|0101001|120000", "2|2|0101001|58000"};
    f = all;
    f.ranges.amount(InvoiceNumberColumn, 5, 3);
    QTest::newRow("number range 5 to 3") << f << 1 << QStringList();
    f = all;
    f.ranges.amount(PartyCodeColumn, 2, 2);
    QTest::newRow("party 2") << f << 1 << QStringList{"7|1|0101001|15000", "6|1|0101002|20000"};
    f = all;
    // The ends of the range are included: sale 2 is dated 1393/04/10 itself.
    f.ranges.text(DateColumn, QStringLiteral("1393/04/10"), QStringLiteral("1393/04/20"));
    QTest::newRow("date range") << f << 1
                                << QStringList{"2|2|0101001|58000", "7|1|0101001|15000", "10|1|0101001|60000"};
    f = all;
    f.project = -1; // the book's project, set below
    QTest::newRow("project") << f << 4 << QStringList{"2|2|" + sale + "|65960"};
    f = all;
    f.costCentre = -1;
    QTest::newRow("cost centre") << f << 3 << QStringList{"2|1|0101001|36000", "2|1|0101002|36000"};
    f = all;
    // 0 is a filter that matches no invoice, unlike the default, which leaves the project out of
    // the selection.
    f.project = 0; // an empty picker
    QTest::newRow("empty project picker") << f << 1 << QStringList();
}

void tst_sales_reports::invoiceReports()
{
    QFETCH(InvoiceReportFilter, filter);
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    SalesBook &b = *m_book;
    if (filter.project == -1)
        filter.project = b.project;
    if (filter.costCentre == -1)
        filter.costCentre = b.costCentre;
    // Types 1 and 3 list invoice lines and are compared by item code; type 4 lists whole invoices,
    // which have a kind name in place of an item code.
    const InvoiceReportType t = InvoiceReportType(type);
    const ReportQuery q = InvoiceReportQuery(filter, t);
    const QStringList columns{QStringLiteral("Noe_F"), QStringLiteral("Code_F"),
                              t == InvoiceReportType::Invoices ? QStringLiteral("Noe_Faktor")
                                                               : QStringLiteral("Code_K"),
                              QStringLiteral("Price_Kol")};
    QCOMPARE(rowsOf(b.db(), q, columns), rows);
    // Every row is numbered in the order shown.
    const QStringList numbers = rowsOf(b.db(), q, {QStringLiteral("RowNo")});
    // RowNo must run from 1 without a gap, whatever the filter left out.
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), QString::number(i + 1));
}

void tst_sales_reports::olderPeriodReachesLastStep()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    QString error;
    // The schema is built as of the day before the 1389/09/20 step, so that step is among those
    // the upgrade has to run.
    QVERIFY2(BuildDatabaseSchemaAt(t.db(), SchemaKind::Period, QStringLiteral("1389/09/19"), &error),
             qPrintable(error));
    // Dates compare rightly as text because year, month and day have fixed widths, largest unit
    // first.
    QVERIFY(ReadVersionRow(t.db()).date < QLatin1String("1389/09/20"));
    QCOMPARE(Update_DB(t.db(), SchemaKind::Period), UpgradeResult::Upgraded);
    // The last date is written out here and again for the catalogue below; a later step added to
    // the catalogue needs both changed.
    QCOMPARE(ReadVersionRow(t.db()).date, QStringLiteral("1391/06/30"));
    QCOMPARE(LastUpgradeDate(UpgradeCatalogue()), QStringLiteral("1391/06/30"));
    QStringList dates;
    for (const UpgradeStep &s : UpgradeCatalogue())
        dates << s.date;
    QVERIFY(dates.contains(QStringLiteral("1389/09/20")));
    // The invoice-report source of the upgraded period has the project and
    // cost centre of each invoice; the kinds have their names.
    QVERIFY(Sql::first(t.db(), QStringLiteral("SELECT ID_Pr, ID_Hz FROM AN_Rpt_Faktor")).ok);
    // Kind 3 has an empty name, which differs from kind 0, whose name is the text for an unknown
    // kind.
    QCOMPARE(Noe_Faktor(6), SalesReportTexts::KindPurchaseReturn);
    QCOMPARE(Noe_Faktor(3), QString());
    QCOMPARE(Noe_Faktor(0), SalesReportTexts::KindUnknown);
}

// The reports need no window, so a QCoreApplication is enough; the test object, and the book it
// owns, is destroyed before it.
QTEST_GUILESS_MAIN(tst_sales_reports)
#include "tst_sales_reports.moc"
