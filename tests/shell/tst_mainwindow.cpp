/*
 * Exercises the real main window with keys, mouse, close requests and drop events, and watches its
 * effects through recorders instead of real forms, backups or program exit. init() resets the
 * global user, rights and company state, registers openers and fills the MainWindowHooks()
 * functions, which write into the member lists and counters. A test changes the globals it cares
 * about first, then calls showWindow(), which loads the single window instance from them.
 * cleanup() destroys that instance, so the next test builds a new one.
 */
#include "ui/FormBase.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuTable.h"
#include "platform/ProgramFont.h"
#include "support/ScriptedMessages.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The main window driven offscreen: rights on the menus and keys, the
// leaving sequence, skins, background and dropped backups.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Targets of the openers that were called, in order; empty means that no form was asked for.
    QStringList m_opened;
    // The kind and text of each notice the window sent through its hook.
    QList<QPair<int, QString>> m_notices;
    // Files passed to the restore hook. Nothing is really restored, so the paths need not exist.
    QStringList m_restored;
    int m_backups = 0;
    // Counts requests to end the program; the hook only counts, so the test process goes on.
    int m_ends = 0;

    // Loads and shows the shared instance and waits until it is active, because shortcuts only
    // fire in an active window. A timeout merely warns here: QVERIFY returns without a value and
    // cannot be used in a function that returns a pointer.
    MDIMainForm *showWindow()
    {
        MDIMainForm *w = MDIMainForm::instance();
        w->loadForm();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("main window not active");
        return w;
    }

    // Full rights with a single 0 at a position counted from 1, so denying(11) changes s[10]. The
    // position must lie between 1 and the string's length.
    static QString denying(int position)
    {
        QString s = FullRightsString();
        s[position - 1] = QLatin1Char('0');
        return s;
    }

    // Sends a drag-enter and then a drop at the middle of the window, both with the same file
    // URLs, as a desktop would. sendEvent() returns only after the event is handled, so the local
    // data object lives long enough.
    void dropFiles(MDIMainForm *w, const QStringList &files)
    {
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        QMimeData data;
        data.setUrls(urls);
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
    }

