/*
 * Checks the digit arithmetic of AccountCodeRules, which is built from a list of segment lengths
 * and needs no database. The tests feed it tables of layouts and codes: splitting a code into
 * parent and segment and joining them again, the limits on a layout, and turning a typed number
 * into a segment. Levels count from 1, level 0 stands for a code that fits no level, and an empty
 * string is the answer where no code or segment can be made.
 */
#include "ledger/accounts/engine/AccountCodeRules.h"

#include <QtTest>

// The account-code rule over a table of level layouts.
class TstAccountCodes : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void layouts_data();
    void layouts();
    void typedSegment_data();
    void typedSegment();
};

using Lengths = QList<int>;

void TstAccountCodes::rules_data()
{
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("levelOneAncestor");
    QTest::addColumn<bool>("complete");

    QTest::newRow("1-2-3: level 1") << Lengths{1, 2, 3} << "1" << 1 << ""
                                    << "1"
                                    << "1" << false;
    QTest::newRow("1-2-3: level 2 under 1") << Lengths{1, 2, 3} << "105" << 2 << "1"
                                            << "05"
                                            << "1" << false;
    QTest::newRow("1-2-3: last level") << Lengths{1, 2, 3} << "105007" << 3 << "105"
                                       << "007"
                                       << "1" << true;
    // With lengths 1, 2 and 3 a code can end after 1, 3 or 6 digits. Two digits stop in the middle
    // of level 2 and seven run past the end, so both get level 0.
    QTest::newRow("1-2-3: length of no level") << Lengths{1, 2, 3} << "10" << 0 << ""
                                               << ""
                                               << "" << false;
    QTest::newRow("1-2-3: longer than the chart") << Lengths{1, 2, 3} << "1050071" << 0 << ""
                                                  << ""
                                                  << "" << false;
    // The digits divide as 10, 01 and 0002. The parent keeps the first two segments, 1001, and the
    // ancestor at level 1 is 10.
    QTest::newRow("2-2-4 sample") << Lengths{2, 2, 4} << "10010002" << 3 << "1001"
                                  << "0002"
                                  << "10" << true;
    QTest::newRow("one level") << Lengths{3} << "123" << 1 << ""
                               << "123"
                               << "123" << true;
    // 9 + 9 + 7 makes 25 digits, more than a 64-bit integer can hold, so this row also shows that
    // codes are handled as text.
    QTest::newRow("longest chart, last level")
        << Lengths{9, 9, 7} << "1234567891234567891234567" << 3 << "123456789123456789"
        << "1234567"
        << "123456789" << true;
    QTest::newRow("empty code") << Lengths{1, 2} << "" << 0 << ""
                                << ""
                                << "" << false;
}

void TstAccountCodes::rules()
{
    QFETCH(Lengths, lengths);
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QString, parent);
    QFETCH(QString, segment);
    QFETCH(QString, levelOneAncestor);
    QFETCH(bool, complete);

    const AccountCodeRules r(lengths);
    QCOMPARE(r.levelOf(code), level);
    QCOMPARE(r.isComplete(code), complete);
    QCOMPARE(r.ancestor(code, 1), levelOneAncestor);
    QString p, s;
    // The return value tells whether the code has a level at all.
    QCOMPARE(r.split(code, &p, &s), level > 0);
    // A code of no level has no parts to put together again.
    if (level == 0)
        return;
    QCOMPARE(p, parent);
    QCOMPARE(s, segment);
    // compose is split's inverse, and each ancestor heads the code.
    QCOMPARE(r.compose(parent, segment, level), code);
    QCOMPARE(r.ancestor(code, level), code);
    // For 105007 the loop visits 1, 105 and 105007, of lengths 1, 3 and 6. At the last step the
    // ancestor is the code itself, which counts as part of its own subtree.
    for (int k = 1; k <= level; ++k) {
        QCOMPARE(r.ancestor(code, k).size(), r.codeLength(k));
        QVERIFY(AccountCodeRules::inSubtree(code, r.ancestor(code, k)));
    }
    // Nothing is given below the code's own level, even where the chart has a further level.
    QVERIFY(r.ancestor(code, level + 1).isEmpty());
    // A segment of the wrong length, with a letter, or under a parent of
    // the wrong length composes nothing.
    QVERIFY(r.compose(parent, segment + QLatin1Char('1'), level).isEmpty());
    // The length stays right, 007 becoming 00x, so the refusal can come from the digit check
    // alone.
    QVERIFY(r.compose(parent, segment.left(segment.size() - 1) + QLatin1Char('x'), level).isEmpty());
    // This holds at level 1 too, where the parent has to be empty and becomes 1.
    QVERIFY(r.compose(parent + QLatin1Char('1'), segment, level).isEmpty());
}

