#include "core/Database.h"
#include "core/SearchTerms.h"
#include "core/Sql.h"
#include "support/TestDatabase.h"

#include <QtTest>

// What the search boxes look for: a number as it is typed, and a text whose
// pattern characters match as themselves on the engine under test.
class TstSearchTerms : public QObject
{
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void exactText();
    void containsMatchesItself_data();
    void containsMatchesItself();
};

void TstSearchTerms::number_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("number");
    QTest::newRow("plain") << "1500" << qint64(1500);
    QTest::newRow("grouped") << "1,500,000" << qint64(1500000);
    QTest::newRow("Persian digits") << "۷۵۰" << qint64(750);
    QTest::newRow("Persian grouped") << "۱٬۵۰۰" << qint64(1500);
    QTest::newRow("Arabic-Indic with Arabic comma") << "١،٢٠٠" << qint64(1200);
    QTest::newRow("spaces around and between") << "  1 500 " << qint64(1500);
    QTest::newRow("stops at a letter") << "2abc3" << qint64(2);
    QTest::newRow("stops at a decimal point") << "12.5" << qint64(12);
    QTest::newRow("a mark before any digit") << ",5" << qint64(0);
    QTest::newRow("no digit") << "x" << qint64(0);
    QTest::newRow("stops before overflow") << "99999999999999999999999" << qint64(999999999999999999);
}

void TstSearchTerms::number()
{
    QFETCH(QString, typed);
    QFETCH(qint64, number);
    QCOMPARE(SearchNumber(typed), number);
}

void TstSearchTerms::exactText()
{
    QCOMPARE(SearchExactText(QStringLiteral(" ۱۴۰۲/۰۲/۰۱ ")), QStringLiteral("1402/02/01"));
    QString where;
    QVariantList values;
    AddSearchTerm(QStringLiteral("Code_S"), SearchMatch::Number, QStringLiteral("۱,۰۰۰"), &where, &values);
    AddSearchTerm(QStringLiteral("Date_S"), SearchMatch::Exact, QStringLiteral("١٤٠٢/٠١/٠١"), &where, &values);
    QCOMPARE(where, QStringLiteral(" AND Code_S = ? AND Date_S = ?"));
    QCOMPARE(values, (QVariantList{qint64(1000), QStringLiteral("1402/01/01")}));
}

void TstSearchTerms::containsMatchesItself_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent") << "5%" << QStringList{"سود 5%"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("escape character") << "a!b" << QStringList{"a!b"};
    QTest::newRow("plain") << "5" << QStringList{"50 درصد", "سود 5%"};
}

void TstSearchTerms::containsMatchesItself()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(Sql::exec(t.db(), QStringLiteral("CREATE TABLE T (X VARCHAR(20))")));
    for (const char *x : {"سود 5%", "50 درصد", "a_b", "axb", "a!b"})
        QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO T (X) VALUES (?)"), {QString::fromUtf8(x)}));
    QStringList rows;
    QVERIFY(Sql::forEach(t.db(), QStringLiteral("SELECT X FROM T WHERE X LIKE ? ESCAPE '!' ORDER BY X"),
                         {LikeContains(typed)}, [&](const QSqlQuery &q) {
                             rows << q.value(0).toString();
                             return true;
                         }));
    rows.sort();
    found.sort();
    QCOMPARE(rows, found);
}

QTEST_GUILESS_MAIN(TstSearchTerms)
#include "tst_searchterms.moc"
