/*
 * Checks how an activity notice is worded, how a configured server name is resolved to a host,
 * that a notice arrives over UDP, and how client aliases are recorded and deleted. The functions
 * under test take much of their input from shared working state such as ServerName, UserName and
 * InstanceName, so the tests assign those before calling. The delivery test writes the port of its
 * own socket into the installation settings, and the sender is then expected to reach that socket.
 */
#include "core/InstallSettings.h"
#include "core/Notices.h"
#include "core/ProgramFolder.h"
#include "core/SqlAliases.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// Activity notices and the recorded client aliases.
class TstNotices : public QObject
{
    Q_OBJECT
private slots:
    void noticeText();
    void localServerMeansThisComputer_data();
    void localServerMeansThisComputer();
    void noticeReachesTheServerPort();
    void aliasesAreRecordedOncePerInstance();

private:
    // Lives as long as the test object, so the folder that MELVORAN_HOME names still exists when a
    // later test reads it.
    QTemporaryDir m_home;
};

void TstNotices::noticeText()
{
    LocalHost = QStringLiteral("PC1");
    UserName = QStringLiteral("مدير");
    Today = QStringLiteral("1393/08/01");
    QCOMPARE(ActivityNoticeText(1, QStringLiteral("X")), QStringLiteral("1(PC1\\مدير) :  Date = 1393/08/01 [X]"));
}

void TstNotices::localServerMeansThisComputer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("isServer");
    QTest::newRow("(Local)") << QStringLiteral("(Local)") << true;
    // What follows the backslash has no say in the answer, and neither does letter case:
    // (LOCAL)\INST counts as this computer just as (Local) does.
    QTest::newRow("(LOCAL) with instance") << QStringLiteral("(LOCAL)\\INST") << true;
    QTest::newRow("dot") << QStringLiteral(".") << true;
    QTest::newRow("own address") << QStringLiteral("127.0.0.1\\5432") << true;
    QTest::newRow("socket folder") << QStringLiteral("/run/postgresql\\5432") << true;
    QTest::newRow("another host") << QStringLiteral("192.0.2.10") << false;
}

void TstNotices::localServerMeansThisComputer()
{
    QFETCH(QString, server);
    QFETCH(bool, isServer);
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    ServerName = server;
    QCOMPARE(ResolveServerHost(), isServer);
    // For another host the test checks the false result and LocalHost, and leaves ServerHost
    // unchecked.
    if (isServer)
        QCOMPARE(ServerHost, QHostInfo::localHostName());
    QCOMPARE(LocalHost, QHostInfo::localHostName().toUpper());
}

void TstNotices::noticeReachesTheServerPort()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    QUdpSocket receiver;
    // Port 0 lets the system pick a free port, so parallel runs do not collide.
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    {
        // The inner block destroys the QSettings object, which writes the port to disk before
        // SendNotice is called.
        QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Notices/RemotePort"), receiver.localPort());
    }
    ServerName = QStringLiteral("(Local)");
    QVERIFY(ResolveServerHost());
    UserName = QStringLiteral("مدير");
    SendNotice(3, QStringLiteral("مدير"));
    QVERIFY(receiver.waitForReadyRead(10000));
    const QNetworkDatagram d = receiver.receiveDatagram();
    QCOMPARE(QString::fromUtf8(d.data()), ActivityNoticeText(3, QStringLiteral("مدير")));
    // The notice has to leave from a port other than the one the receiver holds.
    QVERIFY(d.senderPort() != receiver.localPort());
}

void TstNotices::aliasesAreRecordedOncePerInstance()
{
    AddSqlAlias(QStringLiteral("SRV"), QStringLiteral("INST"));
    AddSqlAlias(QStringLiteral("SRV"), QStringLiteral("INST"));
    AddSqlAlias(QStringLiteral("OTHER"), QStringLiteral("I2"));
    // Three additions leave two records, because the repeated SRV\INST pair is stored once.
    QCOMPARE(RecordedSqlAliases().size(), 2);
    QVERIFY(RecordedSqlAliases().contains(QStringLiteral("SRV\\INST=DBNMPNTW,\\\\SRV\\pipe\\MSSQL$INST\\sql\\query")));
    ServerHost = QStringLiteral("SRV");
    InstanceName = QStringLiteral("INST");
    // No arguments are passed: the alias to delete, SRV\INST, comes from ServerHost and
    // InstanceName, and OTHER\I2 must survive.
    DeleteSqlAliases();
    DeleteSqlAliases(); // a missing alias changes nothing
    QCOMPARE(RecordedSqlAliases(),
             QStringList{QStringLiteral("OTHER\\I2=DBNMPNTW,\\\\OTHER\\pipe\\MSSQL$I2\\sql\\query")});
}

QTEST_GUILESS_MAIN(TstNotices)
#include "tst_notices.moc"
