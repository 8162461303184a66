/*
 * Drives the login window with simulated keys and clicks against a fresh main database, then
 * checks the global login state it leaves behind. Before each test, init() builds the schema, adds
 * one user and puts the user globals back, since a login writes UserLoaded, UserId, UserRights and
 * CurDoreID for the whole process. A typical test makes a frmSplash, runs its fade with
 * showFields(), fills the boxes with type() and clicks with pressSelect(). The box must be visible
 * before it is typed into, so that order matters. Other tests call the password, user loading and
 * master login setting functions directly.
 */
#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/InstallSettings.h"
#include "core/UserRights.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "shell/frmSplash.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Row id of the user that init() adds; it is read again for each test because the database is
    // new each time.
    int m_userId = 0;
    // The enabled setting most tests hand to the window. The doubled backslash is C++ escaping, so
    // the password holds a single one.
    MasterLoginSetting m_master{true, QStringLiteral("836"), QStringLiteral("MW\\PLT")};
    QString m_secretHash; // one derivation for every test: it is slow on purpose

    // Returns the new row's ID_U, or 0 when the insert fails. The id is read back as the highest
    // ID_U, which is right only while ids grow and nobody else inserts. storedPassword goes into
    // ID_S unchanged, so the caller has to pass it already hashed.
    int addUser(int code, const QString &name, const QString &storedPassword, const QString &adminRights, QVariant dore)
    {
        const bool ok = MDL_Command_Recordset(
            m_db->db(),
            QStringLiteral("INSERT INTO PUser (Code_U, Name_U, ID_S, EN_S, EN_H, EN_K, EN_A, EN_D, EN_R, EN_B, EN_G, "
                           "ID_Dore) VALUES (?, ?, ?, ?, '1', '11', '111', '0', '', '1', '1', ?)"),
            {code, name, storedPassword, adminRights, dore});
        if (!ok)
            return 0;
        return MDL_Find_Data(m_db->db(), QStringLiteral("SELECT MAX(ID_U) FROM PUser")).toInt();
    }

    // Runs the fade to its end, as the timer would.
    static void showFields(frmSplash &w)
    {
        w.ensureLoaded();
        w.show();
        // The limit of 200 ticks turns a fade that never ends into a failing test and not an
        // endless loop.
        for (int i = 0; i < 200 && !w.fieldsShown(); ++i)
            w.tick();
    }

    // Clears both boxes and then types real key events, so whatever the boxes do on input runs as
    // it would for a person. An empty string leaves its box empty.
    static void type(frmSplash &w, const QString &code, const QString &password)
    {
        auto *codeBox = w.findChild<QLineEdit *>(QStringLiteral("TxT_0"));
        auto *passwordBox = w.findChild<QLineEdit *>(QStringLiteral("TxT_1"));
        codeBox->clear();
        passwordBox->clear();
        typeKeys(codeBox, code);
        typeKeys(passwordBox, password);
    }

    // Key by key with the character each key types, Persian digits too.
    static void typeKeys(QWidget *box, const QString &text)
    {
        for (const QChar c : text) {
            // asciiToKey() only knows ASCII. Other characters go out as Key_unknown and reach the
            // box through the event's text, so "۱" is still entered as "۱".
            const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
        }
    }

    static void pressSelect(frmSplash &w)
    {
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdSelect")), Qt::LeftButton);
    }

