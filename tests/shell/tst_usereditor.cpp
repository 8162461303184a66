/*
 * Works the users editor, the workstations window, the first login and the shortcut bar through
 * their real widgets, found by object name, and then checks the stored rows, the login outcome or
 * the main window. Each test gets an empty database of its own, and the session's user, rights and
 * master flag are set again before it. Message boxes are answered from a scripted queue that must
 * exist before the step that asks. A window that runs inside a call is handled by a callback
 * registered before that call. Key tests first wait until the window is active, since focus means
 * nothing before that.
 */
#include "core/Actions.h"
#include "core/InstallSettings.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "shell/FirstLogin.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuTable.h"
#include "shell/UserRules.h"
#include "shell/UsersTexts.h"
#include "shell/frmSubsystem.h"
#include "shell/frmTUser.h"
#include "shell/frmUserSC.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The users editor, the first login of a new installation and the shortcut
// bar, driven as a user would, on the engine the environment names.
class TestUserEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Exists only between init and cleanup, so db() must not be used outside a test, and no window
    // holding the database may outlive it.
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_opened;
    Database &db() { return m_db->db(); }

    // Sets the text directly, without key events, so it skips the key handling that
    // usersWindowKeys checks. A missing box records a failure but leaves only this helper; the
    // calling test goes on.
    static void type(QWidget *w, int box, const QString &text)
    {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("TxT_%1").arg(box));
        QVERIFY(edit);
        edit->setText(text);
    }
    static void click(QWidget *w, const char *button) { Drive::click(w, button, Drive::Require::Present); }
    // A new user through the window, with exactly the given boxes checked.
    void makeUser(frmTUser &w, const QString &code, const QString &password,
                  const QList<QPair<RightsFamily, int>> &rights)
    {
        // The order matters: cmdNew starts the record, and the boxes are cleared after it, so the
        // ticks a new record begins with do not count.
        click(&w, "cmdNew");
        for (int f = 0; f < RightsFamilyCount; ++f)
            for (QCheckBox *box : w.boxes(RightsFamily(f)))
                box->setChecked(false);
        // Positions count from 1 while the list of boxes counts from 0.
        for (const auto &[family, position] : rights)
            w.boxes(family)[position - 1]->setChecked(true);
        type(&w, 0, code);
        type(&w, 1, QStringLiteral("كاربر ") + code);
        type(&w, 2, password);
        type(&w, 3, password);
        // The save may be refused. The helper does not look, so the caller has to check the
        // prompts or the table.
        click(&w, "cmdSave");
    }
    // Shows a window and waits until it has the keyboard.
    static bool showActive(QWidget *w)
    {
        // Returns false when the window system does not activate the window in time. Callers
        // verify the result, because key and focus checks would otherwise fail for a reason that
        // has nothing to do with the window.
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    // Gives null when the window has no box of that number.
    static QLineEdit *box(QWidget *w, int i) { return w->findChild<QLineEdit *>(QStringLiteral("TxT_%1").arg(i)); }
    static QWidget *focused() { return QApplication::focusWidget(); }
    int userCount() { return int(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM PUser")).toInt(0, -1)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set once, before any test builds a window or reads a setting. It changes the environment
        // of this process only, and the folder goes away with the test object.
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    }
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        // The windows read their tables while loading, so the schema has to be there before any of
        // them is built.
        QVERIFY(BuildSchema(db(), SchemaKind::Main));
        ResetUserToBuiltInAdministrator();
        GrantAllRights();
        // Master login is the starting state here; tests about an ordinary user switch it off
        // themselves.
        MasterLogin = true;
        m_opened.clear();
        // Lets a shortcut to the users editor be counted without opening it. The first login does
        // not come this way: it shows the real editor in spite of this opener.
        SetOpener(QStringLiteral("frmTUser"), [this](QWidget *, bool, int) { m_opened << QStringLiteral("frmTUser"); });
    }
    void cleanup()
    {
        // The main window goes before the database, because Load_SC hands it a pointer to that
        // database.
        MDIMainForm::destroyInstance();
        // An empty function takes the place of the recorder, which holds a pointer to this object.
        SetOpener(QStringLiteral("frmTUser"), {});
        m_db.reset();
    }

    void chosenRightsAreTheMenuAfterLogin()
    {
        // One right from each of three families, at different positions, so that a mix-up of
        // families or a shift by one shows.
        const QList<QPair<RightsFamily, int>> chosen{
            {RightsLedger, 1}, {RightsInventory, 2}, {RightsAdmin, RightUsers}};
        {
            // The editor is closed at the end of this block, so the login below can rely only on
            // what was stored.
            frmTUser w(db());
            ScriptedMessages answers;
            w.ensureLoaded();
            makeUser(w, QStringLiteral("21"), QStringLiteral("Anar-21"), chosen);
            QCOMPARE(answers.count(), 0);
        }
        const QString stored =
            Sql::first(db(), QStringLiteral("SELECT ID_S FROM PUser WHERE Code_U = 21")).value(0).toString();
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
        // The prefix alone would not prove that the readable password is absent from the rest of
        // the value.
        QVERIFY(!stored.contains(QLatin1String("Anar")));

        // Switched off so that the user's own strings decide the menu. The setting passed to
        // TryLogin is off too, which leaves the stored user as the only way in.
        MasterLogin = false;
        QCOMPARE(TryLogin(db(), QStringLiteral("21"), QStringLiteral("Anar-21"), MasterLoginSetting{false, {}, {}}),
                 LoginOutcome::User);
        MDIMainForm *main = MDIMainForm::instance();
        // Has to follow the login, which fills the rights this call turns into visible and hidden
        // actions.
        main->applyRights();
        int shown = 0;
        for (const MenuEntry &e : MenuTable()) {
            // Items without a family have no position that could have been ticked, so they say
            // nothing about the chosen rights.
            if (e.kind != MenuKind::Item || e.family() < 0)
                continue;
            const bool wanted = chosen.contains(qMakePair(RightsFamily(e.family()), e.position()));
            QAction *a = main->menuAction(QLatin1String(e.control), e.index);
            QVERIFY2(a, e.control);
            QCOMPARE(a->isVisible(), wanted);
            shown += wanted;
        }
        // Each visible item has already been matched with a chosen pair. The total adds the
        // reverse: a chosen pair that names no item in the table would leave it below three.
        QCOMPARE(shown, chosen.size());
    }

    // A user saved with every box unticked stores, per family, one "0" for
    // each of its menu positions and blanks up to 30 characters: the
    // inventory family has 28 positions.
    void untickedUserStoresEachFamilysPositions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("positions");
        // The inventory row expects 28 zeros and 2 blanks, the services row 4 zeros and 26 blanks;
        // both make 30 characters.
        QTest::newRow("EN_A") << "EN_A" << 28;
        QTest::newRow("EN_B") << "EN_B" << 9;
        QTest::newRow("EN_D") << "EN_D" << 4;
        QTest::newRow("EN_G") << "EN_G" << 6;
    }
    void untickedUserStoresEachFamilysPositions()
    {
        QFETCH(QString, column);
        QFETCH(int, positions);
        {
            frmTUser w(db());
            ScriptedMessages answers;
            w.ensureLoaded();
            makeUser(w, QStringLiteral("22"), QStringLiteral("Anar-22"), {});
            QCOMPARE(answers.count(), 0);
        }
        // The column name is put into the text because an identifier cannot be bound as a value;
        // it comes from the fixed rows above.
        const QString stored =
            Sql::first(db(), QStringLiteral("SELECT %1 FROM PUser WHERE Code_U = 22").arg(column)).value(0).toString();
        QCOMPARE(stored, QString(positions, QLatin1Char('0')) + QString(30 - positions, QLatin1Char(' ')));
    }

    void refusalsInTheWindow()
    {
        frmTUser w(db());
        w.ensureLoaded();
        // User 1 is the only one who may edit users, since user 2 is made with no rights at all.
        // The refusals below depend on that.
        makeUser(w, QStringLiteral("1"), QStringLiteral("a"), {{RightsAdmin, RightUsers}});
        // After a save the window shows the row it has just written, so this is the new user's id.
        const int admin = w.shownId();
        makeUser(w, QStringLiteral("2"), QStringLiteral("b"), {});
        QCOMPARE(userCount(), 2);

        // Created only now because the two saves above should ask nothing, while each step from
        // here on ends in a message.
        ScriptedMessages answers;
        // A code another user has.
        makeUser(w, QStringLiteral("1"), QStringLiteral("c"), {});
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::DuplicateCode));
        // A refused save leaves the record open for editing, so it must be cancelled before
        // another one is shown.
        click(&w, "cmdCancel");
        QCOMPARE(userCount(), 2);

        // The last one who may edit users keeps that right...
        w.L_Data(admin);
        click(&w, "cmdEdit");
        w.boxes(RightsAdmin)[RightUsers - 1]->setChecked(false);
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::LastAdministrator));
        click(&w, "cmdCancel");
        // ...and his row, even when he asks for it himself.
        UserId = admin;
        // A Yes is ready, so the row does not survive merely because a question was declined.
        answers.push(AnswerYes);
        click(&w, "cmdDelete");
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::OwnRow));
        QCOMPARE(userCount(), 2);
        // The editor never shows a password.
        w.L_Data(admin);
        QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("TxT_2"))->text().isEmpty());
    }

    void firstLoginMakesTheAdministrator()
    {
        // An empty user table and an enabled master login are the conditions of a new
        // installation, and the rest of the test starts from them.
        QVERIFY(HasNoUsers(db()));
        QVERIFY(LoadMasterLoginSetting().enabled);
        frmTUser w(db());
        // Takes the place of cmdNew and ticks the boxes of each family. makeUser cannot be used
        // here, as it would untick them again.
        w.prepareFirstAdministrator();
        for (int f = 0; f < RightsFamilyCount; ++f)
            for (QCheckBox *box : w.boxes(RightsFamily(f)))
                QVERIFY(box->isChecked());
        type(&w, 0, QStringLiteral("1"));
        type(&w, 1, QStringLiteral("مدير"));
        type(&w, 2, QStringLiteral("my own"));
        type(&w, 3, QStringLiteral("my own"));
        click(&w, "cmdSave");
        QVERIFY(!HasNoUsers(db()));

        ScriptedMessages answers({AnswerYes});
        QVERIFY(OfferMasterLoginSwitchOff());
        // The setting is loaded afresh for each check, so what counts is the stored value and not
        // a copy kept from before the answer.
        QVERIFY(!LoadMasterLoginSetting().enabled);
        QCOMPARE(TryLogin(db(), QStringLiteral("836"), QStringLiteral("MW\\PLT"), LoadMasterLoginSetting()),
                 LoginOutcome::Refused);
        QCOMPARE(TryLogin(db(), QStringLiteral("1"), QStringLiteral("my own"), LoadMasterLoginSetting()),
                 LoginOutcome::User);
        // The login has filled the session's rights from the new row, and these two calls read
        // them from there.
        QVERIFY(UserHasRight(RightsAdmin, RightUsers));
        QVERIFY(UserMayDeleteAndEdit());
        // init does not restore this setting, and firstLoginOpensTheEditor expects the master
        // login to be on.
        SetMasterLoginEnabled(true);
    }

    void firstLoginOpensTheEditor()
    {
        // Not without the master login, and not once a user exists.
        MasterLogin = false;
        // The user table is still empty here, so the missing master login is the only reason for
        // the refusal.
        QVERIFY(!RunFirstLogin(db()));
        MasterLogin = true;
        // Used up in order: Yes to the introduction, No to the offer to switch the master login
        // off.
        ScriptedMessages answers({AnswerYes, AnswerNo});
        // Must be registered before RunFirstLogin, which returns only after the editor is closed.
        // The callback fills in the user, saves, and then leaves through cmdExit so that the call
        // can go on to its second question.
        Drive::expectShown<frmTUser>([](frmTUser *editor) {
            type(editor, 0, QStringLiteral("1"));
            type(editor, 1, QStringLiteral("مدير"));
            type(editor, 2, QStringLiteral("x"));
            type(editor, 3, QStringLiteral("x"));
            click(editor, "cmdSave");
            click(editor, "cmdExit");
        });
        QVERIFY(RunFirstLogin(db()));
        // The first question introduces the editor, the second offers the switch.
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::SwitchMasterOff));
        // Its box has OK (switch off) focused, not No.
        QCOMPARE(answers.asked().last().type, MessageType::Notice);
        // The No was respected. The login below therefore passes a switched-off setting of its
        // own, so that only the stored user can be accepted.
        QVERIFY(LoadMasterLoginSetting().enabled);
        QCOMPARE(TryLogin(db(), QStringLiteral("1"), QStringLiteral("x"), MasterLoginSetting{false, {}, {}}),
                 LoginOutcome::User);
        // Looks at eleven positions, two more than this family has in the menu table.
        QCOMPARE(UserRights[RightsAdmin].left(11), QStringLiteral("11111111111"));
        QVERIFY(!RunFirstLogin(db()));
    }

    void workstationsWindow()
    {
        ScriptedMessages answers;
        frmSubsystem w(db());
        // Runs the loading step without showing the window; the notice, where there is one, comes
        // from here.
        w.ensureLoaded();
        // On the embedded engine the window says the list decides nothing.
        QCOMPARE(answers.count(), db().dialect() == Dialect::SQLite ? 1 : 0);
        click(&w, "cmdNew");
        // Blanks and small letters are typed on purpose: after the save the box shows ACC-01,
        // trimmed and in capitals.
        type(&w, 0, QStringLiteral(" acc-01 "));
        type(&w, 1, QStringLiteral("مالي"));
        // From 18 to 8 is refused because the first hour lies after the last. With 24 as the last
        // hour the order is right, but the hour itself is out of range.
        type(&w, 2, QStringLiteral("18"));
        type(&w, 3, QStringLiteral("8"));
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::FirstAfterLast));
        type(&w, 3, QStringLiteral("24"));
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::BadHour));
        // Neither refused save may have written a row.
        QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM Sysclient")).toInt(), 0);
        // 0 and 23 are the outermost hours, and both are accepted.
        type(&w, 2, QStringLiteral("0"));
        type(&w, 3, QStringLiteral("23"));
        click(&w, "cmdSave");
        QVERIFY(w.shownId() > 0);
        // Stored enciphered, shown in clear.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->text(), QStringLiteral("ACC-01"));
        const QString stored = Sql::first(db(), QStringLiteral("SELECT sysCom FROM Sysclient")).value(0).toString();
        // The key made from the plain small-letter name equals the stored one, so blanks and case
        // do not change it and the same computer gives the same key each time.
        QCOMPARE(stored, WorkstationNameKey(QStringLiteral("acc-01")));
        QVERIFY(!stored.contains(QLatin1String("ACC")));
    }

    // Only Ctrl combinations reach the users window's keys: F12 alone keeps
    // it open; the workstations window takes F12 like any other.
    void f12ClosesOnlyWithCtrlOnTheUsersWindow_data()
    {
        QTest::addColumn<bool>("users");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("closes");
        QTest::newRow("users, F12") << true << false << false;
        QTest::newRow("users, Ctrl+F12") << true << true << true;
        QTest::newRow("workstations, F12") << false << false << true;
    }
    void f12ClosesOnlyWithCtrlOnTheUsersWindow()
    {
        QFETCH(bool, users);
        QFETCH(bool, ctrl);
        QFETCH(bool, closes);
        ScriptedMessages answers;
        // The common base class lets one sequence of steps serve both windows. The object stays
        // alive after closing, so its visibility can still be asked.
        std::unique_ptr<FormBase> w;
        if (users)
            w = std::make_unique<frmTUser>(db());
        else
            w = std::make_unique<frmSubsystem>(db());
        QVERIFY(showActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F12, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(w->isVisible(), !closes);
    }

    void usersWindowKeys()
    {
        ScriptedMessages answers;
        frmTUser w(db());
        QVERIFY(showActive(&w));
        // Ctrl+N is a hot key here as anywhere.
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        // The key press only queues the hot key. Without this call the new record would not have
        // been started yet.
        RunPendingHotkey();
        // The code box is enabled only while a record is being edited, so this shows that Ctrl+N
        // had its effect.
        QVERIFY(box(&w, 0)->isEnabled());
        QCOMPARE(focused(), box(&w, 0));
        // Enter leaves a box only when it is filled, and from the repeat
        // goes to cmdSave, which it does not press.
        QTest::keyClick(box(&w, 0), Qt::Key_Return);
        // The code is still empty, so Enter keeps the focus where it is.
        QCOMPARE(focused(), box(&w, 0));
        QTest::keyClicks(box(&w, 0), QStringLiteral("4"));
        QTest::keyClick(box(&w, 0), Qt::Key_Return);
        QCOMPARE(focused(), box(&w, 1));
        QTest::keyClicks(box(&w, 1), QStringLiteral("x"));
        QTest::keyClick(box(&w, 1), Qt::Key_Return);
        QTest::keyClicks(box(&w, 2), QStringLiteral("p"));
        QTest::keyClick(box(&w, 2), Qt::Key_Return);
        QTest::keyClicks(box(&w, 3), QStringLiteral("p"));
        QTest::keyClick(box(&w, 3), Qt::Key_Return);
        QCOMPARE(focused(), w.findChild<QPushButton *>(QStringLiteral("cmdSave")));
        // Enter moved the focus as far as cmdSave and wrote nothing; the row appears only after
        // Ctrl+S.
        QCOMPARE(userCount(), 0);
        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        RunPendingHotkey();
        QCOMPARE(userCount(), 1);
        QCOMPARE(answers.count(), 0);
    }

    // The eight tabs of rights stand in sight whole at the window's size: no
    // tab behind the strip's scroll buttons.
    void everyRightsTabInSight()
    {
        frmTUser w(db());
        // The window has to be shown first, because the tab rectangles are settled by its layout.
        QVERIFY(showActive(&w));
        const auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("TabMNU"));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 8);
        const QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(tabs->tabText(i)));
        // The tab bar owns its scroll buttons even when they are not needed, so their visibility
        // is checked and not their existence.
        for (const QToolButton *scroll : bar->findChildren<QToolButton *>())
            QVERIFY(!scroll->isVisible());
    }

    // Enter and double-click on the workstations grid edit the row on show;
    // with no row, Enter goes on to cmdNew.
    void workstationsGridEditsTheRow()
    {
        ScriptedMessages answers;
        frmSubsystem w(db());
        QVERIFY(showActive(&w));
        auto *grid = w.findChild<QTableWidget *>(QStringLiteral("MSH"));
        // With an empty grid Enter only moves the focus to cmdNew. The code box stays disabled, so
        // no new record has been started.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(focused(), w.findChild<QPushButton *>(QStringLiteral("cmdNew")));
        QVERIFY(!box(&w, 0)->isEnabled());

        // Id 0 marks a record that is not stored yet. Saving fills the id in, which is why it can
        // be compared with the window's row further down.
        WorkstationRecord first{0, QStringLiteral("acc-01"), QStringLiteral("مالي"), QStringLiteral("8"),
                                QStringLiteral("17")};
        WorkstationRecord second{0, QStringLiteral("acc-02"), QStringLiteral("انبار"), QStringLiteral("9"),
                                 QStringLiteral("18")};
        QCOMPARE(SaveWorkstation(db(), first), WorkstationSaveResult::Saved);
        QCOMPARE(SaveWorkstation(db(), second), WorkstationSaveResult::Saved);
        // The two rows were written past the open window, so this comes before the grid is used.
        w.SMA();
        grid->setFocus();
        grid->setCurrentCell(1, 2);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(box(&w, 0)->isEnabled());
        QCOMPARE(w.shownId(), second.id);
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("ACC-02"));
        // Leaves the editing state, so that the enabled box after the double click is the work of
        // the double click alone.
        click(&w, "cmdCancel");
        QVERIFY(!box(&w, 0)->isEnabled());

        // The rectangle is in the coordinates of the viewport, so the mouse events go to the
        // viewport and not to the grid.
        const QRect row0 = grid->visualItemRect(grid->item(0, 2));
        // A double click begins with a click, which picks the row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row0.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row0.center());
        QVERIFY(box(&w, 0)->isEnabled());
        QCOMPARE(w.shownId(), first.id);
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("ACC-01"));

        // A computer that has its row already is refused in the program's words.
        click(&w, "cmdCancel");
        click(&w, "cmdNew");
        // Differs from the stored ACC-02 only in case and is still the same computer.
        type(&w, 0, QStringLiteral("Acc-02"));
        type(&w, 1, QStringLiteral("ديگر"));
        type(&w, 2, QStringLiteral("1"));
        type(&w, 3, QStringLiteral("2"));
        click(&w, "cmdSave");
        QCOMPARE(answers.lastPrompt(), QString::fromUtf16(UsersText::DuplicateComputer));
        // The refused record stays open, so the user can correct the name without typing the rest
        // again; the table still has its two rows.
        QVERIFY(box(&w, 0)->isEnabled());
        QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM Sysclient")).toInt(), 2);
    }

    // A key in the target list, once a target is chosen, goes on to the
    // caption; Enter walks caption, tooltip and cmdSave.
    void shortcutEditorKeys()
    {
        UserId = 5;
        // Opens the editor for user 5 and button 12, with an empty target name. That is why the
        // list starts with nothing selected.
        frmUserSC w(db(), 5, 12, QString());
        QVERIFY(showActive(&w));
        auto *combo = w.findChild<QComboBox *>(QStringLiteral("Combox_0"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(focused(), combo);
        // Nothing chosen: Enter goes on in order, to the caption.
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(focused(), box(&w, 0));
        // Enter leaves an empty caption where it is.
        QTest::keyClick(box(&w, 0), Qt::Key_Return);
        QCOMPARE(focused(), box(&w, 0));

        combo->setFocus();
        const int bank = combo->findText(QStringLiteral("دفتر بانك"));
        QVERIFY(bank >= 0);
        combo->setCurrentIndex(bank);
        // Setting the index from code does not emit activated; only a user's choice does. The
        // signal is sent by hand so that the editor fills caption and tooltip from the chosen
        // title.
        emit combo->activated(bank);
        QCOMPARE(box(&w, 0)->text(), QStringLiteral("دفتر بانك"));
        QCOMPARE(box(&w, 1)->text(), QStringLiteral("دفتر بانك"));
        // Shift types nothing and selects nothing, which shows that any key moves on once a target
        // is chosen, not just Enter.
        QTest::keyClick(combo, Qt::Key_Shift);
        QCOMPARE(focused(), box(&w, 0));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(focused(), box(&w, 0));
        QTest::keyClick(box(&w, 0), Qt::Key_Return);
        QCOMPARE(focused(), box(&w, 1));
        QTest::keyClick(box(&w, 1), Qt::Key_Return);
        QCOMPARE(focused(), w.findChild<QPushButton *>(QStringLiteral("cmdSave")));
        QVERIFY(Load_SC(db(), 5).isEmpty()); // Enter moved, it saved nothing
        QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
        RunPendingHotkey();
        const QList<ShortcutRecord> saved = Load_SC(db(), 5);
        QCOMPARE(saved.size(), 1);
        // What is stored is the window's name, not the title that was picked from the list.
        QCOMPARE(saved.first().formName, QStringLiteral("Gfrm_K_Daftar"));
        // The number is added when the caption is built: the box held the title alone, and button
        // 12 shows it with "-12" behind it.
        QCOMPARE(ShortcutButtonCaption(saved.first()), QStringLiteral("دفتر بانك-12"));
    }

    void shortcutThroughThePopup()
    {
        UserId = 5;
        MDIMainForm *main = MDIMainForm::instance();
        main->Load_SC(&db());
        QVERIFY(main->shortcutButton(3)->text().isEmpty());
        QVERIFY(main->shortcutButton(3)->isFlat()); // an empty place does not pose as a button
        // Remembers place 3 for the choice made below. The popup is closed at once, because an
        // open one would take the input meant for the editor and the buttons.
        main->Popup_SC(3);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // Registered before the menu choice, since that call runs the editor and comes back only
        // when it has closed.
        Drive::expectShown<frmUserSC>([](frmUserSC *editor) {
            auto *combo = editor->findChild<QComboBox *>(QStringLiteral("Combox_0"));
            // The list shows titles but carries the window names as item data, so the target is
            // found by name whatever its title is.
            const int i = combo->findData(QStringLiteral("frmTUser"));
            QVERIFY(i >= 0);
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        });
        // Choice 0 edits the shortcut of the remembered place, and choice 1, used further down,
        // deletes it.
        main->shortcutMenuChosen(0);
        const QString caption = main->shortcutButton(3)->text();
        QVERIFY(caption.endsWith(QLatin1String("-3")));
        QVERIFY(!main->shortcutButton(3)->isFlat());

        QTest::mouseClick(main->shortcutButton(3), Qt::LeftButton);
        QCOMPARE(m_opened, QStringList{QStringLiteral("frmTUser")});
        // The digit key does the same as a click on that button, so the count goes from 1 to 2.
        QTest::keyClick(main, Qt::Key_3);
        QCOMPARE(m_opened.size(), 2);
        QTest::keyClick(main, Qt::Key_4); // an empty button does nothing
        QCOMPARE(m_opened.size(), 2);

        // A restart shows it again.
        MDIMainForm::destroyInstance();
        // The old pointer is dead after destroyInstance, so it is fetched again. The new window
        // knows its shortcuts only after Load_SC has read them from the table.
        main = MDIMainForm::instance();
        main->Load_SC(&db());
        QCOMPARE(main->shortcutButton(3)->text(), caption);

        // Deleting asks, then empties the button and the row.
        ScriptedMessages answers({AnswerYes});
        main->Popup_SC(3);
        main->shortcutMenuChosen(1);
        QCOMPARE(answers.count(), 1);
        QVERIFY(main->shortcutButton(3)->text().isEmpty());
        QVERIFY(main->shortcutButton(3)->isFlat());
        // The table is checked as well as the button: a row left behind would bring the shortcut
        // back at the next start.
        QVERIFY(Load_SC(db(), 5).isEmpty());
    }
};

QTEST_MAIN(TestUserEditor)
#include "tst_usereditor.moc"
