#include "core/Sql.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/frmH_N_Norek.h"
#include "ledger/accounts/frmH_Norek.h"
#include "ledger/accounts/frmH_SF_NH.h"
#include "ledger/accounts/frmH_Sarfasl.h"
#include "ledger/accounts/frmH_Sotoh.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/frmH_Sel_New.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Drive::click;
using Drive::whenShown;

// The account windows driven by keyboard and mouse, offscreen, checked by
// what they stored and what they said.
class TstAccountWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void threeLevelChartThroughTheWindows();
    void chartTypedQuickly();
    void pickerReturnsALeaf();
    void levelWindowRefusesAndKeepsTheColour();
    void refusalsOfTheAccountWindows();
    void kindGoesByItsId();
    void subHeadingsAndLinks();

private:
    Database &db() { return m_t->db(); }
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        Sql::forEach(db(), sql, {}, [&](const QSqlQuery &q) {
            out << q.value(0).toString();
            return true;
        });
        return out;
    }
    // Levels 1, 2, 2 and the accounts 1 > 101 > 10101, 10102, and 2.
    void storeChart();

    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    // Saves accounts in the open account dialog, then closes it.
    static void fillAccounts(frmH_N_Norek *d, const QList<QPair<QString, QString>> &accounts, int kind = -1)
    {
        for (const auto &a : accounts) {
            if (!a.first.isNull()) // a null segment keeps the proposed one
                box(d, 0)->setText(a.first);
            box(d, 1)->setText(a.second);
            if (kind >= 0)
                qobject_cast<QComboBox *>(FindControlElement(d, QStringLiteral("Combox"), 0))->setCurrentIndex(kind);
            click(d, "cmdSave");
        }
        click(d, "cmdExit");
    }

    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_t;
};

void TstAccountWindows::init()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_t = std::make_unique<TestDatabase>();
    QVERIFY(m_t->isOpen());
    QVERIFY(BuildSchema(db(), SchemaKind::Period));
    PickerData::setConnection(&db());
    InstallAccountsModule();
    ResetLevelCache();
}

void TstAccountWindows::cleanup()
{
    PickerData::setConnection(nullptr);
    ResetLevelCache();
    ColorDialogHook = {};
    m_t.reset();
}

void TstAccountWindows::storeChart()
{
    BookBuilder levels(db());
    levels.levels({1, 2, 2});
    QVERIFY(levels.ok());
    QVERIFY(LoadSotoh());
    const AccountCodeRules rules = AccountLevels().rules();
    const QList<AccountInput> chart = {
        {0, 1, QString(), QStringLiteral("1"), QStringLiteral("دارايي ها"), 1},
        {0, 2, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("صندوق"), 0},
        {0, 3, QStringLiteral("101"), QStringLiteral("01"), QStringLiteral("صندوق مركزي"), 0},
        {0, 3, QStringLiteral("101"), QStringLiteral("02"), QStringLiteral("تنخواه گردان"), 0},
        {0, 1, QString(), QStringLiteral("2"), QStringLiteral("بدهي ها"), 3},
    };
    for (const AccountInput &a : chart)
        QCOMPARE(SaveAccount(db(), rules, a), AccountSaveResult::Saved);
}