private slots:
    void initTestCase() { m_secretHash = HashPassword(QStringLiteral("secret")); }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY(m_db->isOpen());
        QVERIFY(BuildSchema(m_db->db(), SchemaKind::Main));
        // Code 12, ten 1s and a final 0 as admin rights, and 7 as ID_Dore: rightPasswordLogsIn()
        // looks for exactly these values after a login.
        m_userId = addUser(12, QStringLiteral("كاربر"), m_secretHash, QStringLiteral("11111111110"), 7);
        QVERIFY(m_userId > 0);
        // These globals outlive a test. Without the reset, a login in one test would make a later
        // check such as !UserLoaded fail, and a filled Today would change the window's pass.
        ResetUserToBuiltInAdministrator();
        CurDoreID = 0;
        Today.clear();
    }
    void cleanup() { m_db.reset(); }

    void storedFormIsOneWay()
    {
        const QString stored =
            MDL_Find_Data(m_db->db(), QStringLiteral("SELECT ID_S FROM PUser WHERE ID_U = ?"), {m_userId}).toString();
        QVERIFY(!stored.contains(QLatin1String("secret")));
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(VerifyPassword(QStringLiteral("secret"), stored));
        QVERIFY(!VerifyPassword(QStringLiteral("Secret"), stored));
        // A salt of its own: the same password never gives the same text.
        QVERIFY(HashPassword(QStringLiteral("secret")) != stored);
        // An empty stored password matches nothing, not even an empty entry, and the next check
        // shows that plain text in the column is not accepted as a hash even when it equals what
        // was typed.
        QVERIFY(!VerifyPassword(QString(), QString()));
        QVERIFY(!VerifyPassword(QStringLiteral("secret"), QStringLiteral("secret")));
    }

    void wrongPasswordIsRefused()
    {
        ScriptedMessages messages;
        frmSplash w(&m_db->db(), m_master);
        showFields(w);
        type(w, QStringLiteral("12"), QStringLiteral("wrong"));
        pressSelect(w);
        QVERIFY(w.isVisible());
        QVERIFY(!UserLoaded);
        QCOMPARE(UserId, 0);
        // The typed code is kept even though the login failed, so UserCode alone does not tell
        // whether someone is logged in; UserLoaded and UserId do.
        QCOMPARE(UserCode, 12);
        QCOMPARE(messages.count(), 0);
        // The texts stay for another try.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("TxT_1"))->text(), QStringLiteral("wrong"));
    }

    // Each row is a way of typing that has to be read as code 12. "0012" drops its zeros, "12ab"
    // stops at the first letter, and the last row wraps Arabic-Indic digits in a space and
    // invisible direction marks, as pasted text may have.
    void rightPasswordLogsIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "12";
        QTest::newRow("leading zeros") << "0012";
        QTest::newRow("trailing letters") << "12ab";
        QTest::newRow("Persian digits") << "۱۲";
        QTest::newRow("Arabic-Indic digits in marks") << " \u200F١٢\u200E";
    }
    void rightPasswordLogsIn()
    {
        QFETCH(QString, typed);
        frmSplash w(&m_db->db(), m_master);
        showFields(w);
        type(w, typed, QStringLiteral("secret"));
        pressSelect(w);
        // The window is shown and not run with exec(), so the outcome is read from result() after
        // the click.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(UserLoaded);
        QVERIFY(!MasterLogin);
        QCOMPARE(UserId, m_userId);
        QCOMPARE(UserCode, 12);
        QCOMPARE(UserName, QStringLiteral("كاربر"));
        QCOMPARE(UserRights[RightsAdmin], QStringLiteral("11111111110"));
        // addUser() writes '0' to EN_D alone among the rights columns, so this also shows that the
        // strings land in their own families.
        QCOMPARE(UserRights[RightsServices], QStringLiteral("0"));
        // The working period comes from the user's own row: init() set CurDoreID to 0 and stored 7
        // as ID_Dore.
        QCOMPARE(CurDoreID, 7);
        QVERIFY(!UserMayDeleteAndEdit());
    }

    void emptyFieldsDoNothing()
    {
        frmSplash w(&m_db->db(), m_master);
        showFields(w);
        type(w, QStringLiteral("12"), QString());
        pressSelect(w);
        QVERIFY(w.isVisible());
        QCOMPARE(UserCode, 100); // no attempt was made
    }

    void masterLoginWithItsSetting_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        // Both rows must match the same setting: Persian digits count as 836, and the direction
        // marks around the password are ignored.
        QTest::newRow("as set") << "836"
                                << "MW\\PLT";
        QTest::newRow("Persian digits, password in marks") << "۸۳۶"
                                                           << "\u200FMW\\PLT\u200F";
    }
    void masterLoginWithItsSetting()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        frmSplash w(&m_db->db(), m_master);
        showFields(w);
        type(w, code, password);
        pressSelect(w);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(UserLoaded);
        QVERIFY(MasterLogin);
        // The master login has no PUser row, so the id stays 0 while every rights string is filled
        // in full.
        QCOMPARE(UserId, 0);
        for (const QString &s : UserRights)
            QCOMPARE(s, FullRightsString());
    }

    // "code" is the code in the setting, while "password" is what gets typed; the typed code is
    // 836 in each row. Each row spoils one condition: the switch, the configured code, or the case
    // of the password.
    void masterLoginOffRefuses_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::newRow("turned off") << false << "836"
                                    << "MW\\PLT";
        QTest::newRow("empty code turns it off") << true << ""
                                                 << "MW\\PLT";
        QTest::newRow("one letter changed") << true << "836"
                                            << "mw\\PLT";
    }
    void masterLoginOffRefuses()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, code);
        QFETCH(QString, password);
        MasterLoginSetting master{enabled, code, QStringLiteral("MW\\PLT")};
        frmSplash w(&m_db->db(), master);
        showFields(w);
        type(w, QStringLiteral("836"), password);
        pressSelect(w);
        QVERIFY(w.isVisible());
        QVERIFY(!UserLoaded);
        QVERIFY(!MasterLogin);
    }

    // Where Install.ini does not say, the master login is on only for a book
    // without users: a workstation joining a book with users stores it off.
    // What the file says stands.
    void masterLoginOfAJoiningWorkstation_data()
    {
        QTest::addColumn<QString>("stored"); // Security/MasterLogin; empty: no key
        QTest::addColumn<bool>("users");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("book with users") << "" << true << false;
        QTest::newRow("empty book") << "" << false << true;
        QTest::newRow("turned on by the administrator") << "true" << true << true;
        QTest::newRow("turned off") << "false" << false << false;
    }
    void masterLoginOfAJoiningWorkstation()
    {
        QFETCH(QString, stored);
        QFETCH(bool, users);
        QFETCH(bool, enabled);
        QTemporaryDir home;
        // Has to be set before any settings path is asked for, so that Install.ini is read and
        // written in this row's own temporary folder.
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        if (!stored.isEmpty())
            QSettings(InstallationSettingsPath(), QSettings::IniFormat).setValue("Security/MasterLogin", stored);
        // init() has already added a user, so only the rows for an empty book have something to
        // change.
        if (!users)
            QVERIFY(MDL_Command_Recordset(m_db->db(), QStringLiteral("DELETE FROM PUser")));
        // With the database at hand, a missing key is decided from the users and stored; the call
        // below has no database and must get the same answer from the file.
        QCOMPARE(LoadMasterLoginSetting(m_db->db()).enabled, enabled);
        // The next start reads the same from the file alone.
        QCOMPARE(LoadMasterLoginSetting().enabled, enabled);
        qunsetenv("MELVORAN_HOME");
    }

    void escapeLeavesWithoutLogin()
    {
        // Escape has to work in both states: here the fade has not run and the window itself gets
        // the key, below the code box has it.
        frmSplash fading(&m_db->db(), m_master);
        fading.ensureLoaded();
        fading.show();
        QTest::keyClick(&fading, Qt::Key_Escape);
        QCOMPARE(fading.result(), int(QDialog::Rejected));

        frmSplash ready(&m_db->db(), m_master);
        showFields(ready);
        QTest::keyClick(ready.findChild<QLineEdit *>(QStringLiteral("TxT_0")), Qt::Key_Escape);
        QCOMPARE(ready.result(), int(QDialog::Rejected));
        QVERIFY(!ready.isVisible());
        QVERIFY(!UserLoaded);
    }

    void enterMovesOnlyFromAFilledBox()
    {
        frmSplash w(&m_db->db(), m_master);
        showFields(w);
        // hasFocus() is true only inside the active window, so the window is made active before
        // focus is moved.
        QApplication::setActiveWindow(&w);
        auto *code = w.findChild<QLineEdit *>(QStringLiteral("TxT_0"));
        auto *password = w.findChild<QLineEdit *>(QStringLiteral("TxT_1"));
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(code->hasFocus());
        QTest::keyClicks(code, QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(password->hasFocus());
    }

    void fadeStepsByPass()
    {
        frmSplash first(&m_db->db(), m_master);
        first.ensureLoaded();
        // Offscreen there is no transparency: the fields come at once.
        QCOMPARE(first.fadeStep(), 25);
        QVERIFY(!first.secondPass());
        Today = QStringLiteral("1403/01/01");
        frmSplash second(&m_db->db(), m_master);
        second.ensureLoaded();
        QVERIFY(second.secondPass());
        Today.clear();
    }

    void loadUserWithoutRowChangesNothing()
    {
        // A marker value: if Load_User() touched the globals before finding out that row 9999 does
        // not exist, "x" would be gone.
        UserName = QStringLiteral("x");
        QVERIFY(!Load_User(m_db->db(), 9999));
        QCOMPARE(UserName, QStringLiteral("x"));
        QVERIFY(!UserLoaded);
    }
};

// Supplies main() with a QApplication. The class is declared in a .cpp, so its moc output has to
// be included below it.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
