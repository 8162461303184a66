// Range filters: bound BETWEEN terms for the grid, the same ranges as the
// print's row terms, on the test engine.
#include "core/Database.h"
#include "core/Sql.h"
#include "reports/engine/RangeFilter.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>

// Checks the range filter on two sides: what its bound terms keep when run against a small table,
// and the text it writes for the print's row terms. The table RF is filled once and only read
// afterwards, so the tests do not depend on each other's order. A grid() row names the kind of
// column and two box texts, the filter is built from them, and kept() runs it and gives back the
// codes left. The last test needs no rows: it compares the terms as text and the number reading of
// the boxes.
class tst_RangeFilter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;

    // The codes a filter keeps, in code order, joined by ",".
    QString kept(const RangeFilter &f)
    {
        QVariantList values;
        // The filter's text begins with " AND", so a condition has to stand before it; Id >= 0
        // holds for all seven rows. Building the text also fills `values`, which is why it comes
        // before the query runs.
        const QString sql =
            QStringLiteral("SELECT Code FROM RF WHERE Id >= 0") + f.sql(&values) + QStringLiteral(" ORDER BY Id");
        QStringList out;
        const DbResult r = Sql::forEach(m_t->db(), sql, values, [&](const QSqlQuery &q) {
            out << q.value(0).toString();
            return true;
        });
        // A failed statement comes back as its error text: an empty list would pass for "keeps
        // nothing".
        return r ? out.join(QLatin1Char(',')) : QStringLiteral("failed: ") + r.error.text();
    }

private slots:
    void initTestCase()
    {
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(Sql::exec(m_t->db(), QStringLiteral("CREATE TABLE RF (Id INTEGER, Code VARCHAR(20), Qty DOUBLE "
                                                    "PRECISION, Amount BIGINT)")));
        // Ids 1 to 6 follow the text order of the codes. 1'x has Id 7, so it comes last in an
        // expected list.
        const QList<QVariantList> rows{{1, "1", 0.0, 0},    {2, "105", 2.5, 1000}, {3, "19", -1.0, -5},
                                       {4, "2", 10.0, 200}, {5, "205", 3.0, 0},    {6, "3", 4.0, 7},
                                       {7, "1'x", 1.0, 1}};
        for (const QVariantList &r : rows)
            QVERIFY(Sql::exec(m_t->db(), QStringLiteral("INSERT INTO RF VALUES (?, ?, ?, ?)"), r));
    }

    void grid_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        // Codes compare as text: "1" to "2" holds what begins with 1, and
        // "2" itself, not "205".
        QTest::newRow("codes as text") << 0 << "1"
                                       << "2"
                                       << "1,105,19,2,1'x";
        QTest::newRow("empty to is the from code") << 0 << "2"
                                                   << ""
                                                   << "2";
        QTest::newRow("a quote stays a literal") << 0 << "1'x"
                                                 << ""
                                                 << "1'x";
        QTest::newRow("from above to keeps nothing") << 0 << "3"
                                                     << "1"
                                                     << "";
        // Empty number boxes read as 0, so the range is 0 to 0 and not open: only code 1, with Qty
        // 0, stays.
        QTest::newRow("quantity 0 to 0") << 1 << ""
                                         << ""
                                         << "1";
        // Both ends count: 2.5 (105), 3 (205) and 4 (3).
        QTest::newRow("quantity range") << 1 << "2.5"
                                        << "4"
                                        << "105,205,3";
        QTest::newRow("amount range, negative from") << 2 << "-5"
                                                     << "0"
                                                     << "1,19,205";
    }
    void grid()
    {
        QFETCH(int, what);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        RangeFilter f;
        if (what == 0)
            f.text(QStringLiteral("Code"), from, to);
        else if (what == 1)
            f.number(QStringLiteral("Qty"), RangeBoxNumber(from), RangeBoxNumber(to));
        else
            f.amount(QStringLiteral("Amount"), qint64(RangeBoxNumber(from)), qint64(RangeBoxNumber(to)));
        QCOMPARE(kept(f), expected);
    }

    void printTermsAndNames()
    {
        RangeFilter f;
        f.text(QStringLiteral("Code_K"), QStringLiteral("1"), QString()).number(QStringLiteral("Num_Jame"), 0, 5);
        ReportRows rows;
        f.addTo(rows);
        QCOMPARE(rows.describe(), QStringLiteral("Code_K >= 1 AND Code_K <= 1 AND Num_Jame >= 0 AND Num_Jame <= 5"));
        // A column that is no plain name reaches no statement and keeps nothing.
        RangeFilter bad;
        // The name would close a bracket and add a condition of its own if it were pasted into the
        // statement.
        bad.text(QStringLiteral("Code) OR (1=1"), QStringLiteral("1"), QStringLiteral("2"));
        QVERIFY(!bad.isSound());
        QVariantList values;
        QCOMPARE(bad.sql(&values), QStringLiteral(" AND 1 = 0"));
        QVERIFY(values.isEmpty());
        // The leading number is read and the rest dropped; text without a number gives 0.
        QCOMPARE(RangeBoxNumber(QStringLiteral("12.5x")), 12.5);
        QCOMPARE(RangeBoxNumber(QStringLiteral("abc")), 0.0);
        QCOMPARE(RangeBoxNumber(QString()), 0.0);
    }
};

QTEST_GUILESS_MAIN(tst_RangeFilter)
#include "tst_rangefilter.moc"