void TstAccountWindows::threeLevelChartThroughTheWindows()
{
    ScriptedMessages messages; // Yes to the warning before each level save
    {
        frmH_Sotoh levels(db());
        levels.ensureLoaded();
        const QList<QPair<QString, QString>> layout = {{QStringLiteral("كل"), QStringLiteral("1")},
                                                       {QStringLiteral("معين"), QStringLiteral("2")},
                                                       {QStringLiteral("تفصيلي"), QStringLiteral("2")}};
        for (const auto &level : layout) {
            click(&levels, "cmdNew");
            box(&levels, 1)->setText(level.first);
            box(&levels, 2)->setText(level.second);
            click(&levels, "cmdSave");
        }
        QCOMPARE(qobject_cast<QTableWidget *>(FindControl(&levels, QStringLiteral("MSH")))->rowCount(), 3);
    }
    QCOMPARE(rows(QStringLiteral("SELECT Code_ST || ':' || Len_ST FROM H_Sath ORDER BY Code_ST")),
             QStringList({"1:1", "2:2", "3:2"}));
    QCOMPARE(AccountLevels().NorekCodeLength, 5);
    QCOMPARE(::NorekCodeLength, 5);

    frmH_Norek browser(db());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QTableWidget *g1 = browser.grid(1);
    QVERIFY(g1 && browser.grid(3));
    // An empty level opens the account dialog for a new account there.
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        fillAccounts(
            d, {{QStringLiteral("1"), QStringLiteral("دارايي ها")}, {QStringLiteral("2"), QStringLiteral("بدهي ها")}},
            0);
    });
    QTest::keyClick(g1, Qt::Key_Return);
    QCOMPARE(g1->rowCount(), 2);
    g1->setCurrentCell(0, 2);
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        // The second sibling is proposed after the first.
        fillAccounts(d, {{QStringLiteral("01"), QStringLiteral("صندوق")}, {QString(), QStringLiteral("بانك")}});
    });
    QTest::keyClick(g1, Qt::Key_Return); // down to level 2, empty: the dialog
    QTest::keyClick(browser.grid(2), Qt::Key_Return);
    QCOMPARE(browser.currentLevel(), 2);
    QCOMPARE(browser.grid(2)->rowCount(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Norek WHERE Code_H = '102' AND Code_GH = '1'")), 1);

    browser.grid(2)->setCurrentCell(0, 2);
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        fillAccounts(d, {{QStringLiteral("01"), QStringLiteral("صندوق مركزي")},
                         {QStringLiteral("02"), QStringLiteral("تنخواه گردان")}});
    });
    QTest::keyClick(browser.grid(2), Qt::Key_Return);
    QTest::keyClick(browser.grid(3), Qt::Key_Return);
    QCOMPARE(browser.currentLevel(), 3);
    QCOMPARE(browser.grid(3)->rowCount(), 2);
    QCOMPARE(browser.windowTitle(), QStringLiteral("دارايي ها - صندوق"));
    QCOMPARE(rows(QStringLiteral("SELECT Code_H FROM Norek ORDER BY Code_H")),
             QStringList({"1", "101", "10101", "10102", "102", "2"}));
    QCOMPARE(count(QStringLiteral("SELECT ID_Noe FROM Norek WHERE Code_H = '1'")), 1);

    // The name filter of the last level, typed with the Persian letter forms.
    QLineEdit *filter = box(&browser, 0);
    QVERIFY(filter->isVisible());
    filter->setText(QStringLiteral("\u062A\u0646\u062E\u0648\u0627\u0647 \u06AF\u0631\u062F"));
    QCOMPARE(browser.grid(3)->rowCount(), 1);
    QCOMPARE(browser.currentCode(), QStringLiteral("10102"));
    filter->clear();
    QCOMPARE(browser.grid(3)->rowCount(), 2);

    QDir().mkpath(QStringLiteral("/tmp"));
    QVERIFY(browser.grab().save(QStringLiteral("/tmp/accounts_browser.png")));

    // Backspace goes up one level at a time; the grid keeps its row.
    QTest::keyClick(browser.grid(3), Qt::Key_Backspace);
    QCOMPARE(browser.currentLevel(), 2);
    QVERIFY(!filter->isVisible());
    QCOMPARE(browser.currentCode(), QStringLiteral("101"));
    // Type-ahead: the two digits of a level-2 segment find the row ending in them.
    QTest::keyClicks(browser.grid(2), QStringLiteral("02"));
    QCOMPARE(browser.currentCode(), QStringLiteral("102"));
    click(&browser, "cmdPer");
    QCOMPARE(browser.currentLevel(), 1);
    QCOMPARE(browser.windowTitle(), QStringLiteral("حسابها"));
    QVERIFY(messages.count() >= 3); // only the level warnings
    for (const auto &m : messages.asked())
        QVERIFY(m.prompt.startsWith(QStringLiteral("قبل از اعمال تغييرات")));
}

