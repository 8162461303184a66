/*
 * Reads one small book through the stock card, the stock list, the order points and their print
 * sources, and compares the rows with figures written out as text. The book is built once in
 * initTestCase() and shared by the slots after it, so a slot that writes movements has to take
 * them back. Helpers turn cards and query rows into strings joined by "|", which lets a whole
 * result be compared at once, order included. Two slots set one path against another: cards
 * against the summary the lists show, and print rows against the same ranges as the list.
 */
#include "StockReportBook.h"

#include "inventory/stock/engine/StockCard.h"
#include "inventory/stock/engine/StockEngine.h"
#include "inventory/stock/engine/StockReports.h"
#include "reports/engine/ReportData.h"
#include "support/CaseFolders.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Lets the ranges travel as a column of test data, from stockList_data() to QFETCH in stockList().
Q_DECLARE_METATYPE(StockListRanges)

// The stock card, the stock list and the order points on the small book of
// StockReportBook.h, worked out by hand, on the test engine.
class tst_stock_reports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StockReportBook> m_f;

    // Usable only after initTestCase() has built the book.
    Database &db() { return m_f->db(); }

    // Twelve significant digits hide binary rounding noise: 31.5 - 27.15 prints as 4.35, not as a
    // long fraction next to it.
    static QString num(double v) { return QString::number(v, 'g', 12); }

    // The field order here is the format of the row lines in the case files, so a change to one
    // needs the other. Quantities go through num(); costs, values and the average are printed
    // directly.
    QStringList cardText(const StockCard &card)
    {
        QStringList out;
        for (const StockCardRow &r : card.rows) {
            out << QStringList{QString::number(r.movement),
                               QString::number(r.number),
                               r.date,
                               num(r.inQuantity) + QLatin1Char('@') + QString::number(r.inCost),
                               QString::number(r.inValue),
                               num(r.outQuantity) + QLatin1Char('@') + QString::number(r.outCost),
                               QString::number(r.outValue),
                               num(r.quantity),
                               QString::number(r.value),
                               QString::number(r.average)}
                       .join(QLatin1Char('|'));
        }
        return out;
    }

    // Rows of a grid statement: the named columns, joined by "|".
    QStringList rowsOf(const ReportQuery &q, const QStringList &columns)
    {
        QStringList out;
        const DbResult r = Sql::forEach(db(), q.sql, q.values, [&](const QSqlQuery &row) {
            QStringList cells;
            for (const QString &c : columns) {
                // Looks cells up by name, so the order of columns in the statement does not
                // matter. A name the statement lacks gives an empty cell, which then fails the
                // comparison.
                const QVariant v = row.value(row.record().indexOf(c));
                cells << (v.typeId() == QMetaType::Double ? num(v.toDouble()) : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
            return true;
        });
        // A failed statement becomes a row of its own, so the comparison shows the error text
        // instead of a list that is merely short.
        if (!r)
            out << QStringLiteral("failed: ") + r.error.text();
        return out;
    }

    QString codeOf(const char *item)
    {
        // Takes the book's own name for an item, such as m1, and goes through its id to the stored
        // code that the range filters work on.
        return Sql::first(db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {(*m_f)[item]})
            .row.value(0)
            .toString();
    }

private slots:
    void initTestCase()
    {
        InstallStockEngine();
        m_f = std::make_unique<StockReportBook>();
        QVERIFY(m_f->ok);
    }

    // One folder per case under card-cases/, each with a case.txt of lines
    // "key value...": the `item` of the book, optionally a `filter` ("dates
    // from [to]", "quantity from to" or "amount from to"), and one `row` per
    // expected card row in order, as cardText() writes it.
    void card_data() { AddCaseRows(QFINDTESTDATA("card-cases")); }
    void card()
    {
        QFETCH(QString, folder);
        QByteArray item;
        StockCardFilter filter;
        QStringList expected;
        QVERIFY(ReadCase(folder, [&](const QString &key, const QStringList &w) {
            // Missing words come back as empty strings, so a dates filter without an end leaves
            // dateTo empty. For a row line, by holds the whole expected text.
            const QString by = w.value(0), from = w.value(1), to = w.value(2);
            if (key == QLatin1String("item") && w.size() == 1) {
                item = by.toLatin1();
            } else if (key == QLatin1String("filter") && by == QLatin1String("dates") && w.size() >= 2) {
                filter.byDate = true;
                filter.dateFrom = from;
                filter.dateTo = to;
            } else if (key == QLatin1String("filter") && by == QLatin1String("quantity") && w.size() == 3) {
                filter.byQuantity = true;
                filter.quantityFrom = from.toDouble();
                filter.quantityTo = to.toDouble();
            } else if (key == QLatin1String("filter") && by == QLatin1String("amount") && w.size() == 3) {
                filter.byAmount = true;
                filter.amountFrom = from.toLongLong();
                filter.amountTo = to.toLongLong();
            } else if (key == QLatin1String("row") && w.size() == 1) {
                expected << by;
            } else {
                // An unknown key or a wrong number of words is rejected, so a typing error in a
                // case file is not passed over as if the line were absent.
                return false;
            }
            return true;
        }));
        // Without this a case file lacking its item line would go on to look up an empty name.
        QVERIFY(!item.isEmpty());
        StockCard card;
        QVERIFY(BuildStockCard(db(), (*m_f)[item.constData()], filter, &card));
        QCOMPARE(cardText(card), expected);
        // Movements are numbered from 1, the opening row not.
        for (int i = 0; i < card.rows.size(); ++i)
            QCOMPARE(card.rows[i].rowNo, card.hasOpening ? i : i + 1);
    }

    void gridRowsOfTheCard()
    {
        StockCard card;
        QVERIFY(BuildStockCard(db(), (*m_f)["m1"], StockCardFilter(), &card));
        const QList<QVariantList> rows = StockCardGridRows(card);
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows[0].size(), StockCardGridColumns().size());
        // ID_F, M_Price, M_AVG, M_Num, S_Jame, S_Price, S_Num, V_Jame,
        // V_Price, V_Num, Matn, Date_F, Code_F, Noe_F, ID_KX.
        const QVariantList &sale = rows[2];
        // Skips the id in column 0 and stops before the text in column 10. The sale took 4 at
        // 1200, so 4800, and left 8.5 worth 6033; 6033 / 8.5 is 709.8, shown as 710.
        QCOMPARE(sale.mid(1, 9), (QVariantList{6033, 710, 8.5, 4800, 1200, 4.0, 0, 0, 0.0}));
        // Date, document number, movement kind and row number. The movement kind is 5 although the
        // same invoice is stored with Noe_F 2, as the lookup below shows.
        QCOMPARE(sale.mid(11), (QVariantList{QStringLiteral("1400/01/15"), 5, 5, 3}));
        // The id is given by the database, so it is looked up by kind and number instead of being
        // written into the test.
        const qint64 saleId =
            Sql::first(db(), QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = 2 AND Code_F = 5"))
                .row.value(0)
                .toLongLong();
        QCOMPARE(sale[0].toLongLong(), saleId);
        QCOMPARE(rows[4][12].toLongLong(), 22); // a production note's number
    }

    // Movements of one day come by kind, then by document number (not the
    // order they were written in), then by line; invoice and note lines
    // merge into that one order. Written on p1 and taken back afterwards.
    void cardOrderWithinADay_data()
    {
        // An empty text means the card is built without a date filter.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("expected");
        // kind|number|date|in|out
        const QStringList day{"1|14|1400/04/01|2|0", "1|14|1400/04/01|3|0", "1|40|1400/04/01|1|0",
                              "2|12|1400/04/01|4|0", "3|15|1400/04/01|0|1", "5|30|1400/04/01|0|1"};
        // The first field is the card's movement kind, not the stored one: the invoice written
        // below with kind 2 and number 30 is expected as 5|30, after both notes.
        QTest::newRow("whole card") << QString() << QStringList{"7|20|1400/03/31|1|0"} + day;
        // The movement of the day before is left out and an opening row stands in its place, with
        // kind and number 0 and the date the range starts on.
        QTest::newRow("from the busy day") << QStringLiteral("1400/04/01") << QStringList{"0|0|1400/04/01|0|0"} + day;
    }
    void cardOrderWithinADay()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, expected);
        // The documents below are written straight into the tables and exist only until the
        // rollback at the end.
        Transaction tx(db());
        // The stock list expects p1 to have no movements of its own, so its card holds just what
        // is written here.
        const qint64 item = (*m_f)["p1"];
        const qint64 party = Sql::first(db(), QStringLiteral("SELECT MIN(ID_HT) FROM H_TNorek")).toInt();
        // kind, number, date, quantities of its lines (invoices); notes
        // below with their line's direction.
        struct Doc
        {
            int kind, number;
            const char *date;
            QList<double> lines;
        };
        // Written out of order on purpose: 40 before 14, and the earlier day last. A card that
        // followed the order of writing would not match.
        const QList<Doc> invoices{{1, 40, "1400/04/01", {1}},
                                  {2, 30, "1400/04/01", {1}},
                                  {1, 14, "1400/04/01", {2, 3}},
                                  {7, 20, "1400/03/31", {1}}};
        for (const Doc &d : invoices) {
            const DbResult f = Sql::first(db(),
                                          QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F, Matn) "
                                                         "VALUES (?, ?, ?, ?, '') RETURNING ID_F"),
                                          {d.number, QLatin1String(d.date), party, d.kind});
            QVERIFY(f.found);
            for (double q : d.lines)
                QVERIFY(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, "
                                                 "Date_FF) VALUES (?, ?, ?, 100, ?, 100, ?)"),
                                  {f.toInt(), item, q, d.kind, QLatin1String(d.date)})
                            .ok);
        }
        // Note 15 (out) written before note 12 (in).
        for (const auto &n : {std::pair{15, 1}, std::pair{12, 2}}) {
            // Code_AH and Num_AH get different numbers, 15 and 1015 for the first note, so the
            // expected 3|15 shows that the card takes Code_AH.
            const DbResult h = Sql::first(db(),
                                          QStringLiteral("INSERT INTO A_Havale (Code_AH, Num_AH, Date_AH, Matn, Noe) "
                                                         "VALUES (?, ?, '1400/04/01', '', 1) RETURNING ID_AH"),
                                          {n.first, n.first + 1000});
            QVERIFY(h.found);
            // The second number of the pair is the direction: 1 takes 1 out, 2 brings 4 in.
            QVERIFY(Sql::exec(db(),
                              QStringLiteral("INSERT INTO A_HavaleS (ID_AH, ID_K, Num_K, Vazn, Price_M, Noe_AH, "
                                             "Date_SAH) VALUES (?, ?, ?, 1, 100, ?, '1400/04/01')"),
                              {h.toInt(), item, n.second == 2 ? 4 : 1, n.second})
                        .ok);
        }
        StockCardFilter filter;
        filter.byDate = !from.isEmpty();
        filter.dateFrom = from;
        // Lies well after the movements, so only the start of the range cuts anything off.
        filter.dateTo = QStringLiteral("1400/12/29");
        StockCard card;
        QVERIFY(BuildStockCard(db(), item, filter, &card));
        QStringList got;
        for (const StockCardRow &r : card.rows)
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r.movement)
                       .arg(r.number)
                       .arg(r.date, num(r.inQuantity), num(r.outQuantity));
        QCOMPARE(got, expected);
        // Must come before the later slots run: stockList() expects p1 with nothing in and nothing
        // out.
        tx.rollback();
    }

    void stockList_data()
    {
        QTest::addColumn<StockListRanges>("ranges");
        QTest::addColumn<QStringList>("expected");
        // Name, then quantity in, out and left, then value in, out and left. For m1 31.5 - 27.15 =
        // 4.35 and 28533 - 22212 = 6321. The rows below pick from this list by index, so its order
        // matters to them.
        const QStringList all{"raw|0|0|0|0|0|0",        "p1|0|0|0|0|0|0",       "m1|31.5|27.15|4.35|28533|22212|6321",
                              "prod|0|2|-2|0|100|-100", "p2|8|0|8|2000|0|2000", "m2|5|0|5|500|0|500"};
        QTest::newRow("no range: every item") << StockListRanges() << all;
        StockListRanges code;
        code.byCode = true;
        code.codeFrom = QStringLiteral("m1"); // replaced by m1's code below
        QTest::newRow("only the from-code: that item") << code << QStringList{all[2]};
        // Both ends belong to the range: raw and p1 at 0 are listed with prod at -2, while m1 at
        // 4.35 is not.
        StockListRanges quantity;
        quantity.byQuantity = true;
        quantity.quantityFrom = QStringLiteral("-5");
        quantity.quantityTo = QStringLiteral("0");
        QTest::newRow("quantity range") << quantity << QStringList{all[0], all[1], all[3]};
        StockListRanges value;
        value.byValue = true;
        // The bounds are left at their defaults and act as 0 to 0, which keeps raw and p1 and
        // drops prod at -100.
        QTest::newRow("value 0 to 0") << value << QStringList{all[0], all[1]};
        // The row above already holds its own copy, so changing value here does not affect it.
        // Both ends match an item exactly: m2 is worth 500 and m1 6321.
        value.valueFrom = QStringLiteral("500");
        value.valueTo = QStringLiteral("6321");
        QTest::newRow("value range") << value << QStringList{all[2], all[4], all[5]};
    }
    void stockList()
    {
        QFETCH(StockListRanges, ranges);
        QFETCH(QStringList, expected);
        // Swaps the item name set in the data for the code the book gave that item.
        if (ranges.byCode)
            ranges.codeFrom = codeOf(ranges.codeFrom.toLatin1().constData());
        const QStringList columns{"Name_K", "Num_Bed", "Num_Bes", "Num_Jame", "Price_Bed", "Price_Bes", "Price_Jame"};
        QCOMPARE(rowsOf(StockListQuery(StockListFilter(ranges)), columns), expected);
    }

    void orderPoints()
    {
        const QStringList columns{"Name_K", "Had", "Num_Jame"};
        // At or below the order point, equal and negative stock included;
        // an item without an order point is not listed.
        QCOMPARE(rowsOf(OrderPointQuery(RangeFilter()), columns),
                 (QStringList{"p1|0|0", "m1|10|4.35", "prod|0|-2", "m2|5|5"}));
        RangeFilter one;
        // A start with an empty end asks for that one code, as in the from-code case of the stock
        // list.
        one.text(QStringLiteral("Code_K"), codeOf("m2"), QString());
        QCOMPARE(rowsOf(OrderPointQuery(one), columns), QStringList{"m2|5|5"});
    }

    // Both lists read the items along their code index, summing each as
    // its row is read: nothing sorts the items first, which would sum every
    // item before the first page (SQLite, with the statistics of a book of
    // ten thousand items).
    void listsReadInCodeOrder()
    {
        if (db().dialect() != Dialect::SQLite)
            QSKIP("SQLite's plan");
        // Creates the statistics table and fills it from the small book; the two statements after
        // it need the table to exist.
        QVERIFY(Sql::exec(db(), QStringLiteral("ANALYZE")));
        QVERIFY(Sql::exec(db(), QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'A_Kala'")));
        // The first number is the rows in the index, the second the average rows per key: one item
        // for each code, a hundred for each ID_G.
        QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES "
                                               "('A_Kala', 'IX_A_Kala_Code_K', '10000 1'), "
                                               "('A_Kala', 'IX_A_Kala_ID_G', '10000 100')")));
        // SQLite reads its statistics when it loads the schema. This makes it load them again, so
        // the rows just written count for the plans below.
        QVERIFY(Sql::exec(db(), QStringLiteral("ANALYZE sqlite_schema")));
        for (const ReportQuery &q : {StockListQuery(RangeFilter()), OrderPointQuery(RangeFilter())}) {
            QStringList plan;
            QVERIFY(Sql::forEach(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.values,
                                 [&](const QSqlQuery &row) {
                                     // The fourth column of the plan holds the readable
                                     // description of each step.
                                     plan << row.value(3).toString();
                                     return true;
                                 }));
            const QString text = plan.join(QLatin1Char('\n'));
            QVERIFY2(text.contains(QLatin1String("IX_A_Kala_Code_K")), qPrintable(text));
            // SQLite reports a separate sort as a temporary B-tree, so this text would mean that
            // rows are gathered before the first one is returned.
            QVERIFY2(!text.contains(QLatin1String("TEMP B-TREE")), qPrintable(text));
        }
    }

    // Stock is the sum of its movements: each item's stock list row ends
    // where its card ends.
    void listAgreesWithCards()
    {
        for (const char *item : {"raw", "p1", "m1", "prod", "p2", "m2"}) {
            StockCard card;
            QVERIFY(BuildStockCard(db(), (*m_f)[item], StockCardFilter(), &card));
            const DbResult s = Sql::first(db(),
                                          QStringLiteral("SELECT Num_Jame, Price_Jame FROM AN_KALA_RPT_SUM "
                                                         "WHERE ID_K = ?"),
                                          {(*m_f)[item]});
            QVERIFY(s.found);
            // An item without movements has an empty card, which stands for a stock and value of
            // 0.
            const double quantity = card.rows.isEmpty() ? 0 : card.rows.last().quantity;
            const qint64 value = card.rows.isEmpty() ? 0 : card.rows.last().value;
            // QCOMPARE allows doubles a tiny relative difference, so sums made in another order
            // still agree; the value on the next line is a whole number and must match exactly.
            QCOMPARE(s.row[0].toDouble(), quantity);
            QCOMPARE(s.row[1].toLongLong(), value);
        }
    }

    // The print reads the same rows through its source, with the ranges as
    // row terms.
    void printSources()
    {
        ReportSource source;
        QVERIFY(FindReportSource(QLatin1String(StockListSource), &source));
        StockListRanges r;
        // The same range as the "quantity range" case of stockList_data(), so the same three items
        // must come out, here sorted by code.
        r.byQuantity = true;
        r.quantityFrom = QStringLiteral("-5");
        r.quantityTo = QStringLiteral("0");
        ReportRows rows;
        StockListFilter(r).addTo(rows);
        QString sql, error;
        QVariantList values;
        QVERIFY2(BuildReportQuery(source, rows, QStringLiteral("Code_K"), false, &sql, &values, &error),
                 qPrintable(error));
        ReportDataset data;
        QVERIFY(LoadReportDataset(db(), sql, values, &data));
        QStringList names;
        for (int i = 0; i < data.rows.size(); ++i)
            names << data.value(i, QStringLiteral("Name_K")).toString();
        QCOMPARE(names, (QStringList{"raw", "p1", "prod"}));

        // The variables are used again, so the second load has to replace the first: four rows are
        // expected, not three plus four.
        QVERIFY(FindReportSource(QLatin1String(OrderPointSource), &source));
        QVERIFY(BuildReportQuery(source, ReportRows(), QStringLiteral("Code_K"), false, &sql, &values, &error));
        QVERIFY(LoadReportDataset(db(), sql, values, &data));
        QCOMPARE(data.rows.size(), 4);
        // The four order point items are worth 0 for p1, 6321 for m1, -100 for prod and 500 for
        // m2, together 6721.
        QCOMPARE(data.sum(QStringLiteral("Price_Jame")), 6321 + 500 - 100);
    }
};

// Runs the slots without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_stock_reports)
#include "tst_stock_reports.moc"
