/*
 * Checks how an item code is put together from a two-digit warehouse, one segment per group level
 * and a three-digit item number, and how it is taken apart again. Each row of layout_data() goes
 * through compose(), and the codes that are accepted go back through split() and prefix() to
 * recover the same parts. The validity rows test the limits on the level lengths alone.
 */
#include "inventory/masters/engine/ItemCodeLayout.h"

#include <QtTest>

// The item code layout over a table of level layouts.
class TstItemCodeLayout : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void validity_data();
    void validity();
};

using Lengths = QList<int>;

void TstItemCodeLayout::layout_data()
{
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("code");             // empty: refused
    QTest::addColumn<QList<int>>("prefixLengths"); // levels 0..n+1

    // The prefix lengths add up from the left: 2 for the warehouse, 2+2=4, 4+3=7, and 7+3=10 with
    // the item. The code is 01, 12, 003 and 045 in a row.
    QTest::newRow("2-3") << Lengths{2, 3} << "01" << QStringList{"12", "003"} << "045"
                         << "0112003045" << QList<int>{2, 4, 7, 10};
    QTest::newRow("one level of 1") << Lengths{1} << "99" << QStringList{"7"} << "001"
                                    << "997001" << QList<int>{2, 3, 6};
    // Without group levels the item follows the warehouse directly, 2+3=5 digits.
    QTest::newRow("no levels") << Lengths{} << "01" << QStringList{} << "001"
                               << "01001" << QList<int>{2, 5};
    QTest::newRow("three levels") << Lengths{1, 2, 4} << "05" << QStringList{"1", "22", "0333"} << "999"
                                  << "051220333999" << QList<int>{2, 3, 5, 9, 12};
    // In the refused rows the prefix lengths are still expected, as they follow from the level
    // lengths and not from the segments. Here 03 has two digits where the level wants three; it is
    // not padded.
    QTest::newRow("short segment") << Lengths{2, 3} << "01" << QStringList{"12", "03"} << "045"
                                   << "" << QList<int>{2, 4, 7, 10};
    QTest::newRow("letters") << Lengths{2} << "0A" << QStringList{"12"} << "045"
                             << "" << QList<int>{2, 4, 7};
    QTest::newRow("item too long") << Lengths{2} << "01" << QStringList{"12"} << "0450"
                                   << "" << QList<int>{2, 4, 7};
    QTest::newRow("segments missing") << Lengths{2, 3} << "01" << QStringList{"12"} << "045"
                                      << "" << QList<int>{2, 4, 7, 10};
}

void TstItemCodeLayout::layout()
{
    QFETCH(Lengths, lengths);
    QFETCH(QString, warehouse);
    QFETCH(QStringList, groups);
    QFETCH(QString, item);
    QFETCH(QString, code);
    QFETCH(QList<int>, prefixLengths);

    const ItemCodeLayout l(lengths);
    QCOMPARE(l.levelCount(), lengths.size());
    // Index 0 is the warehouse, 1 to n are the group levels and n+1 is the whole item code.
    for (int k = 0; k < prefixLengths.size(); ++k)
        QCOMPARE(l.prefixLength(k), prefixLengths.at(k));
    QCOMPARE(l.itemCodeLength(), prefixLengths.last());
    QCOMPARE(l.compose(warehouse, groups, item), code);
    // A refused row has no code to split, so the way back is tested for accepted rows only.
    if (code.isEmpty())
        return;

    QString w, i;
    QStringList g;
    QVERIFY(l.split(code, &w, &g, &i));
    QCOMPARE(w, warehouse);
    QCOMPARE(g, groups);
    QCOMPARE(i, item);
    QCOMPARE(l.prefix(code, 0), warehouse);
    QString path = warehouse;
    // The path grows by one group each turn; for the first row it is 0112 and then 0112003.
    for (int k = 1; k <= groups.size(); ++k) {
        path += groups.at(k - 1);
        QCOMPARE(l.prefix(code, k), path);
    }
    QCOMPARE(l.prefix(code, l.levelCount() + 1), code);
    // A code one short or with a letter does not split.
    QVERIFY(!l.split(code.chopped(1), nullptr, nullptr, nullptr));
    // The x brings the code back to its full length, so it is the letter that is refused here and
    // not the length.
    QVERIFY(!l.split(code.chopped(1) + QLatin1Char('x'), nullptr, nullptr, nullptr));
    // One digit is less than the warehouse part needs, and the prefix is then empty, not
    // shortened.
    QVERIFY(l.prefix(code.left(1), 0).isEmpty());
}

void TstItemCodeLayout::validity_data()
{
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<bool>("valid");
    QTest::newRow("none") << Lengths{} << true;
    QTest::newRow("nine of 5") << Lengths{5, 5, 5, 5, 5, 5, 5, 5, 5} << true;
    // Each length is fine by itself and the sum is small; it is the tenth level that is refused.
    QTest::newRow("ten levels") << Lengths{1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << false;
    QTest::newRow("zero length") << Lengths{2, 0} << false;
    QTest::newRow("length 10") << Lengths{10} << false;
    // Six levels of 9 and the warehouse make a group code of 56 digits, which is refused, while
    // nine levels of 5 make 47 and pass. The total is limited, not just the number of levels.
    QTest::newRow("group code too long") << Lengths{9, 9, 9, 9, 9, 9} << false;
}

void TstItemCodeLayout::validity()
{
    QFETCH(Lengths, lengths);
    QFETCH(bool, valid);
    // A layout can be constructed from bad lengths; isValid() is what reports them.
    QCOMPARE(ItemCodeLayout(lengths).isValid(), valid);
}

// The layout works on strings and numbers only, so no application object is created.
QTEST_APPLESS_MAIN(TstItemCodeLayout)
#include "tst_itemcodelayout.moc"