private slots:
    void initTestCase()
    {
        // Keep the per-user settings and the program folder in the test's own place.
        // Test mode alone shares one folder with every test run at the same
        // time; the test's own folder keeps the values its own.
        QStandardPaths::setTestModeEnabled(true);
        // setPath() does not affect QSettings objects that already exist, so it runs before the
        // first one is made.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        // Never written to; it only shows where a per-user file would go, so that the run stops if
        // that were still the real home folder.
        QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("x"), QStringLiteral("x"));
        QVERIFY(!probe.fileName().startsWith(QDir::homePath() + QStringLiteral("/.config/x")));
    }

    void init()
    {
        GrantAllRights();
        // Per-user values are kept by user id, so this must be set before the SetPerUserValue()
        // calls at the end of this function.
        UserId = 7;
        UserName = QStringLiteral("كاربر آزمايشي");
        MasterLogin = false;
        IsServerMachine = true;
        AutoBackup = false;
        CurFaktorKind = 0;
        FormSkin = 0;
        CompanyName = QStringLiteral("شركت نمونه");
        Today = QStringLiteral("1403/05/14");
        TodayLong = QStringLiteral("يكشنبه چهاردهم مرداد 1403");
        DoreName = QStringLiteral("سال مالي 1403");
        m_opened.clear();
        m_notices.clear();
        m_restored.clear();
        m_backups = m_ends = 0;
        ClearOpeners();
        // Only these three targets are recorded. The lambda copies the pointer, which stays valid
        // because it points to a string literal.
        for (const char *target : {"frm_A_Faktor", "frmH_Norek", "frmTUser"}) {
            SetOpener(QLatin1String(target),
                      [this, target](QWidget *, bool, int) { m_opened << QLatin1String(target); });
        }
        MainWindowServices &hooks = MainWindowHooks();
        // Drops hooks a previous test added, such as choosePicture, before the recorders are put
        // in.
        hooks = {};
        hooks.sendNotice = [this](int kind, const QString &text) { m_notices << qMakePair(kind, text); };
        hooks.restoreFile = [this](const QString &file) {
            m_restored << file;
            return true;
        };
        hooks.autoBackup = [this] {
            ++m_backups;
            return true;
        };
        hooks.endProgram = [this] { ++m_ends; };
        // "." stands for no picture and differs from an empty value, which LoadPerUserSettings()
        // replaces with the default picture.
        SetPerUserValue(QStringLiteral("PicBack"), QStringLiteral("."));
        SetPerUserValue(QStringLiteral("sknForm"), QStringLiteral("0"));
    }

    void cleanup()
    {
        // Emptied before the window is destroyed, so that a request to end the program during
        // teardown does nothing.
        MainWindowHooks().endProgram = [] {};
        MDIMainForm::destroyInstance();
    }

    void loadFillsStatusBarAndCaption()
    {
        MDIMainForm *w = showWindow();
        // Panel numbers and texts go together: 1 has the date, 3 the user with a prefix, 4 the
        // long date and 6 the period's name.
        QCOMPARE(w->panelText(1), Today);
        QCOMPARE(w->panelText(3), QString::fromUtf16(ShellText::UserPanelPrefix) + UserName);
        QCOMPARE(w->panelText(4), TodayLong);
        QCOMPARE(w->panelText(6), DoreName);
        QCOMPARE(w->windowTitle(), QLatin1Char(' ') + CompanyName);
        QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w->menuBar()->actions().size(), 9);
    }

    // A user whose rights string denies an item does not see it, and its key
    // does nothing; the same key works for a user who has the right.
    void deniedItemIsHiddenAndItsKeyDoesNothing_data()
    {
        // "family" indexes UserRights and "position" counts from 1 within that string. "control"
        // and "index" name the menu item, and "target" is the form its key must open once the
        // right is there.
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("target");
        QTest::newRow("purchase invoice F7") << int(RightsInventory) << 11 << "MNU_A_Faktor" << 0 << int(Qt::Key_F7)
                                             << int(Qt::NoModifier) << "frm_A_Faktor";
        QTest::newRow("accounts F5") << int(RightsLedger) << 3 << "MNU_H_TNorek" << 2 << int(Qt::Key_F5)
                                     << int(Qt::NoModifier) << "frmH_Norek";
        // Shares F7 with the first row and differs by Shift, so the two show that the modifiers
        // choose between items 0 and 3 of one menu, guarded by positions 11 and 14.
        QTest::newRow("sales invoice Shift+F7") << int(RightsInventory) << 14 << "MNU_A_Faktor" << 3 << int(Qt::Key_F7)
                                                << int(Qt::ShiftModifier) << "frm_A_Faktor";
    }
    void deniedItemIsHiddenAndItsKeyDoesNothing()
    {
        QFETCH(int, family);
        QFETCH(int, position);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, target);

        // Set before the window is loaded, since loading is what applies the rights to the menus.
        UserRights[family] = denying(position);
        MDIMainForm *w = showWindow();
        QAction *item = w->menuAction(control, index);
        QVERIFY(item);
        QVERIFY(!item->isVisible());
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_opened.isEmpty());
        // Still 0, so the denied key did not even choose an invoice kind on its way to being
        // refused.
        QCOMPARE(CurFaktorKind, 0);
        // Without this, showWindow() would get the same instance back; a new one is wanted for the
        // new rights.
        MDIMainForm::destroyInstance();

        GrantAllRights();
        w = showWindow();
        item = w->menuAction(control, index);
        QVERIFY(item->isVisible());
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Comparing the whole list also catches a key that opens its form twice.
        QCOMPARE(m_opened, QStringList{target});
        CurFaktorKind = 0;
    }

    void rightsAreAppliedItemByItem()
    {
        // Four characters with a single 0: items 0, 1 and 3 of this menu must show, items 5 and 7
        // must not. A position past the end of the string counts as denied.
        UserRights[RightsAdmin] = QStringLiteral("1101"); // restore, users allowed; backup too; console short
        MDIMainForm *w = showWindow();
        QVERIFY(w->menuAction(QStringLiteral("MNU_Modir"), 0)->isVisible());
        QVERIFY(w->menuAction(QStringLiteral("MNU_Modir"), 1)->isVisible());
        QVERIFY(w->menuAction(QStringLiteral("MNU_Modir"), 3)->isVisible());
        QVERIFY(!w->menuAction(QStringLiteral("MNU_Modir"), 5)->isVisible());
        QVERIFY(!w->menuAction(QStringLiteral("MNU_Modir"), 7)->isVisible());
        // The exit menu belongs to no family.
        QVERIFY(w->menuAction(QStringLiteral("MNU_Exit"), 1)->isVisible());
        // An item of a family nobody denied is untouched.
        QVERIFY(w->menuAction(QStringLiteral("MNU_G_Report"), 5)->isVisible());
    }

    void exitAnsweredNoKeepsTheProgramOpen()
    {
        MDIMainForm *w = showWindow();
        // Lives until the end of the test and answers the window's questions, so no real message
        // box blocks the run.
        ScriptedMessages messages({AnswerNo});
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.asked()[0].prompt, QString::fromUtf16(ShellText::ExitQuestion));
        QCOMPARE(messages.asked()[0].type, MessageType::WarningQuestion);
        QCOMPARE(messages.asked()[0].title, w->windowTitle());
        // Answering No has to stop the leaving sequence before its first effect: no notice, no
        // backup, no end.
        QVERIFY(m_notices.isEmpty());
        QCOMPARE(m_ends, 0);
        QCOMPARE(m_backups, 0);
    }

    void exitThroughTheMenuKey()
    {
        MDIMainForm *w = showWindow();
        ScriptedMessages messages({AnswerNo});
        // Ctrl+F12 goes the same way as closing the window, so the one scripted No keeps it open.
        QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier);
        QCOMPARE(messages.count(), 1);
        QVERIFY(w->isVisible());
        // F12 alone ("بستن") does nothing here.
        QTest::keyClick(w, Qt::Key_F12);
        QCOMPARE(messages.count(), 1);
        QVERIFY(w->isVisible());
    }

    // The rows differ only in AutoBackup, which decides whether the backup hook runs once or not
    // at all.
    void exitAnsweredYes_data()
    {
        QTest::addColumn<bool>("autoBackup");
        QTest::addColumn<int>("backups");
        QTest::newRow("no automatic backup") << false << 0;
        QTest::newRow("automatic backup") << true << 1;
    }
    void exitAnsweredYes()
    {
        QFETCH(bool, autoBackup);
        QFETCH(int, backups);
        AutoBackup = autoBackup;
        MDIMainForm *w = showWindow();
        ScriptedMessages messages({AnswerYes});
        QVERIFY(w->close());
        QCOMPARE(m_notices.size(), 1);
        // Leaving sends a notice of kind 4 with the user's name as its text.
        QCOMPARE(m_notices[0].first, 4);
        QCOMPARE(m_notices[0].second, UserName);
        QCOMPARE(m_backups, backups);
        QCOMPARE(m_ends, 1);
    }

    void masterLoginLeavesWithoutQuestion()
    {
        MasterLogin = true;
        AutoBackup = true;
        MDIMainForm *w = showWindow();
        // The scripted No is a trap: if the question were asked, close() would fail. The zero
        // backups also show that a master login skips the backup although AutoBackup is on.
        ScriptedMessages messages({AnswerNo});
        QVERIFY(w->close());
        QCOMPARE(messages.count(), 0);
        QVERIFY(m_notices.isEmpty());
        QCOMPARE(m_backups, 0);
        QCOMPARE(m_ends, 1);
    }

    // Answers count from 1 and FormSkin from 0, so "3" gives 2, and "2.6" rounds to 3 and gives 2
    // as well. "13" is taken as 12 though no skin has that number, while 0, negative numbers,
    // text, cancel and 300 keep the 4 the test starts with.
    void skinAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("skin");
        QTest::newRow("3") << "3" << 2;
        QTest::newRow("persian 3") << QString::fromUtf16(u"۳") << 2;
        QTest::newRow("13 names no skin") << "13" << 12;
        QTest::newRow("2.6 rounds") << "2.6" << 2;
        QTest::newRow("0 keeps") << "0" << 4;
        QTest::newRow("negative keeps") << "-2" << 4;
        QTest::newRow("text keeps") << "abc" << 4;
        QTest::newRow("cancel keeps") << QString() << 4;
        QTest::newRow("300 keeps") << "300" << 4;
    }
    void skinAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, skin);
        FormSkin = 4;
        MDIMainForm *w = showWindow();
        ScriptedMessages messages;
        // A null QString stands for a cancelled box and becomes nullopt, which is not the same as
        // an empty answer.
        messages.pushText(answer.isNull() ? std::nullopt : std::optional<QString>(answer));
        w->chooseSkin();
        QCOMPARE(messages.askedTexts().size(), 1);
        // The proposal is the current skin counted from 1: FormSkin 4 is offered as 5.
        QCOMPARE(messages.askedTexts().first().proposal, QStringLiteral("5"));
        QCOMPARE(FormSkin, skin);
        // Stored in every case, and applied to this window.
        QCOMPARE(PerUserValue(QStringLiteral("sknForm")), QString::number(skin));
        QCOMPARE(w->property("mvSkin").toInt(), skin);
    }

    void backgroundIsPerUser()
    {
        // An empty value is how a user who never chose a picture looks; loading the settings has
        // to replace it with the default path and store it.
        SetPerUserValue(QStringLiteral("PicBack"), QString());
        LoadPerUserSettings();
        QCOMPARE(PerUserValue(QStringLiteral("PicBack")), DefaultBackgroundPath());
        MDIMainForm *w = showWindow();
        QVERIFY(!w->backgroundImage().isNull());

        w->removeBackground();
        QVERIFY(w->backgroundImage().isNull());
        QCOMPARE(PerUserValue(QStringLiteral("PicBack")), QStringLiteral("."));

        // Another user keeps his own value.
        UserId = 8;
        // The second argument is returned only when nothing is stored, so "none" shows that user 8
        // did not inherit the "." of user 7.
        QCOMPARE(PerUserValue(QStringLiteral("PicBack"), QStringLiteral("none")), QStringLiteral("none"));
        UserId = 7;

        // The next start shows no picture either.
        MDIMainForm::destroyInstance();
        w = showWindow();
        QVERIFY(w->backgroundImage().isNull());
    }

    void chosenBackgroundIsStored()
    {
        const QString file = m_home.filePath(QStringLiteral("mine.png"));
        // The unusual size of 40 by 30 tells this picture from the default one when the loaded
        // image is measured below.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(file));
        // Takes the place of the file dialog and returns the path at once; init() clears it again
        // for the next test.
        MainWindowHooks().choosePicture = [file](const QString &, const QString &) { return file; };
        MDIMainForm *w = showWindow();
        w->chooseBackground();
        QCOMPARE(PerUserValue(QStringLiteral("PicBack")), file);
        QCOMPARE(w->backgroundImage().size(), QSize(40, 30));
        // A cancelled chooser changes nothing.
        MainWindowHooks().choosePicture = [](const QString &, const QString &) { return QString(); };
        w->chooseBackground();
        QCOMPARE(PerUserValue(QStringLiteral("PicBack")), file);
    }

    // Only the first file decides: a backup in first place is restored once, while one behind a
    // text file is not. The last row drops a lone backup for a user without the restore right.
    void droppedBackups_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("mayRestore");
        QTest::addColumn<int>("restores");
        QTest::newRow("lower-case backup first")
            << QStringList{"/tmp/T_NR_1(1403_05_14).bak", "/tmp/b.txt"} << true << 1;
        QTest::newRow("text first") << QStringList{"/tmp/a.txt", "/tmp/T_NR_1.BAK"} << true << 0;
        QTest::newRow("no restore right") << QStringList{"/tmp/T_NR_1.BAK"} << false << 0;
    }
    void droppedBackups()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, mayRestore);
        QFETCH(int, restores);
        // RightRestore is passed as a position counted from 1 in the admin string. It has to be
        // denied before the window loads.
        if (!mayRestore)
            UserRights[RightsAdmin] = denying(RightRestore);
        MDIMainForm *w = showWindow();
        dropFiles(w, files);
        QCOMPARE(m_restored.size(), restores);
        if (restores)
            QCOMPARE(m_restored[0], files[0]);
    }

    // Not a check: MV_SHOT_DIR=<folder> saves a picture of the loaded window.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("MV_SHOT_DIR");
        if (folder.isEmpty())
            QSKIP("MV_SHOT_DIR not set");
        QVERIFY(QDir().mkpath(folder));
        const QString family = InstallProgramFont();
        QApplication::setFont(QFont(family, 10));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // init() stored ".", which would leave the picture out of the saved image.
        SetPerUserValue(QStringLiteral("PicBack"), DefaultBackgroundPath());
        // Denies the purchase invoice, so the saved menu also shows what a hidden item looks like.
        UserRights[RightsInventory] = denying(11);
        MDIMainForm *w = showWindow();
        w->resize(1100, 700);
        QVERIFY(w->grab().save(folder + QStringLiteral("/mainwindow.png")));
        // The window with the inventory menu and its invoice submenu open.
        QPixmap canvas = w->grab();
        QPainter painter(&canvas);
        // Menu positions are in screen coordinates; subtracting the window's origin turns them
        // into places on the canvas.
        const QPoint origin = w->mapToGlobal(QPoint(0, 0));
        QMenu *anbar = w->topMenu(0);
        anbar->popup(w->mapToGlobal(QPoint(w->width() - 150, 24)));
        QVERIFY(QTest::qWaitForWindowExposed(anbar));
        QMenu *faktor = anbar->findChild<QMenu *>(QStringLiteral("MNU_Anbar_2"));
        QVERIFY(faktor);
        // In a right-to-left layout a submenu opens to the left, so it is moved by its own width,
        // and 30 pixels down to sit beside its entry.
        const QPoint subAt = anbar->pos() + QPoint(-faktor->sizeHint().width(), 30);
        faktor->popup(subAt);
        QVERIFY(QTest::qWaitForWindowExposed(faktor));
        painter.drawPixmap(anbar->pos() - origin, anbar->grab());
        painter.drawPixmap(faktor->pos() - origin, faktor->grab());
        // The painter has to let go of the pixmap before it is saved.
        painter.end();
        QVERIFY(canvas.save(folder + QStringLiteral("/mainwindow-menu.png")));
    }

    void statusBarDoubleClickSendsNotice()
    {
        MDIMainForm *w = showWindow();
        // Panel 4 shows the long date; a double click there sends a notice of kind 2, unlike the
        // kind 4 sent on leaving.
        QTest::mouseDClick(w->panel(4), Qt::LeftButton);
        QCOMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices[0].first, 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
