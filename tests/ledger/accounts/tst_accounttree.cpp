// The account tree window on the small book of LedgerBook.h: the nodes and
// their texts, the sign filter, and Enter opening the node's ledger.
#include "core/WorkingState.h"
#include "ledger/accounts/frmH_tree.h"
#include "support/LedgerBook.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The texts of the tree, depth-first, indented by level.
QStringList texts(QTreeWidgetItem *item, int depth = 0)
{
    QStringList out{QString(depth * 2, QLatin1Char(' ')) + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        out << texts(item->child(i), depth + 1);
    return out;
}
} // namespace

class tst_AccountTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    LedgerBook m_book;

private slots:
    void initTestCase()
    {
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(BuildSchema(m_t->db(), SchemaKind::Period));
        QVERIFY(m_book.fill(m_t->db()));
        PickerData::setConnection(&m_t->db());
        CompanyName = QStringLiteral("شركت نمونه");
    }

    void cleanupTestCase()
    {
        PickerData::setConnection(nullptr);
        AccountTreeReports() = AccountTreeService();
    }

    void wholeTree()
    {
        frmH_tree w;
        w.ensureLoaded();
        QCOMPARE(w.TrV()->topLevelItemCount(), 1);
        const QStringList got = texts(w.TrV()->topLevelItem(0));
        QCOMPARE(got.join(QLatin1Char('\n')),
                 QStringList({"شركت نمونه ", "  دارايي : (900ريال ) بد ", "    نقد : (700ريال ) بد ",
                              "      صندوق : (300ريال ) بد ", "        تهران : (1,000ريال ) بد ",
                              "        شيراز : (500ريال ) بس ", "      بانك : (400ريال ) بد ",
                              "    مطالبات : (200ريال ) بد ", "  بدهي : (900ريال ) بس ",
                              "    پرداختني : (900ريال ) بس ", "      فروشنده : (900ريال ) بس ",
                              "        تهران : (1,000ريال ) بس ", "  سرمايه"})
                     .join(QLatin1Char('\n')));
    }

    // A debit-balance node under a credit-balance parent is not shown; the
    // root carries the total of the level-1 debit balances.
    void debitFilter()
    {
        frmH_tree w;
        w.ensureLoaded();
        w.filter()->setCurrentIndex(2);
        const QStringList got = texts(w.TrV()->topLevelItem(0));
        QCOMPARE(got.first(), QStringLiteral("شركت نمونه  900"));
        QVERIFY(!got.join(QLatin1Char('|')).contains(QStringLiteral("بدهي")));
        QVERIFY(!got.join(QLatin1Char('|')).contains(QStringLiteral("شيراز")));
        QCOMPARE(got.size(), 7);
    }

    // Enter opens the ledger of the account, or of the account and
    // sub-heading, from the ids the item keeps.
    void enterOpensLedger()
    {
        QStringList opened;
        AccountTreeReports().showDaftarH = [&](QWidget *, const QString &code, const QString &) {
            opened << QStringLiteral("H ") + code;
        };
        AccountTreeReports().showDaftarHS = [&](QWidget *, const QString &code, const QString &sf, const QString &) {
            opened << QStringLiteral("HS ") + code + QLatin1Char(' ') + sf;
        };
        frmH_tree w;
        w.show();
        w.ensureLoaded();
        QTreeWidgetItem *root = w.TrV()->topLevelItem(0);
        w.TrV()->setCurrentItem(root);
        QTest::keyClick(w.TrV(), Qt::Key_Return);
        QTreeWidgetItem *cash = root->child(0)->child(0)->child(0); // صندوق
        w.TrV()->setCurrentItem(cash);
        QTest::keyClick(w.TrV(), Qt::Key_Return);
        w.TrV()->setCurrentItem(cash->child(1)); // شيراز
        QTest::keyClick(w.TrV(), Qt::Key_Return);
        QCOMPARE(opened, (QStringList{"H 10101", "HS 10101 12"}));
        QCOMPARE(cash->data(0, frmH_tree::AccountIdRole).toLongLong(), m_book.account.value(QStringLiteral("10101")));
        QCOMPARE(cash->child(1)->data(0, frmH_tree::LinkIdRole).toLongLong(), m_book.link12A);
    }
};

QTEST_MAIN(tst_AccountTree)
#include "tst_accounttree.moc"
