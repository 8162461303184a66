/*
 * Builds one small book through BookBuilder in a TestDatabase, then reads the rows back with SQL,
 * so the stored codes and links are checked as well as the ids the builder returned. The order
 * matters: build, ask ok(), then query with those ids as bound values.
 */
#include "core/Sql.h"
#include "support/BookBuilder.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The book the document tests start from: each part is stored with the
// keys the masters' own rules expect.
class tst_BookBuilder : public QObject
{
    Q_OBJECT

private slots:
    void buildsChartPartiesAndItems();
};

void tst_BookBuilder::buildsChartPartiesAndItems()
{
    TestDatabase t;
    BookBuilder book(t.db());
    const QList<qint64> leaves = book.period().chart(3);
    const qint64 link = book.subHeading(QStringLiteral("0001"), QStringLiteral("تهران"), leaves.value(1));
    const qint64 person = book.person(5, QStringLiteral("علي"), leaves.value(2));
    const qint64 first = book.item(QStringLiteral("001"), QStringLiteral("پيچ"));
    const qint64 second = book.item(QStringLiteral("002"), QStringLiteral("مهره"));
    QVERIFY(book.ok());
    // Must stay ahead of the leaves[1] and leaves[2] reads below, which, unlike value() above,
    // don't tolerate a short list.
    QCOMPARE(leaves.size(), 3);
    const auto one = [&](const QString &sql, const QVariantList &values) {
        return Sql::first(t.db(), sql, values).value(0).toString();
    };
    QCOMPARE(one(QStringLiteral("SELECT Code_H || ':' || Code_GH FROM Norek WHERE ID_H = ?"), {leaves[2]}),
             QStringLiteral("103:1"));
    QCOMPARE(one(QStringLiteral("SELECT ID_H FROM H_Sarfasl_H WHERE ID_SFH = ?"), {link}), QString::number(leaves[1]));
    QCOMPARE(one(QStringLiteral("SELECT Name_HT FROM H_TNorek WHERE ID_HT = ?"), {person}), QStringLiteral("علي"));
    // The second item was given 002 and is stored as 101002, with its group's code 101 in front.
    QCOMPARE(one(QStringLiteral("SELECT k.Code_K || ':' || g.Code_G FROM A_Kala k JOIN A_Groh g ON g.ID_G = k.ID_G "
                                "WHERE k.ID_K = ?"),
                 {second}),
             QStringLiteral("101002:101"));
    QVERIFY(first > 0 && first != second);
}

QTEST_GUILESS_MAIN(tst_BookBuilder)
#include "tst_book_builder.moc"
