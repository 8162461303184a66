// The account tree window on the small book of LedgerBook.h: the nodes and
// their texts, the sign filter, Enter opening the node's ledger, and the
// pop-up's renames and new codes asked through the message service.
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/frmH_tree.h"
#include "support/LedgerBook.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QRegularExpression>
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

// A node's text as written here, its balance set apart from the words
// around it (a left-to-right isolate), as the tree shows it.
QString isolatedBalance(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\(([0-9,]+)ريال"));
    QString out = text;
    return out.replace(number, QStringLiteral("(\u2066\\1\u2069ريال"));
}

// The item of an account (by its code) or of a link (by its id).
QTreeWidgetItem *findNode(QTreeWidgetItem *item, const QString &code, qint64 linkId)
{
    const bool match = linkId > 0 ? item->data(0, frmH_tree::LinkIdRole).toLongLong() == linkId
                                  : item->data(0, frmH_tree::LinkIdRole).toLongLong() == 0 && item->parent() &&
                                        item->data(0, frmH_tree::CodeRole).toString() == code;
    if (match)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem *found = findNode(item->child(i), code, linkId))
            return found;
    }
    return nullptr;
}

// A book of its own for a test that changes it; the windows use it while
// it lives.
struct OwnBook
{
    OwnBook()
    {
        ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period) && book.fill(t.db()) && LoadSotoh(t.db());
        PickerData::setConnection(&t.db());
    }
    ~OwnBook() { PickerData::setConnection(nullptr); }
    TestDatabase t;
    LedgerBook book;
    bool ok = false;
};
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

    void init() { PickerData::setConnection(&m_t->db()); }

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
                 isolatedBalance(QStringList({"شركت نمونه ", "  دارايي : (900ريال ) بد ", "    نقد : (700ريال ) بد ",
                                              "      صندوق : (300ريال ) بد ", "        تهران : (1,000ريال ) بد ",
                                              "        شيراز : (500ريال ) بس ", "      بانك : (400ريال ) بد ",
                                              "    مطالبات : (200ريال ) بد ", "  بدهي : (900ريال ) بس ",
                                              "    پرداختني : (900ريال ) بس ", "      فروشنده : (900ريال ) بس ",
                                              "        تهران : (1,000ريال ) بس ", "  سرمايه"})
                                     .join(QLatin1Char('\n'))));
    }

    // A debit-balance node under a credit-balance parent is not shown; the
    // root carries the total of the level-1 debit balances.
    void debitFilter()
    {
        frmH_tree w;
        w.ensureLoaded();
        w.filter()->setCurrentIndex(2);
        const QStringList got = texts(w.TrV()->topLevelItem(0));
        QCOMPARE(got.first(), QStringLiteral("شركت نمونه  \u2066900\u2069"));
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

    // Each edit asks its question through the message service with the
    // present value proposed, writes through the accounts engine and
    // rebuilds the tree; a cancelled or unchanged answer writes nothing.
    void editsAskAndRebuild_data()
    {
        QTest::addColumn<QString>("node"); // an account code, or "link" for 10101's link to 12
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("answer"); // null: cancelled
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("read"); // the stored value afterwards, of the node's row
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // a text of the rebuilt tree; empty: nothing rebuilt
        const QString accountName = QStringLiteral("SELECT Name_H FROM Norek WHERE ID_H = ?");
        const QString accountCode = QStringLiteral("SELECT Code_H FROM Norek WHERE ID_H = ?");
        const QString headingName = QStringLiteral("SELECT s.Name_SF FROM H_Sarfasl s JOIN H_Sarfasl_H l "
                                                   "ON l.ID_SF = s.ID_SF WHERE l.ID_SFH = ?");
        const QString headingCode = QStringLiteral("SELECT s.Code_SF FROM H_Sarfasl s JOIN H_Sarfasl_H l "
                                                   "ON l.ID_SF = s.ID_SF WHERE l.ID_SFH = ?");
        QTest::newRow("account name") << "10101" << 0 << " صندوق مركزي " << AccountsTexts::TreeNewAccountName << "صندوق"
                                      << accountName << "صندوق مركزي"
                                      << "صندوق مركزي : (300ريال ) بد ";
        QTest::newRow("account name cancelled")
            << "10101" << 0 << QString() << AccountsTexts::TreeNewAccountName << "صندوق" << accountName << "صندوق"
            << "";
        QTest::newRow("account code, padded")
            << "10102" << 1 << "7" << AccountsTexts::TreeNewAccountCode << "02" << accountCode << "10107"
            << "بانك : (400ريال ) بد ";
        QTest::newRow("account code, not a number")
            << "10102" << 1 << "x" << AccountsTexts::TreeNewAccountCode << "02" << accountCode << "10102"
            << "";
        QTest::newRow("heading name") << "link" << 0 << "اصفهان" << AccountsTexts::TreeNewHeadingName << "شيراز"
                                      << headingName << "اصفهان"
                                      << "اصفهان : (500ريال ) بس ";
        QTest::newRow("heading code") << "link" << 1 << "13" << AccountsTexts::TreeNewHeadingCode << "12" << headingCode
                                      << "13"
                                      << "شيراز : (500ريال ) بس ";
        QTest::newRow("heading code unchanged")
            << "link" << 1 << " 12 " << AccountsTexts::TreeNewHeadingCode << "12" << headingCode << "12"
            << "";
    }

    void editsAskAndRebuild()
    {
        QFETCH(QString, node);
        QFETCH(int, index);
        QFETCH(QString, answer);
        QFETCH(QString, prompt);
        QFETCH(QString, proposal);
        QFETCH(QString, read);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        OwnBook own;
        QVERIFY(own.ok);
        const bool link = node == QLatin1String("link");
        const qint64 id = link ? own.book.link12A : own.book.account.value(node);
        frmH_tree w;
        w.ensureLoaded();
        QTreeWidgetItem *item = findNode(w.TrV()->topLevelItem(0), node, link ? id : 0);
        QVERIFY(item);
        w.TrV()->setCurrentItem(item);
        ScriptedMessages messages;
        messages.pushText(answer.isNull() ? std::nullopt : std::optional<QString>(answer));
        link ? w.Click_Right_Sarfasl(index) : w.Click_Right_Norek(index);
        QCOMPARE(messages.askedTexts().size(), 1);
        QCOMPARE(messages.askedTexts().first().prompt, prompt);
        QCOMPARE(messages.askedTexts().first().proposal, proposal);
        QCOMPARE(messages.askedTexts().first().title, AccountsTexts::TreeRenameTitle);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(Sql::first(own.t.db(), read, {id}).value(0).toString(), stored);
        if (shown.isEmpty()) {
            QCOMPARE(w.TrV()->currentItem(), item); // the same items: nothing rebuilt
            return;
        }
        const QStringList now = texts(w.TrV()->topLevelItem(0));
        QVERIFY2(now.join(QLatin1Char('|')).contains(isolatedBalance(shown)), qPrintable(now.join(QLatin1Char('\n'))));
    }

    // An account whose sub-accounts the filter hides keeps its code: theirs
    // begin with it. Nothing is asked.
    void recodeRefusedWithHiddenSubAccounts()
    {
        OwnBook own;
        QVERIFY(own.ok);
        QVERIFY(Sql::exec(own.t.db(),
                          QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                         "SELECT '10201', '01', ?, '102', ID_ST FROM Norek WHERE Code_H = '10101'"),
                          {QStringLiteral("اسناد دريافتني")})
                    .ok);
        const QStringList before = TableRows(own.t.db(), QStringLiteral("Norek"), QStringLiteral("ID_H"));
        frmH_tree w;
        w.ensureLoaded();
        w.filter()->setCurrentIndex(1); // not zero: 102 (200) shows, 10201 (0) does not
        QTreeWidgetItem *item = findNode(w.TrV()->topLevelItem(0), QStringLiteral("102"), 0);
        QVERIFY(item);
        QCOMPARE(item->childCount(), 0);
        w.TrV()->setCurrentItem(item);
        ScriptedMessages messages;
        messages.pushText(QStringLiteral("5"));
        w.Click_Right_Norek(1);
        QCOMPARE(messages.lastPrompt(), AccountsTexts::TreeHasChildren);
        QCOMPARE(messages.askedTexts().size(), 0);
        QCOMPARE(TableRows(own.t.db(), QStringLiteral("Norek"), QStringLiteral("ID_H")), before);
    }
};

QTEST_MAIN(tst_AccountTree)
#include "tst_accounttree.moc"
