/*
 * Checks how typed search text becomes a number, an exact value or a LIKE pattern, and that the
 * resulting SQL finds the right rows. SearchNumber and SearchExactText are compared directly.
 * AddSearchTerm appends a condition to a WHERE text and its value to a list, and both must then go
 * to the same statement. The Contains tests store rows in a real table and run the query, because
 * matching depends on the engine as well as on the pattern.
 */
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
    void containsFoldsAlike_data();
    void containsFoldsAlike();
};

void TstSearchTerms::number_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("number");
    QTest::newRow("plain") << "1500" << qint64(1500);
    QTest::newRow("grouped") << "1,500,000" << qint64(1500000);
    QTest::newRow("Persian digits") << "۷۵۰" << qint64(750);
    // Grouped with the Arabic thousands separator, U+066C; the next row uses the Arabic comma,
    // U+060C. Both are passed over like the Latin comma.
    QTest::newRow("Persian grouped") << "۱٬۵۰۰" << qint64(1500);
    QTest::newRow("Arabic-Indic with Arabic comma") << "١،٢٠٠" << qint64(1200);
    QTest::newRow("spaces around and between") << "  1 500 " << qint64(1500);
    // Reading ends at the first letter, so the 3 behind it is not joined on to make 23.
    QTest::newRow("stops at a letter") << "2abc3" << qint64(2);
    QTest::newRow("stops at a decimal point") << "12.5" << qint64(12);
    // A grouping mark is passed over only once a digit has been read; in front of the first digit
    // it ends the reading, which leaves 0.
    QTest::newRow("a mark before any digit") << ",5" << qint64(0);
    QTest::newRow("no digit") << "x" << qint64(0);
    // The right-to-left mark U+200F is invisible in a search box and often arrives with pasted
    // text, so it must not end the reading.
    QTest::newRow("a direction mark in front") << "\u200F۱۲۰ " << qint64(120);
    // Keeps only the nines that fit: one more would give 9999999999999999999, above the qint64
    // limit of 9223372036854775807.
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
    // A Number term is bound as the integer 1000, not as the typed text.
    AddSearchTerm(QStringLiteral("Code_S"), SearchMatch::Number, QStringLiteral("۱,۰۰۰"), Dialect::SQLite, &where,
                  &values);
    // Adds to what the first call left, so the order of the values follows the order of the
    // question marks.
    AddSearchTerm(QStringLiteral("Date_S"), SearchMatch::Exact, QStringLiteral("١٤٠٢/٠١/٠١"), Dialect::SQLite, &where,
                  &values);
    QCOMPARE(where, QStringLiteral(" AND Code_S = ? AND Date_S = ?"));
    QCOMPARE(values, (QVariantList{qint64(1000), QStringLiteral("1402/01/01")}));
}

void TstSearchTerms::containsMatchesItself_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Left unescaped, the percent sign would match any text and "50 درصد" would be found too.
    QTest::newRow("percent") << "5%" << QStringList{"سود 5%"};
    // An unescaped underscore stands for any one character and would find axb and a!b as well.
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    // The escape character needs escaping itself: with ESCAPE '!' a bare "a!b" would look for
    // "ab".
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
    // The character in the ESCAPE clause has to be the one LikeContains puts before pattern
    // characters.
    QVERIFY(Sql::forEach(t.db(), QStringLiteral("SELECT X FROM T WHERE X LIKE ? ESCAPE '!' ORDER BY X"),
                         {LikeContains(typed)}, [&](const QSqlQuery &q) {
                             rows << q.value(0).toString();
                             return true;
                         }));
    // Both lists are sorted here, since the engine's collation may order the texts differently
    // from QStringList::sort.
    rows.sort();
    found.sort();
    QCOMPARE(rows, found);
}

// What every register and list search gets for a text column: the same
// rows on both engines whichever letter forms, digits or non-joiner were
// typed or stored, and the pattern characters as themselves.
void TstSearchTerms::containsFoldsAlike_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Stored: Arabic Kaf and Yeh; Alef Maksura; Persian digits; Persian Yeh
    // with the non-joiner; a percent sign; Latin capitals.
    QTest::newRow("Persian Kaf and Yeh for Arabic ones") << "کریمی" << QStringList{"1"};
    QTest::newRow("Arabic Kaf and Yeh as stored") << "كريمي" << QStringList{"1"};
    QTest::newRow("Yeh for Alef Maksura") << "مصطفي" << QStringList{"2"};
    QTest::newRow("Alef Maksura for Persian Yeh") << "نى" << QStringList{"4"};
    QTest::newRow("Latin digits for Persian ones") << "12" << QStringList{"3"};
    QTest::newRow("Arabic-Indic digits for Persian ones") << "١٢" << QStringList{"3"};
    // Finds "سود 5%" and "CASH 5", whose stored 5 is a Latin digit.
    QTest::newRow("Persian digits for Latin ones") << "۵" << QStringList{"5", "6"};
    QTest::newRow("without the non-joiner") << "نيمروز" << QStringList{"4"};
    // The non-joiner is typed here and absent from the stored text; in the row before it is the
    // other way round. Both are found only if it is ignored on both sides.
    QTest::newRow("with a non-joiner stored without") << "كري\u200cمي" << QStringList{"1"};
    QTest::newRow("percent as itself") << "5%" << QStringList{"5"};
    // No stored text holds an underscore. As a wildcard it would match all six.
    QTest::newRow("underscore as itself") << "_" << QStringList{};
    // SQLite's LIKE ignores the case of Latin letters by itself and PostgreSQL's does not, so the
    // term has to even this out.
    QTest::newRow("Latin capitals") << "cash" << QStringList{"6"};
}

void TstSearchTerms::containsFoldsAlike()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(Sql::exec(t.db(), QStringLiteral("CREATE TABLE T (N INTEGER, X VARCHAR(40))")));
    const QStringList stored = {QStringLiteral("آقاي كريمي"),   QStringLiteral("مصطفى"),  QStringLiteral("دسته ۱۲"),
                                QStringLiteral("نیم\u200cروز"), QStringLiteral("سود 5%"), QStringLiteral("CASH 5")};
    // N is the place in the list counted from 1, the number that the data rows name as found.
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(Sql::exec(t.db(), QStringLiteral("INSERT INTO T (N, X) VALUES (?, ?)"), {i + 1, stored[i]}));
    QString where;
    QVariantList values;
    AddSearchTerm(SearchColumn{"X", SearchMatch::Contains}, typed, t.db().dialect(), &where, &values);
    QStringList rows;
    // The term begins with " AND ", so "1 = 1" gives it a condition to follow.
    QVERIFY(Sql::forEach(t.db(), QStringLiteral("SELECT N FROM T WHERE 1 = 1%1 ORDER BY N").arg(where), values,
                         [&](const QSqlQuery &q) {
                             rows << q.value(0).toString();
                             return true;
                         }));
    QCOMPARE(rows, found);
}

QTEST_GUILESS_MAIN(TstSearchTerms)
#include "tst_searchterms.moc"