// A chart typed by keyboard alone: the proposed level code is replaced by
// what is typed, and a kind picked in its open list goes on to the save, so
// the code of the next account typed after one more Enter is not lost.
void TstAccountWindows::chartTypedQuickly()
{
    ScriptedMessages messages;
    {
        frmH_Sotoh levels(db());
        ShowForm(&levels, false);
        Drive::activate(&levels);
        // The list's columns fill its width: the length is not pushed out
        // of sight by the name.
        QVERIFY(Drive::columnsFillTheWidth(qobject_cast<QTableWidget *>(FindControl(&levels, QStringLiteral("MSH")))));
        click(&levels, "cmdNew");
        QVERIFY(box(&levels, 0)->hasFocus());
        QTest::keyClicks(box(&levels, 0), QStringLiteral("1"));
        QCOMPARE(box(&levels, 0)->text(), QStringLiteral("1"));
        click(&levels, "cmdCancel");
    }
    BookBuilder book(db());
    book.levels({1, 2});
    QVERIFY(book.ok());
    QVERIFY(LoadSotoh());
    frmH_Norek browser(db());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        const auto closing = qScopeGuard([d] { d->close(); });
        Drive::activate(d);
        auto *kind = qobject_cast<QComboBox *>(FindControlElement(d, QStringLiteral("Combox"), 0));
        QPushButton *save = Drive::button(d, QStringLiteral("cmdSave"));
        for (const char *code : {"1", "2"}) {
            QLineEdit *segment = box(d, 0);
            QCOMPARE(d->focusWidget(), segment);
            QTest::keyClicks(segment, QString::fromLatin1(code));
            QTest::keyClick(segment, Qt::Key_Return);
            QTest::keyClicks(box(d, 1), QStringLiteral("account ") + QString::fromLatin1(code));
            QTest::keyClick(box(d, 1), Qt::Key_Return);
            QVERIFY(kind->view()->isVisible());
            QTest::keyClick(kind->view(), Qt::Key_Down);
            QTest::keyClick(kind->view(), Qt::Key_Return);
            QCoreApplication::processEvents();
            // (the window's own focus: an offscreen popup may leave no window active)
            QCOMPARE(d->focusWidget(), save);
            click(d, "cmdSave");
            Drive::activate(d);
        }
    });
    QTest::keyClick(browser.grid(1), Qt::Key_Return);
    QCOMPARE(rows(QStringLiteral("SELECT Code_H FROM Norek ORDER BY Code_H")), QStringList({"1", "2"}));
}

