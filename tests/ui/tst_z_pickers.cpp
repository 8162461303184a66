/*
 * Exercises the picker fields (a code box beside a name box) in a shown window, against one test
 * database filled before the first test. The main path is a typed code and Enter, then KeyLost,
 * then the host moving the focus on, after which the tests read the name and the key. Finder and
 * account services are replaced per test by lambdas that cleanup() removes again. The database is
 * not reset between tests: Qt Test runs the slots in declaration order, so rows inserted or
 * deleted by one test are seen by those declared after it.
 */
#include "core/WorkingState.h"
#include "support/PickerFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/EditMode.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_A_Hazine.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_KH_KHadam.h"
#include "ui/Z_Kala.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"
#include "ui/Z_TNorek.h"
#include "ui/Z_Texts.h"
#include "ui/Z_VNorek.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using PickerFixture::exec;

// A host window: the picker, a next field, and exit (disabled, as in edit
// mode) and cancel buttons.
struct Host : QWidget
{
    // These are initialised before the constructor body runs, so the connections made there can
    // already use them. Having this window as parent, they are deleted with it.
    QLineEdit *next = new QLineEdit(this);
    QPushButton *exit = new QPushButton(this);
    QPushButton *cancel = new QPushButton(this);
    int cancels = 0;
    // Takes over the picker: setParent() makes this window its owner, so the picker must come from
    // new and must not be used once the host is gone.
    explicit Host(PickerFrame *picker)
    {
        exit->setObjectName(QStringLiteral("cmdExit"));
        // Esc goes to cancel only while exit is disabled, and escReachesTheHostsCancel() counts on
        // that.
        exit->setEnabled(false);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancels; });
        auto *l = new QVBoxLayout(this);
        picker->setParent(this);
        l->addWidget(picker);
        l->addWidget(next);
        l->addWidget(exit);
        l->addWidget(cancel);
        // As every host does: a complete field moves the focus on.
        connect(picker, &PickerFrame::KeyLost, next, [this] { next->setFocus(); });
    }
};

class TstZPickers : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir home; // the error log of refused statements goes here

    // Shows the picker in an active window, which the focus checks need. The caller has to hold
    // the result for as long as it uses the picker, since destroying the host deletes the picker
    // too.
    std::unique_ptr<Host> open(PickerFrame *p)
    {
        auto host = std::make_unique<Host>(p);
        host->show();
        QApplication::setActiveWindow(host.get());
        // QVERIFY leaves the function with a plain return on failure, which does not fit a
        // function that returns a host. So a window that stays inactive only gives a warning here,
        // and the test itself fails later at its focus check.
        if (!QTest::qWaitForWindowActive(host.get()))
            qWarning("window not active");
        return host;
    }
    // Types a code and presses Enter; the host's KeyLost handler moves on.
    static void typeCode(PickerFrame *p, const QString &code)
    {
        // The focus comes first so that the picker goes through its entry step, and the box is
        // emptied so that a code left from an earlier step does not mix with the new one.
        p->codeBox()->setFocus();
        p->codeBox()->clear();
        QTest::keyClicks(p->codeBox(), code);
        QTest::keyClick(p->codeBox(), Qt::Key_Return);
    }
    static void leave(Host *h) { h->next->setFocus(); }

