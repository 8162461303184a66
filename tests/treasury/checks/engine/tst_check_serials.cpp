#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/engine/IssuedChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// One leaf per serial of a bank account: the key refuses a repeat whatever
// writes it, and the upgrade of a period whose books overlapped keeps every
// leaf, numbers the repeats and then puts the key on.
class tst_check_serials : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    static qint64 book(TreasuryFixture &f, qint64 bank, qint64 first, qint64 last)
    {
        const IssuedCheckResult r = CreateCheckBook(f.db(), {QStringLiteral("دسته"), bank, 0, first, last});
        return r.ok ? r.id : -1;
    }
    static qint64 otherBankAccount(TreasuryFixture &f)
    {
        return f.value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H) "
                                      "VALUES ('99.1', ?, 'شعبه', 0, ?) RETURNING ID_B"),
                       {f.bankName, f.accounts[0]});
    }
    // A leaf written straight into the table, as a workstation that skips
    // the overlap check would.
    static DbResult rawLeaf(TreasuryFixture &f, qint64 bookId, qint64 bank, qint64 serial)
    {
        return Sql::exec(f.db(), QStringLiteral("INSERT INTO K_Checks (ID_D, ID_B, Code_CH) VALUES (?, ?, ?)"),
                         {bookId, bank, serial});
    }
    static QStringList leaves(TreasuryFixture &f, const QString &columns)
    {
        QStringList out;
        Sql::forEach(f.db(), QStringLiteral("SELECT %1 FROM K_Checks ORDER BY ID_CH").arg(columns), {},
                     [&](const QSqlQuery &q) {
                         QStringList row;
                         for (int i = 0; i < q.record().count(); ++i)
                             row << q.value(i).toString();
                         out << row.join(QLatin1Char('|'));
                         return true;
                     });
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        InstallChecksEngine();
    }

    void keyRefusesARepeat_data()
    {
        QTest::addColumn<bool>("sameAccount");
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<bool>("stored");
        QTest::newRow("same account, serial taken") << true << qint64(1003) << false;
        QTest::newRow("same account, serial free") << true << qint64(1006) << true;
        QTest::newRow("other account, same serial") << false << qint64(1003) << true;
    }
    void keyRefusesARepeat()
    {
        QFETCH(bool, sameAccount);
        QFETCH(qint64, serial);
        QFETCH(bool, stored);
        TreasuryFixture f;
        QVERIFY(f.ok);
        QVERIFY(book(f, f.bank, 1001, 1005) > 0);
        const qint64 bank = sameAccount ? f.bank : otherBankAccount(f);
        const qint64 second = f.value(QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B) VALUES ('دوم', ?) "
                                                     "RETURNING ID_D"),
                                      {bank});
        const DbResult r = rawLeaf(f, second, bank, serial);
        QCOMPARE(r.ok, stored);
        if (!stored)
            QCOMPARE(ClassifyDbError(r.error, f.db().dialect(), r.sql), DbErrorClass::UniqueKey);
        // A book through the program is told the serial, never the engine's text.
        const IssuedCheckResult again = CreateCheckBook(f.db(), {QStringLiteral("سوم"), f.bank, 0, 1004, 1008});
        QCOMPARE(again.refusal, IssuedCheckRefusal::Overlap);
        QCOMPARE(again.serial, qint64(1004));
    }

    void upgradeKeepsEveryLeafOfOverlappingBooks()
    {
        TreasuryFixture f;
        QVERIFY(f.ok);
        const qint64 first = book(f, f.bank, 1001, 1005);
        QVERIFY(first > 0);
        const qint64 other = otherBankAccount(f);
        QVERIFY(other > 0);
        // The period as the program left it before the key: no key, no
        // columns for it, and a second book over the first one's serials.
        QVERIFY(f.exec(QStringLiteral("DROP INDEX IX_K_Checks_Serial")));
        for (const char *column : {"Twin", "ID_B"})
            QVERIFY(f.exec(QStringLiteral("ALTER TABLE K_Checks DROP COLUMN %1").arg(QLatin1String(column))));
        const QString before = DateBeforeStep(QStringLiteral("Settle_Check_Serials"));
        QVERIFY(!before.isEmpty());
        QVERIFY(f.exec(QStringLiteral("UPDATE Version SET Date_Up = ?"), {before}));
        const qint64 second =
            f.value(QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B) VALUES ('دوم', ?) RETURNING ID_D"), {f.bank});
        const qint64 elsewhere =
            f.value(QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B) VALUES ('ديگر', ?) RETURNING ID_D"), {other});
        for (qint64 serial = 1004; serial <= 1007; ++serial)
            QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, Vajh, Price) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {second, serial, serial == 1004 ? 1 : 0,
                            serial == 1004 ? QStringLiteral("رضايي") : QString(), serial == 1004 ? 500 : 0}));
        QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH) VALUES (?, 1004)"), {elsewhere}));
        const QString kept = QStringLiteral("ID_CH, ID_D, Code_CH, ID_NC, BGN, Vajh, Babat, Price, Date_S, Date_V");
        const QStringList stored = leaves(f, kept);
        QCOMPARE(stored.size(), 10);

        QCOMPARE(Update_DB(f.db(), SchemaKind::Period), UpgradeResult::Upgraded);
        QCOMPARE(ReadVersionRow(f.db()).date, LastUpgradeDate(UpgradeCatalogue()));

        // Every leaf as it was; each carries its book's account; the second
        // book's 1004 and 1005 are the repeats, the other account's 1004 is not.
        QCOMPARE(leaves(f, kept), stored);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Checks c JOIN K_Daste d ON d.ID_D = c.ID_D "
                                        "WHERE c.ID_B = d.ID_B")),
                 qint64(10));
        QCOMPARE(leaves(f, QStringLiteral("ID_D, Code_CH")).size(), 10);
        const QStringList repeats =
            leaves(f, QStringLiteral("ID_D, Code_CH, Twin")).filter(QRegularExpression(QStringLiteral("\\|[1-9]$")));
        QCOMPARE(repeats,
                 (QStringList{QStringLiteral("%1|1004|1").arg(second), QStringLiteral("%1|1005|1").arg(second)}));

        // The key is on: a new repeat is refused, by the key and by the program.
        QVERIFY(!rawLeaf(f, second, f.bank, 1001));
        const IssuedCheckResult again = CreateCheckBook(f.db(), {QStringLiteral("سوم"), f.bank, 0, 1007, 1009});
        QCOMPARE(again.refusal, IssuedCheckRefusal::Overlap);
        QCOMPARE(again.serial, qint64(1007));

        QFile log(m_home.path() + QStringLiteral("/Error/Log.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QStringLiteral("repeats serial 1004 of bank account %1").arg(f.bank)));
        QVERIFY(logged.contains(QStringLiteral("repeats serial 1005 of bank account %1").arg(f.bank)));
    }

    // An old backup's leaves come without their account (the column is
    // newer); a period restored from one takes them, and its upgrade fills it.
    void leavesWithoutAccountTakeTheirBooks()
    {
        TreasuryFixture f;
        QVERIFY(f.ok);
        const qint64 first = book(f, f.bank, 1001, 1003);
        QVERIFY(first > 0);
        QVERIFY(f.exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH) VALUES (?, 1002)"), {first}));
        QVERIFY(f.exec(QStringLiteral("UPDATE K_Checks SET ID_B = NULL")));
        QVERIFY(f.exec(QStringLiteral("UPDATE Version SET Date_Up = ?"),
                       {DateBeforeStep(QStringLiteral("Settle_Check_Serials"))}));
        QCOMPARE(Update_DB(f.db(), SchemaKind::Period), UpgradeResult::Upgraded);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM K_Checks WHERE ID_B = ?"), {f.bank}), qint64(4));
        QCOMPARE(f.value(QStringLiteral("SELECT MAX(Twin) FROM K_Checks WHERE Code_CH = 1002")), qint64(1));
    }
};

QTEST_GUILESS_MAIN(tst_check_serials)
#include "tst_check_serials.moc"