void TstAccountCodes::layouts_data()
{
    QTest::addColumn<Lengths>("lengths");
    // The sum of the lengths, expected for layouts that are not valid as well.
    QTest::addColumn<int>("complete");
    QTest::addColumn<bool>("valid");
    QTest::newRow("1-2-3") << Lengths{1, 2, 3} << 6 << true;
    QTest::newRow("no levels") << Lengths{} << 0 << true;
    QTest::newRow("longest allowed: 25") << Lengths{9, 9, 7} << 25 << true;
    QTest::newRow("one over: 26") << Lengths{9, 9, 8} << 26 << false;
    QTest::newRow("ten levels of 2") << Lengths{2, 2, 2, 2, 2, 2, 2, 2, 2, 2} << 20 << true;
    // This layout and the next fail on one segment although their sums, 1 and 10, are far below
    // 25: a segment has 1 to 9 digits.
    QTest::newRow("segment of 0") << Lengths{1, 0} << 1 << false;
    QTest::newRow("segment of 10") << Lengths{10} << 10 << false;
}

void TstAccountCodes::layouts()
{
    QFETCH(Lengths, lengths);
    QFETCH(int, complete);
    QFETCH(bool, valid);
    const AccountCodeRules r(lengths);
    QCOMPARE(r.completeLength(), complete);
    QCOMPARE(r.isValidLayout(), valid);
    QCOMPARE(r.levelCount(), int(lengths.size()));
    // Past the last level the length stays at that of a complete code: for 1-2-3, level 4 still
    // gives 6.
    QCOMPARE(r.codeLength(r.levelCount() + 1), complete);
    QCOMPARE(r.segmentLength(0), 0);
    // The pattern is meant for SQL LIKE, where % also matches nothing, so it finds account 105
    // itself together with those below it.
    QCOMPARE(AccountCodeRules::subtreePattern(QStringLiteral("105")), QStringLiteral("105%"));
}

// A number typed for a new segment, over the levels 1-2-3.
void TstAccountCodes::typedSegment_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("segment");
    QTest::newRow("padded to the level") << 3 << "7" << "007";
    QTest::newRow("exactly the level") << 2 << "05" << "05";
    QTest::newRow("spaces around") << 2 << " 5 " << "05";
    // Persian digits are accepted when typed, but the segment comes back in ASCII digits.
    QTest::newRow("Persian digits") << 2 << "۱۹" << "19";
    QTest::newRow("longer: its last digits") << 2 << "1234" << "34";
    // Zero gives no segment instead of being padded to 00.
    QTest::newRow("zero") << 2 << "0" << "";
    QTest::newRow("negative") << 2 << "-5" << "";
    QTest::newRow("not a number") << 2 << "5a" << "";
    QTest::newRow("empty") << 1 << "" << "";
    QTest::newRow("no such level") << 4 << "5" << "";
}

void TstAccountCodes::typedSegment()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(QString, segment);
    const AccountCodeRules r(Lengths{1, 2, 3});
    // An empty result means that the typed text was refused. Whatever else comes back has to pass
    // the class's own check for that level.
    QCOMPARE(r.typedSegment(level, typed), segment);
    if (!segment.isEmpty())
        QVERIFY(r.isValidSegment(level, segment));
}

QTEST_GUILESS_MAIN(TstAccountCodes)
#include "tst_accountcodes.moc"
