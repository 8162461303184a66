// The account tree with balances on the small book of LedgerBook.h.
#include "core/Database.h"
#include "ledger/accounts/engine/AccountTree.h"
#include "support/LedgerBook.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Checks the account tree engine against one small book, without a window. The database is built
// and filled once, and the test methods only read it, so the rows can run in any order. Each
// filter row flattens the resulting nodes into one string and compares it whole, so a change in
// node order, balance or parent fails the row. The node captions are tested apart, with no
// database.
class tst_AccountTreeEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    LedgerBook m_book;

private slots:
    void initTestCase()
    {
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        // The tables must exist before the book can be filled, so these steps keep this order.
        QVERIFY(BuildSchema(m_t->db(), SchemaKind::Period));
        QVERIFY(m_book.fill(m_t->db()));
    }

    void tree_data()
    {
        QTest::addColumn<int>("sign");
        // key (code, "r", sub-heading code) = balance, parent key; parents first.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("rootTotal");
        // A balance need not be the sum of the sub-heading nodes below it: 10101 stands at 300
        // while its sub-headings give 1000 - 500 = 500.
        QTest::newRow("all") << int(TreeSign::All)
                             << QStringLiteral("1r=900<r 2r=-900<r 3r=0<r 101r=700<1r 102r=200<1r 201r=-900<2r "
                                               "10101r=300<101r 10102r=400<101r 20101r=-900<201r "
                                               "10101r11=1000<10101r 10101r12=-500<10101r 20101r11=-1000<20101r")
                             << qint64(0);
        // Only account 3, at zero, drops out. The root total stays 900 - 900 = 0.
        QTest::newRow("not zero") << int(TreeSign::NonZero)
                                  << QStringLiteral("1r=900<r 2r=-900<r 101r=700<1r 102r=200<1r 201r=-900<2r "
                                                    "10101r=300<101r 10102r=400<101r 20101r=-900<201r "
                                                    "10101r11=1000<10101r 10101r12=-500<10101r 20101r11=-1000<20101r")
                                  << qint64(0);
        // A node shows only under a chain of ancestors that passes too.
        QTest::newRow("debit") << int(TreeSign::Debit)
                               << QStringLiteral("1r=900<r 101r=700<1r 102r=200<1r 10101r=300<101r 10102r=400<101r "
                                                 "10101r11=1000<10101r")
                               << qint64(900);
        // 10101r12 is itself a credit of 500 but is left out, since its ancestors 10101, 101 and 1
        // have debit balances. The root total is the size of the credit, 900, though node 2 holds
        // -900.
        QTest::newRow("credit") << int(TreeSign::Credit)
                                << QStringLiteral("2r=-900<r 201r=-900<2r 20101r=-900<201r 20101r11=-1000<20101r")
                                << qint64(900);
    }

    void tree()
    {
        QFETCH(int, sign);
        QFETCH(QString, expected);
        QFETCH(qint64, rootTotal);
        AccountTree tree;
        const DbResult r = BuildAccountTree(m_t->db(), TreeSign(sign), &tree);
        QVERIFY2(r.ok, qPrintable(r.error.text()));
        const auto key = [&](int i) {
            // A negative parent index means the node hangs directly from the root, written as a
            // bare "r".
            if (i < 0)
                return QStringLiteral("r");
            const AccountTreeNode &n = tree.nodes.at(i);
            return n.code + QLatin1Char('r') + n.subHeadingCode;
        };
        QStringList got;
        for (int i = 0; i < tree.nodes.size(); ++i)
            got << QStringLiteral("%1=%2<%3").arg(key(i)).arg(tree.nodes.at(i).balance).arg(key(tree.nodes.at(i).parent));
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
        QCOMPARE(tree.rootTotal, rootTotal);
        // Ids travel with the nodes: no key is parsed back from a text.
        for (const AccountTreeNode &n : tree.nodes) {
            QVERIFY(n.accountId > 0);
            // A link id is present exactly on sub-heading nodes; account nodes must not carry one.
            QCOMPARE(n.isSubHeading, n.linkId > 0);
        }
    }

    void nodeText()
    {
        // The amount arrives already formatted and unsigned; the number's sign only picks the
        // closing word, and zero gives the name alone.
        QCOMPARE(TreeNodeText(QStringLiteral("نقد"), 1200, QStringLiteral("1,200")),
                 QStringLiteral("نقد : (1,200ريال ) بد "));
        QCOMPARE(TreeNodeText(QStringLiteral("نقد"), -300, QStringLiteral("300")),
                 QStringLiteral("نقد : (300ريال ) بس "));
        QCOMPARE(TreeNodeText(QStringLiteral("نقد"), 0, QString()), QStringLiteral("نقد"));
    }
};

QTEST_GUILESS_MAIN(tst_AccountTreeEngine)
#include "tst_accounttree_engine.moc"