private slots:
    void initTestCase()
    {
        // Set before the database is opened, so that the setup statements below already run with
        // the temporary directory in place.
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        tdb = std::make_unique<TestDatabase>();
        QVERIFY(tdb->isOpen());
        Database &db = tdb->db();
        QVERIFY(PickerFixture::createTables(db));
        // The pickers get the address of a database that tdb owns, which is why cleanupTestCase()
        // has to take it back before it destroys tdb.
        PickerData::setConnection(&db);
        // The account ids 1 and 2 are the ones that the person, the agent and the headings below
        // refer to. Changing them means changing those rows and the ids compared in the tests.
        QVERIFY(
            exec(db, QStringLiteral("INSERT INTO H_Norek_Name VALUES (1, '1010001', ?)"), {QStringLiteral("صندوق")}));
        QVERIFY(
            exec(db, QStringLiteral("INSERT INTO H_Norek_Name VALUES (2, '1010002', ?)"), {QStringLiteral("بانك")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (7, ?)"),
                     {QStringLiteral("پروژه هفت")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (12, ?)"),
                     {QStringLiteral("اداري")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO A_Hazine VALUES (7, ?)"), {QStringLiteral("حمل")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO KH_SHarh VALUES (3, ?)"), {QStringLiteral("نصب")}));
        // Person 7 is bound to account 1 and heading link 11, while person 8 below leaves both
        // columns unset. partyBoundAccounts() needs this pair to tell a bound person from an
        // unbound one.
        QVERIFY(exec(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H, ID_SFH) VALUES (7, ?, 1, 11)"),
                     {QStringLiteral("علي")}));
        QVERIFY(
            exec(db, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (8, ?)"), {QStringLiteral("رضا")}));
        // The agent's two account pairs differ, 1 with 11 and 2 with 22, so that a mix-up of the
        // first and the second pair would show in the test.
        QVERIFY(exec(db,
                     QStringLiteral("INSERT INTO A_Vizitor (Code_HV, Name_HV, ID_H, ID_SFH, ID_H2, ID_SFH2) "
                                    "VALUES (5, ?, 1, 11, 2, 22)"),
                     {QStringLiteral("مريم")}));
        // itemFacts() reads these back for item 40: 25 through Mojodi(), 12 through Num_Jame() and
        // the last text through Vahed_Jame(). Item 41 below has NULL as its last value to cover an
        // item without a pack unit.
        QVERIFY(exec(db, QStringLiteral("INSERT INTO AN_Kala VALUES (40, 1001, ?, ?, 25, 1.5, 12, ?)"),
                     {QStringLiteral("پيچ"), QStringLiteral("عدد"), QStringLiteral("جعبه")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO AN_Kala VALUES (41, 1002, ?, ?, 3, 0, 0, NULL)"),
                     {QStringLiteral("مهره"), QStringLiteral("عدد")}));
        PickerFixture::addHeading(db, QStringLiteral("101"), QStringLiteral("تهران"), 1);
        PickerFixture::addHeading(db, QStringLiteral("102"), QStringLiteral("شيراز"), 2);
        // The lengths match the seeded codes: 1010001 has seven digits and 1001 has four. With 7
        // set here, a typed 101 counts as a short code and opens the account browser in
        // accountPickerDetails().
        NorekCodeLength = 7;
        KalaCodeLen = 4;
    }
    void cleanupTestCase()
    {
        // The pointer is cleared before the reset, so that the pickers' data layer does not keep
        // the address of a destroyed database.
        PickerData::setConnection(nullptr);
        tdb.reset();
    }
    void cleanup()
    {
        // Runs after each test and after each data row. Some of the lambdas installed in these
        // services capture a test's local variables by reference, so they must not outlive that
        // test.
        Accounts() = {};
        Vouchers() = {};
        Inventory() = {};
    }

    // Each picker: a known code and Enter fills the name and the key; an
    // unknown code leaves the key empty.
    void codeAndEnter_data()
    {
        // The picker column holds a class name that codeAndEnter() compares as text to choose what
        // to create. The found column tells whether the key must be above zero or come out as
        // zero.
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("account") << "Z_Norek"
                                 << "1010001"
                                 << "صندوق" << true;
        // The unknown code still has the full seven digits, so it is looked up as it stands; a
        // shorter one would ask the browser instead.
        QTest::newRow("account unknown") << "Z_Norek"
                                         << "1010009"
                                         << "" << false;
        // The stored code is the number 7, so 007 only matches if the picker compares by value and
        // not by text.
        QTest::newRow("project, leading zeros") << "Z_Project"
                                                << "007"
                                                << "پروژه هفت" << true;
        QTest::newRow("project unknown") << "Z_Project"
                                         << "8"
                                         << "" << false;
        QTest::newRow("cost centre") << "Z_Hazine"
                                     << "12"
                                     << "اداري" << true;
        QTest::newRow("cost kind") << "Z_A_Hazine"
                                   << "007"
                                   << "حمل" << true;
        QTest::newRow("cost kind unknown") << "Z_A_Hazine"
                                           << "9"
                                           << "" << false;
        QTest::newRow("service kind") << "Z_KH_KHadam"
                                      << "3"
                                      << "نصب" << true;
        QTest::newRow("person") << "Z_TNorek"
                                << "007"
                                << "علي" << true;
        QTest::newRow("person unknown") << "Z_TNorek"
                                        << "77"
                                        << "" << false;
        QTest::newRow("agent") << "Z_VNorek"
                               << "5"
                               << "مريم" << true;
        QTest::newRow("item") << "Z_Kala"
                              << "1001"
                              << "پيچ" << true;
        QTest::newRow("item unknown") << "Z_Kala"
                                      << "1009"
                                      << "" << false;
    }
    void codeAndEnter()
    {
        QFETCH(QString, picker);
        QFETCH(QString, code);
        QFETCH(bool, found);
        PickerFrame *p = nullptr;
        // The key accessor has a different name in each picker class and is not reached through
        // PickerFrame. The lambda keeps the concrete pointer, while p serves for the steps that
        // all the pickers share.
        std::function<QVariant()> key;
        if (picker == QLatin1String("Z_Norek")) {
            auto *z = new Z_Norek;
            key = [z] { return z->ID_H(); };
            p = z;
        } else if (picker == QLatin1String("Z_Project")) {
            auto *z = new Z_Project;
            key = [z] { return z->ID_Pr(); };
            p = z;
        } else if (picker == QLatin1String("Z_Hazine")) {
            auto *z = new Z_Hazine;
            key = [z] { return z->ID_Hz(); };
            p = z;
        } else if (picker == QLatin1String("Z_A_Hazine")) {
            auto *z = new Z_A_Hazine;
            key = [z] { return z->Code_Hf(); };
            p = z;
        } else if (picker == QLatin1String("Z_KH_KHadam")) {
            auto *z = new Z_KH_KHadam;
            key = [z] { return z->Code_KHS(); };
            p = z;
        } else if (picker == QLatin1String("Z_TNorek")) {
            auto *z = new Z_TNorek;
            key = [z] { return z->ID_HT(); };
            p = z;
        } else if (picker == QLatin1String("Z_VNorek")) {
            auto *z = new Z_VNorek;
            key = [z] { return z->ID_HV(); };
            p = z;
        } else {
            // A name that matched no branch above ends up here as an item picker, so a new picker
            // in the data table also needs a branch of its own before this one.
            auto *z = new Z_Kala;
            key = [z] { return z->ID_K(); };
            p = z;
        }
        auto host = open(p);
        // Created after the window is open, so that the count covers the focus, the typing and
        // Enter, and nothing from showing the window.
        QSignalSpy lost(p, &PickerFrame::KeyLost);
        typeCode(p, code);
        QCOMPARE(lost.count(), 1);       // Enter completed the field
        QVERIFY(host->next->hasFocus()); // and the host moved on: the leave step looked it up
        QTEST(p->Text(), "name");
        const QVariant k = key();
        if (found)
            QVERIFY2(k.toLongLong() > 0, qPrintable(k.toString()));
        else
            QVERIFY2(k.toLongLong() == 0, qPrintable(k.toString()));
        // The tooltip repeats the name on the code box. For an unknown code both are empty.
        QCOMPARE(p->codeBox()->toolTip(), p->Text());
    }

    void accountPickerDetails()
    {
        auto *z = new Z_Norek;
        auto host = open(z);
        // A short code opens the browser; a choice fills the code and the id.
        int calls = 0;
        // Stands in for the account browser: it receives the typed code by reference, overwrites
        // it with the chosen one, sets the id and returns true for a choice made.
        Accounts().SelectNorek = [&](QWidget *, QString &code, QVariant &id, bool leafOnly) {
            ++calls;
            // On failure the check macros do a plain return, which the outer lambda cannot do
            // because it returns a bool. The inner void lambda absorbs that return; the failure is
            // still recorded and the outer lambda goes on to give its answer.
            [&] {
                QCOMPARE(code, QStringLiteral("101"));
                QVERIFY(leafOnly);
            }();
            code = QStringLiteral("1010002");
            id = 2;
            return true;
        };
        QSignalSpy lost(z, &PickerFrame::KeyLost);
        typeCode(z, QStringLiteral("101"));
        QCOMPARE(calls, 1);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(z->Code_H(), QStringLiteral("1010002"));
        QCOMPARE(z->Text(), QStringLiteral("بانك"));
        QCOMPARE(z->ID_H().toLongLong(), 2);
        // A typed code wins over the account set before.
        z->SetID_H(1);
        QCOMPARE(z->Text(), QStringLiteral("صندوق"));
        // No Enter and no focus change follow, so ID_H() has to notice by itself that the box now
        // holds another code: it must give 2 although account 1 was set just before.
        z->codeBox()->setText(QStringLiteral("1010002"));
        QCOMPARE(z->ID_H().toLongLong(), 2);
        // The level check goes to the account service.
        ScriptedMessages messages;
        // Gives a different answer for each code tried below: 1010002 is a group, 1010003 a leaf,
        // the rest unknown. No row for 1010003 has been inserted at this point, so its acceptance
        // comes from this answer and not from the table.
        Accounts().IsLeafNorek = [](const QString &code) {
            if (code == QLatin1String("1010002"))
                return AccountsService::Leaf::Group;
            return code == QLatin1String("1010003") ? AccountsService::Leaf::Leaf : AccountsService::Leaf::NotFound;
        };
        // The box still holds 1010002, which the stub calls a group, so the check fails with the
        // last-level message.
        QVERIFY(!z->MSG_Is_End_Sath(true));
        QCOMPARE(messages.lastPrompt(), ZText::LastLevelOnly);
        // A code of no account is refused with its own message, not passed.
        z->codeBox()->setText(QStringLiteral("1010009"));
        QVERIFY(!z->MSG_Is_End_Sath(true));
        QCOMPARE(messages.lastPrompt(), QStringLiteral("كد ورودي شما در بانك اطلاعاتي موجود نمي باشد"));
        z->codeBox()->setText(QStringLiteral("1010003"));
        QVERIFY(z->MSG_Is_End_Sath(true));
        z->codeBox()->setText(QStringLiteral("1010002"));
        // Zero means no account: the code becomes empty, and the id an invalid QVariant rather
        // than one holding 0.
        z->SetCode_H(QStringLiteral("0"));
        QCOMPARE(z->Code_H(), QString());
        QVERIFY(!z->ID_H().isValid());
    }

    // An account's name longer than its box shows its end: the account's
    // names run from its top level down to its own, which is the end.
    void longAccountNameShowsItsEnd()
    {
        // This row stays in the shared database for the tests that follow. accountPickerDetails()
        // runs earlier and does not see it.
        QVERIFY(exec(tdb->db(), QStringLiteral("INSERT INTO H_Norek_Name VALUES (3, '1010003', ?)"),
                     {QStringLiteral("حساب جاري بانك ملت شعبه مركزي خيابان انقلاب تهران")}));
        auto *z = new Z_Norek;
        auto host = open(z);
        // The window is narrowed to force the overflow. The width check below proves that the name
        // really does not fit, without which the cursor check would say little.
        host->resize(220, host->height());
        typeCode(z, QStringLiteral("1010003"));
        auto *name = z->findChild<QLineEdit *>(QStringLiteral("TxTNorek"));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) > name->width());
        // A line edit scrolls to keep its cursor visible, so a cursor behind the last character is
        // what brings the end of the name into view.
        QCOMPARE(name->cursorPosition(), name->text().size());
        QVERIFY(name->alignment().testFlag(Qt::AlignAbsolute)); // at the right, also for a Persian name
    }

    void f4TakesTheFindersAnswer()
    {
        // Answers only when showSelect is true, so the project case also proves that F4 opens the
        // finder in its choosing form.
        Vouchers().PickProject = [](QWidget *, bool showSelect) {
            return showSelect ? QStringLiteral("7") : QString();
        };
        Vouchers().PickAHazine = [](QWidget *, bool) { return QStringLiteral("7"); };
        // The lambda answers for account 1 alone, so the heading case passes only if the picker
        // hands over its bound account.
        Vouchers().PickSarfaslForAccount = [](QWidget *, qint64 account) {
            return account == 1 ? SarfaslPick{QStringLiteral("101"), QStringLiteral("تهران"), 0} : SarfaslPick{};
        };
        Inventory().SelectPerson = [](QWidget *, bool) { return QStringLiteral("8"); };
        Inventory().SelectVizitor = [](QWidget *, bool) { return QStringLiteral("5"); };
        // Only mode -1 yields an item, and the same -1 is returned for a choice made; with another
        // mode the result is 0 and code and id stay untouched.
        Inventory().SelectKala = [](QWidget *, QString &code, QVariant &id, int mode) {
            if (mode != -1)
                return 0;
            code = QStringLiteral("1002");
            id = 41;
            return -1;
        };
        struct Case
        {
            PickerFrame *picker;
            QString name;
        };
        auto *sarfasl = new Z_Sarfasl;
        // The account has to be bound before F4, because the heading finder does nothing without
        // one, as sarfaslFollowsItsAccount() shows.
        sarfasl->SetID_H(1);
        // The pickers are created without a parent and handed to a host one by one. Each host dies
        // at the end of its pass and takes its picker along, so a picker can be examined only
        // inside its own pass.
        const QList<Case> cases = {
            {new Z_Project, QStringLiteral("پروژه هفت")}, {new Z_A_Hazine, QStringLiteral("حمل")},
            {sarfasl, QStringLiteral("تهران")},           {new Z_TNorek, QStringLiteral("رضا")},
            {new Z_VNorek, QStringLiteral("مريم")},       {new Z_Kala, QStringLiteral("مهره")}};
        for (const Case &c : cases) {
            auto host = open(c.picker);
            QSignalSpy lost(c.picker, &PickerFrame::KeyLost);
            c.picker->codeBox()->setFocus();
            lost.clear(); // a picker whose table is empty may skip itself on entry
            QTest::keyClick(c.picker->codeBox(), Qt::Key_F4);
            QCOMPARE(c.picker->Text(), c.name);
            QCOMPARE(lost.count(), 1);
            // The stub supplies the code, the name and a 0, so an id above zero cannot have come
            // from it.
            if (c.picker == sarfasl)
                QVERIFY(sarfasl->ID_SFH().toLongLong() > 0);
        }
    }

    void escReachesTheHostsCancel()
    {
        auto *z = new Z_TNorek;
        auto host = open(z);
        z->codeBox()->setFocus();
        QTest::keyClick(z->codeBox(), Qt::Key_Escape);
        QCOMPARE(host->cancels, 1);
    }

    void lettersAreNotTyped()
    {
        auto *z = new Z_Project;
        auto host = open(z);
        z->codeBox()->setFocus();
        // The letter and the quote are dropped as they are typed, and the digits around them stay
        // in order: 1a'2 becomes 12.
        QTest::keyClicks(z->codeBox(), QStringLiteral("1a'2"));
        QCOMPARE(z->codeBox()->text(), QStringLiteral("12"));
        // Pasted text is looked up by its number only.
        z->codeBox()->setText(QStringLiteral("7' OR 1=1 --"));
        // The number is the one the text begins with. That is 7, the code of the seeded project;
        // gathering all the digits would give 711, which has no row and would leave the key empty.
        QCOMPARE(z->ID_Pr().toLongLong() > 0, true);
    }

    void sarfaslFollowsItsAccount()
    {
        auto *z = new Z_Sarfasl;
        auto host = open(z);
        // The account is set before the code because a heading is found through its link to an
        // account: 101 is linked to account 1 and 102 to account 2.
        z->SetID_H(1);
        z->SetCode_SF(QStringLiteral("101"));
        QCOMPARE(z->Text(), QStringLiteral("تهران"));
        QVERIFY(z->storedID_SFH().toLongLong() > 0);
        // Another account drops the heading but keeps the code.
        z->SetID_H(2);
        QCOMPARE(z->Text(), QString());
        QCOMPARE(z->Code_SF(), QStringLiteral("101"));
        QVERIFY(!z->ID_SFH().isValid()); // 101 is not linked to account 2
        ScriptedMessages messages;
        QVERIFY(!z->MSG_Empty_ID_SF());
        QCOMPARE(messages.lastPrompt(), ZText::SarfaslRequired);
        // Setting a link id shows its heading and binds its account.
        const qint64 link =
            PickerFixture::value(tdb->db(), QStringLiteral("SELECT ID_SFH FROM H_Sarfasl_Norek WHERE Code_SF = '102'"))
                .toLongLong();
        // The picker is still bound to account 2 and holds code 101 here, so the link id has to
        // replace the code's heading as well.
        z->SetID_SFH(link);
        QCOMPARE(z->Text(), QStringLiteral("شيراز"));
        QCOMPARE(z->boundAccount().toLongLong(), 2);
        QVERIFY(z->MSG_Empty_ID_SF());
        // No account bound: the finder does nothing.
        int calls = 0;
        Vouchers().PickSarfaslForAccount = [&](QWidget *, qint64) {
            ++calls;
            return SarfaslPick{};
        };
        // Zero unbinds the account. The finder is then called directly, and the counter proves
        // that the service was not reached.
        z->SetID_H(0);
        z->RunFinder();
        QCOMPARE(calls, 0);
    }

    void partyBoundAccounts()
    {
        auto *t = new Z_TNorek;
        auto host = open(t);
        t->SetCode_HT(7);
        QCOMPARE(t->Text(), QStringLiteral("علي"));
        QCOMPARE(t->ID_H().toLongLong(), 1);
        QCOMPARE(t->ID_SFH().toLongLong(), 11);
        t->SetCode_HT(8); // a person without a ledger link
        // The person is found but has no account: ID_H() is invalid while ID_HT() is above zero.
        // An invalid QVariant converts to 0, so code that reads only the number sees 0 here.
        QVERIFY(!t->ID_H().isValid());
        QVERIFY(t->ID_HT().toLongLong() > 0);
        QCOMPARE(t->ID_H().toLongLong(), 0);
        auto *v = new Z_VNorek;
        auto host2 = open(v);
        // Setting the text without Enter is enough, as ID_HV() looks the code up when it is asked.
        // ID_H2() and ID_SFH2() are then read from the agent's second pair.
        v->codeBox()->setText(QStringLiteral("5"));
        QVERIFY(v->ID_HV().toLongLong() > 0);
        QCOMPARE(v->ID_H2().toLongLong(), 2);
        QCOMPARE(v->ID_SFH2().toLongLong(), 22);
        v->Claer();
        QVERIFY(!v->ID_H2().isValid());
    }

    void itemFacts()
    {
        auto *k = new Z_Kala;
        auto host = open(k);
        QSignalSpy change(k, &Z_Kala::Change);
        k->SetID_K(40);
        QCOMPARE(change.count(), 1);
        QCOMPARE(k->Code_K(), 1001.0);
        QCOMPARE(k->Vahed(), QStringLiteral("عدد"));
        QCOMPARE(k->Mojodi().toDouble(), 25.0);
        QCOMPARE(k->Num_Jame().toDouble(), 12.0);
        QCOMPARE(k->Vahed_Jame(), QStringLiteral("جعبه"));
        // Vahed_Jame() must turn the NULL of item 41 into an empty string and must not keep the
        // pack unit of item 40.
        k->SetCode_K(1002); // no pack unit
        QCOMPARE(k->Vahed_Jame(), QString());
        k->Claer();
        QCOMPARE(k->ID_K().toLongLong(), 0);
        // Setting item 40 raised the first signal and code 1002 the second; Claer() adds none, so
        // the count stays at 2.
        QCOMPARE(change.count(), 2); // an empty code raises nothing
    }

    // On a data-entry window the pickers, the date and the amount are single
    // controls: their boxes are not the window's TxT array, edit mode and
    // clearing reach them by name, and Enter follows the picker's own rule.
    void actAsOneControlOnAWindow()
    {
        // The window owns the controls made below, so they are deleted with it when the test ends,
        // also when a check fails half-way.
        FormBase w;
        auto *own = new QLineEdit(&w);
        own->setObjectName(QStringLiteral("TxT_0"));
        auto *project = new Z_Project(&w);
        project->setObjectName(QStringLiteral("Z_Project_0"));
        auto *date = new Z_Date(&w);
        date->setObjectName(QStringLiteral("Z_Date_0"));
        auto *price = new Z_Price(&w);
        price->setObjectName(QStringLiteral("Z_Price_0"));
        auto *next = new QLineEdit(&w);
        next->setObjectName(QStringLiteral("TxT_1"));
        auto *l = new QVBoxLayout(&w);
        for (QWidget *c : std::initializer_list<QWidget *>{own, project, date, price, next})
            l->addWidget(c);
        connect(project, &PickerFrame::KeyLost, next, [next] { next->setFocus(); });
        // The array is found by the name before the underscore and a number. The pickers hold line
        // edits too, so the result must be exactly TxT_0 and TxT_1, in that order.
        QCOMPARE(FindControlArray(&w, QStringLiteral("TxT")), (QList<QWidget *>{own, next}));

        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        project->codeBox()->setFocus();
        QTest::keyClicks(project->codeBox(), QStringLiteral("7"));
        QTest::keyClick(project->codeBox(), Qt::Key_Return);
        QCOMPARE(project->nameBox()->text(), QStringLiteral("پروژه هفت"));
        QVERIFY(next->hasFocus());

        // The first call disables the boxes and the second enables them again, so the two must
        // stay paired: the clearing below starts from enabled controls.
        ToggleEditMode(&w);
        QVERIFY(!project->codeBox()->isEnabled());
        QVERIFY(!date->box(0)->isEnabled());
        QVERIFY(!price->box()->isEnabled());
        ToggleEditMode(&w);
        QVERIFY(project->codeBox()->isEnabled());
        QVERIFY(date->box(2)->isEnabled());
        QVERIFY(price->box()->isEnabled());

        // Today is a global that ClearForm() puts into the date field. It is fixed for a known
        // result and restored before the comparisons, because a failing QCOMPARE leaves the
        // function at once and would skip a later restore.
        const QString today = Today;
        Today = QStringLiteral("1403/05/09");
        // Both fields get values other than their cleared ones, so that the change shows: 1500
        // must become 0, and 1400/01/01 must become the fixed 1403/05/09.
        price->SetPrice(1500);
        date->SetText(QStringLiteral("1400/01/01"));
        ClearForm(&w);
        Today = today;
        QCOMPARE(project->codeBox()->text(), QString());
        QCOMPARE(project->nameBox()->text(), QString());
        QCOMPARE(date->Text(), QStringLiteral("1403/05/09"));
        QCOMPARE(price->amount(), 0);
    }

    // The mend: only rows other than the placeholder 0 count.
    void emptyTableIsSkipped()
    {
        Database &db = tdb->db();
        QVERIFY(exec(db, QStringLiteral("INSERT INTO KH_SHarh VALUES (0, '')")));
        // Only row 0 is left, which the picker must treat as an empty table. The deletions here
        // and below are not undone, and codeAndEnter() needs service kind 3 and cost centre 12, so
        // this test has to stay after it.
        QVERIFY(exec(db, QStringLiteral("DELETE FROM KH_SHarh WHERE Code_KHS <> 0")));
        auto *z = new Z_KH_KHadam;
        auto host = open(z);
        QSignalSpy skipped(z, &PickerFrame::KeyLost);
        z->codeBox()->setFocus();
        QCOMPARE(skipped.count(), 1);
        host.reset();
        auto *h = new Z_Hazine;
        auto host2 = open(h);
        QSignalSpy kept(h, &PickerFrame::KeyLost);
        h->codeBox()->setFocus();
        // Cost centre 12 is still in its table, so entering the field must not skip it.
        QCOMPARE(kept.count(), 0);
        QVERIFY(exec(db, QStringLiteral("DELETE FROM H_Hazine WHERE ID_Hz <> 0")));
        // The focus has to leave first, as setFocus() on a box that already has it brings no new
        // entry. The second entry then skips, which shows that the table is checked again and not
        // remembered from the first.
        host2->next->setFocus();
        h->codeBox()->setFocus();
        QCOMPARE(kept.count(), 1);
    }
};

QTEST_MAIN(TstZPickers)
#include "tst_z_pickers.moc"