void TstAccountWindows::pickerReturnsALeaf()
{
    storeChart();
    ScriptedMessages messages;
    const qint64 leafId = count(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '10102'"));

    // A complete code of a last-level account comes back at once.
    QString code = QStringLiteral("10102");
    QVariant id;
    QVERIFY(Accounts().SelectNorek(nullptr, code, id, true));
    QCOMPARE(code, QStringLiteral("10102"));
    QCOMPARE(id.toLongLong(), leafId);

    // A group's code opens on its children; a pick there returns the leaf.
    whenShown<frmH_Norek>([](frmH_Norek *w) {
        QCOMPARE(w->currentLevel(), 3);
        QCOMPARE(w->currentCode(), QStringLiteral("10101"));
        QTest::keyClick(w->grid(3), Qt::Key_Down);
        // A second pick while this one is open answers false at once.
        QString other;
        QVariant otherId;
        QVERIFY(!SelectNorek(w, other, otherId, true));
        click(w, "cmdSelect");
    });
    code = QStringLiteral("101");
    QVERIFY(SelectNorek(nullptr, code, id, true));
    QCOMPARE(code, QStringLiteral("10102"));

    // Where a leaf is asked, a group account is refused and the picker stays.
    bool stayed = false;
    whenShown<frmH_Norek>([&stayed](frmH_Norek *w) {
        QCOMPARE(w->currentLevel(), 1);
        click(w, "cmdSelect"); // account 1 has sub-accounts
        stayed = w->isVisible();
        click(w, "cmdExit");
    });
    code.clear();
    id = QVariant();
    QVERIFY(!SelectNorek(nullptr, code, id, true));
    QVERIFY(stayed);
    QVERIFY(code.isEmpty());
    QCOMPARE(messages.count(), 0);

    // The same account is taken where any level will do.
    whenShown<frmH_Norek>([](frmH_Norek *w) { click(w, "cmdSelect"); });
    QVERIFY(SelectNorek(nullptr, code, id, false));
    QCOMPARE(code, QStringLiteral("1"));

    // The picker control's level check: a group, a code of no account.
    QCOMPARE(Accounts().IsLeafNorek(QStringLiteral("101")), AccountsService::Leaf::Group);
    QCOMPARE(Accounts().IsLeafNorek(QStringLiteral("10109")), AccountsService::Leaf::NotFound);
    QCOMPARE(Accounts().IsLeafNorek(QStringLiteral("10101")), AccountsService::Leaf::Leaf);
}

void TstAccountWindows::levelWindowRefusesAndKeepsTheColour()
{
    storeChart();
    ScriptedMessages messages;
    frmH_Sotoh w(db());
    w.ensureLoaded();
    const QStringList before = rows(QStringLiteral("SELECT ID_ST || ':' || Code_ST || ':' || Len_ST || ':' || Name_ST "
                                                   "FROM H_Sath ORDER BY ID_ST"));
    // A new level in the middle while accounts exist.
    click(&w, "cmdNew");
    box(&w, 0)->setText(QStringLiteral("2"));
    box(&w, 1)->setText(QStringLiteral("ميانه"));
    box(&w, 2)->setText(QStringLiteral("2"));
    // Cancelling the colour dialog keeps the colour; a choice changes it.
    ColorDialogHook = [](QWidget *, const QColor &) { return QColor(Qt::red); };
    click(&w, "ColorBoton");
    QCOMPARE(w.color(), 0xFF0000);
    ColorDialogHook = [](QWidget *, const QColor &) { return QColor(); };
    click(&w, "ColorBoton");
    QCOMPARE(w.color(), 0xFF0000);
    click(&w, "cmdSave");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("با وجود حسابهاي تعريف شده اين تغيير در سطوح مجاز نيست، فقط "
                                                   "افزودن سطح آخر و اصلاح نام و رنگ ممكن است"));
    QVERIFY(FindControl(&w, QStringLiteral("cmdSave"))->isEnabled()); // still editing
    QCOMPARE(rows(QStringLiteral("SELECT ID_ST || ':' || Code_ST || ':' || Len_ST || ':' || Name_ST FROM H_Sath "
                                 "ORDER BY ID_ST")),
             before);
    // The same level as the new last one, too long for the tables.
    box(&w, 0)->setText(QStringLiteral("4"));
    box(&w, 2)->setText(QStringLiteral("9"));
    click(&w, "cmdSave");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sath")), 4);
    click(&w, "cmdNew");
    box(&w, 1)->setText(QStringLiteral("اضافه"));
    box(&w, 2)->setText(QStringLiteral("9"));
    click(&w, "cmdSave");
    QCOMPARE(count(QStringLiteral("SELECT SUM(Len_ST) FROM H_Sath")), 23);
    click(&w, "cmdNew");
    box(&w, 1)->setText(QStringLiteral("بيشتر"));
    box(&w, 2)->setText(QStringLiteral("3"));
    click(&w, "cmdSave");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("مجموع طول سطوح از 25 حرف بيشتر مي شود"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sath")), 5);
    QCOMPARE(count(QStringLiteral("SELECT Color_ST FROM H_Sath WHERE Code_ST = 4")), 0xFF0000);
    click(&w, "cmdCancel");
    // Deleting a level accounts use.
    w.L_Data(int(count(QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = 1"))));
    qobject_cast<QTableWidget *>(FindControl(&w, QStringLiteral("MSH")))->setCurrentCell(0, 2);
    click(&w, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("با وجود حسابهاي تعريف شده اين تغيير در سطوح مجاز نيست، فقط "
                                                   "افزودن سطح آخر و اصلاح نام و رنگ ممكن است"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sath")), 5);
}

void TstAccountWindows::refusalsOfTheAccountWindows()
{
    storeChart();
    QVERIFY(Sql::exec(
        db(),
        QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, BGN, Source) VALUES (1, 1, '1390/01/01', 1, 90)")));
    QVERIFY(Sql::exec(
        db(),
        QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH) SELECT 1, ID_H, NULL FROM Norek WHERE Code_H = '2'")));
    const QStringList chart = rows(QStringLiteral("SELECT Code_H || ':' || Name_H FROM Norek ORDER BY ID_H"));
    ScriptedMessages messages;
    frmH_Norek browser(db());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // Level 1: account 1 has sub-accounts, account 2 is on a voucher line.
    browser.grid(1)->setCurrentCell(0, 2);
    click(&browser, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين حساب داراي زير حساب است و قابل حذف نمي باشد"));
    browser.grid(1)->setCurrentCell(1, 2);
    click(&browser, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    QCOMPARE(rows(QStringLiteral("SELECT Code_H || ':' || Name_H FROM Norek ORDER BY ID_H")), chart);

    // A segment already used under the parent.
    browser.grid(1)->setCurrentCell(0, 2);
    QTest::keyClick(browser.grid(1), Qt::Key_Return);
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        QCOMPARE(box(d, 0)->text(), QStringLiteral("02")); // the next free segment
        fillAccounts(d, {{QStringLiteral("01"), QStringLiteral("تكراري")}});
    });
    click(&browser, "cmdNew");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين كد تكراري است"));
    QCOMPARE(rows(QStringLiteral("SELECT Code_H || ':' || Name_H FROM Norek ORDER BY ID_H")), chart);

    // Editing a parent's segment carries its sub-tree along.
    browser.grid(2)->setCurrentCell(0, 2);
    whenShown<frmH_N_Norek>([](frmH_N_Norek *d) {
        QCOMPARE(box(d, 0)->text(), QStringLiteral("01"));
        fillAccounts(d, {{QStringLiteral("07"), QStringLiteral("صندوق")}});
    });
    click(&browser, "cmdEdit");
    QCOMPARE(rows(QStringLiteral("SELECT Code_H FROM Norek WHERE Code_GH = '107' ORDER BY Code_H")),
             QStringList({"10701", "10702"}));
    QCOMPARE(browser.grid(2)->item(0, 2)->text(), QStringLiteral("107"));
}

// Kinds whose ids leave a gap: the dialog shows an account's own kind and
// stores the id of the kind chosen, not its place in the list.
void TstAccountWindows::kindGoesByItsId()
{
    storeChart();
    QVERIFY(Sql::exec(db(), QStringLiteral("DELETE FROM H_NNorek WHERE ID_Noe = 2")));
    ScriptedMessages messages;
    frmH_Norek browser(db());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.grid(1)->setCurrentCell(1, 2); // account 2, kind 3
    QVariant shown;
    whenShown<frmH_N_Norek>([&shown](frmH_N_Norek *d) {
        auto *kinds = qobject_cast<QComboBox *>(FindControlElement(d, QStringLiteral("Combox"), 0));
        shown = ComboId(kinds);
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("حقوق صاحبان سهام")));
        fillAccounts(d, {{QStringLiteral("2"), QStringLiteral("بدهي ها")}});
    });
    click(&browser, "cmdEdit");
    QCOMPARE(shown.toLongLong(), 3);
    QCOMPARE(count(QStringLiteral("SELECT ID_Noe FROM Norek WHERE Code_H = '2'")), 5);
    QCOMPARE(messages.count(), 0);
}

void TstAccountWindows::subHeadingsAndLinks()
{
    storeChart();
    const qint64 leaf = count(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '10101'"));
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('12', 'پروژه الف')")));
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('120', 'پروژه ب')")));
    const qint64 heading = count(QStringLiteral("SELECT ID_SF FROM H_Sarfasl WHERE Code_SF = '12'"));
    ScriptedMessages messages;
    frmH_Sarfasl w(db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *headings = qobject_cast<QTableWidget *>(FindControlElement(&w, QStringLiteral("MSH"), 0));
    QCOMPARE(headings->rowCount(), 2); // the placeholder is not listed
    // Typing 1 and 2 finds the heading coded exactly 12.
    headings->setCurrentCell(1, 2);
    QTest::keyClicks(headings, QStringLiteral("12"));
    QCOMPARE(w.chosenHeading(), heading);

    // Enter shows its accounts (none); New links one through the dialog.
    QTest::keyClick(headings, Qt::Key_Return);
    QCOMPARE(w.activeGrid(), 1);
    // The link dialog refuses a group account and a code of no account.
    whenShown<frmH_SF_NH>([](frmH_SF_NH *d) {
        d->picker()->codeBox()->setText(QStringLiteral("101"));
        click(d, "cmdSave");
        d->picker()->codeBox()->setText(QStringLiteral("10109"));
        click(d, "cmdSave");
        d->picker()->SetCode_H(QStringLiteral("10101"));
        click(d, "cmdSave");
    });
    click(&w, "cmdNew");
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.asked().at(0).prompt, QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود"));
    QCOMPARE(messages.asked().at(1).prompt, QStringLiteral("كد ورودي شما در بانك اطلاعاتي موجود نمي باشد"));
    auto *links = qobject_cast<QTableWidget *>(FindControlElement(&w, QStringLiteral("MSH"), 1));
    QCOMPARE(links->rowCount(), 1);
    QCOMPARE(links->item(0, 2)->text(), QStringLiteral("10101"));
    QCOMPARE(links->item(0, 3)->text(), QStringLiteral("دارايي ها - صندوق - صندوق مركزي"));

    // The same link again is refused by the engine; the dialog stays open.
    bool stayed = false;
    whenShown<frmH_SF_NH>([&stayed](frmH_SF_NH *d) {
        d->picker()->SetCode_H(QStringLiteral("10101"));
        click(d, "cmdSave");
        stayed = d->isVisible();
        click(d, "cmdExit");
    });
    click(&w, "cmdNew");
    QVERIFY(stayed);
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين كد تكراري است"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H WHERE ID_H = ?"), {leaf}), 1);

    // A link on a voucher line, and a heading with a link, stay.
    QVERIFY(Sql::exec(
        db(),
        QStringLiteral("INSERT INTO Sanad (ID_S, Code_S, Date_S, BGN, Source) VALUES (1, 1, '1390/01/01', 1, 90)")));
    QVERIFY(Sql::exec(
        db(), QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH) SELECT 1, ID_H, ID_SFH FROM H_Sarfasl_H")));
    click(&w, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    QTest::keyClick(links, Qt::Key_Backspace);
    QCOMPARE(w.activeGrid(), 0);
    headings->setCurrentCell(0, 2);
    click(&w, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl")), 3);
    // A heading nothing is linked to goes.
    headings->setCurrentCell(1, 2);
    click(&w, "cmdDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl")), 2);
    QCOMPARE(headings->rowCount(), 1);

    // New and edit go through the shared row editor, for a heading alone.
    whenShown<frmH_Sel_New>([](frmH_Sel_New *e) {
        QCOMPARE(e->box(0)->text(), QStringLiteral("13"));
        e->box(1)->setText(QStringLiteral("پروژه ج"));
        e->cmdSave_Click();
    });
    click(&w, "cmdNew");
    QCOMPARE(headings->rowCount(), 2);
    headings->setCurrentCell(1, 2);
    whenShown<frmH_Sel_New>([](frmH_Sel_New *e) {
        QCOMPARE(e->box(1)->text(), QStringLiteral("پروژه ج"));
        e->box(1)->setText(QStringLiteral("پروژه د"));
        e->cmdSave_Click();
    });
    click(&w, "cmdEdit");
    QCOMPARE(rows(QStringLiteral("SELECT Code_SF || ':' || Name_SF FROM H_Sarfasl WHERE ID_SF > 0 ORDER BY Code_SF")),
             QStringList({"12:پروژه الف", "13:پروژه د"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM H_Sarfasl_H")), 1);
}

QTEST_MAIN(TstAccountWindows)
#include "tst_accountwindows.moc"
