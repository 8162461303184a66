#include "../../invoices/engine/MovementSumsCheck.h"
#include "CarryOverBook.h"

#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/stock/engine/StockCarryOver.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>

// A carry-over killed for real (a second process, ended by SIGKILL) between
// its two commits and at random moments of its run: the repair takes out an
// opening whose closing is missing, and the next run carries the stock once.

namespace {

// The numbers of the carry-over invoices: closing sale 20, opening purchase 30.
CarryOverRequest carryRequest(qint64 party)
{
    CarryOverRequest r;
    r.workingCode = 93;
    r.workingDates = {QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};
    r.targetCode = 94;
    r.closing = {QStringLiteral("20"), QStringLiteral("1393/12/29"), QString(), party, 0, 0, QString()};
    r.opening = {QStringLiteral("30"), QStringLiteral("1394/01/01"), QString(), party, 0, 0, QString()};
    r.userId = 1;
    return r;
}

// The child's side: "--carry <main database> <data folder> <name prefix>
// <party> <pause>". Says "ready", runs the carry-over on "go", and with
// <pause> 1 says "between" after the opening's commit and waits there to be
// killed.
bool CarryChildMain(int argc, char **argv, int *exitCode)
{
    if (argc != 7 || std::strcmp(argv[1], "--carry") != 0)
        return false;
    QCoreApplication app(argc, argv);
    PeriodLocation where;
    where.server = TestDatabase::adminSettings();
    ConnectionSettings mainSettings = where.server;
    mainSettings.database = QString::fromLocal8Bit(argv[2]);
    where.server.database.clear();
    where.dataDir = QString::fromLocal8Bit(argv[3]);
    where.namePrefix = QString::fromLocal8Bit(argv[4]);
    Database main, working;
    if (!main.open(mainSettings) || !working.open(PeriodConnectionSettings(where, 93))) {
        std::fputs("cannot open\n", stderr);
        *exitCode = 1;
        return true;
    }
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    if (std::strcmp(argv[6], "1") == 0)
        SetCarryOverBetweenCommits([&in] {
            std::fputs("between\n", stdout);
            std::fflush(stdout);
            in.readAll();
        });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    in.readLine();
    const CarryOverRun run = CarryStockOver(main, working, where, carryRequest(QByteArray(argv[5]).toLongLong()));
    std::fputs(run ? "done\n" : "failed\n", stdout);
    std::fflush(stdout);
    *exitCode = 0;
    return true;
}

} // namespace

class TstCarryOverKill : public QObject
{
    Q_OBJECT

    CarryOverBook book;
    PeriodFixture &f = book.f;
    std::unique_ptr<Database> &next = book.next;

    // A carry-over in another process, on the book's periods.
    struct Child
    {
        QProcess process;
        bool waitFor(const QByteArray &word)
        {
            QByteArray seen;
            while (!seen.contains(word)) {
                if (!process.waitForReadyRead(30000))
                    return false;
                seen += process.readAllStandardOutput();
            }
            return true;
        }
    };

    void start(Child &c, bool pause)
    {
        c.process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--carry"), f.main().settings().database, f.where.dataDir, f.where.namePrefix,
                         QString::number(book.party), pause ? QStringLiteral("1") : QStringLiteral("0")});
    }

    static qint64 invoice(Database &db, int kind, int number)
    {
        return Sql::first(db, QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = ? AND Code_F = ?"),
                          {kind, number})
            .toInt();
    }
    qint64 closing() { return invoice(f.fiscal(), 2, 20); }
    qint64 opening() { return invoice(*next, 1, 30); }

    // Takes a finished carry-over out again, so the next case starts from
    // the book as made.
    bool undoCarryOver()
    {
        const qint64 c = closing(), o = opening();
        return (c == 0 || DeleteInvoice(f.fiscal(), c).ok) && (o == 0 || DeleteInvoice(*next, o).ok);
    }

    // Stock of both periods: a (3 in 93, 1 in 94) and c (3 in 93).
    QString stockPicture()
    {
        return QStringLiteral("93: %1 %2, 94: %3 %4")
            .arg(Kala_MJ(f.fiscal(), book.a).quantity)
            .arg(Kala_MJ(f.fiscal(), book.c).quantity)
            .arg(Kala_MJ(*next, book.a).quantity)
            .arg(Kala_MJ(*next, book.c).quantity);
    }

private slots:
    void initTestCase() { QVERIFY(book.make()); }

    void killedBetweenTheCommits_data()
    {
        QTest::addColumn<bool>("byRepair");
        QTest::newRow("mended when the period is opened") << true;
        QTest::newRow("mended by the next run") << false;
    }

    void killedBetweenTheCommits()
    {
        QFETCH(bool, byRepair);
        const QString before = stockPicture();
        {
            Child c;
            start(c, true);
            QVERIFY(c.waitFor("ready"));
            c.process.write("go\n");
            QVERIFY(c.waitFor("between"));
            c.process.kill();
            QVERIFY(c.process.waitForFinished(30000));
        }
        // The opening stands in 94 without its closing in 93.
        QVERIFY(opening() > 0);
        QCOMPARE(closing(), qint64(0));

        QList<OrphanCarryOver> undone;
        if (byRepair) {
            QVERIFY(RepairInterruptedCarryOvers(f.main(), f.where, f.fiscal(), 93, undone).ok);
            QCOMPARE(opening(), qint64(0));
            QCOMPARE(stockPicture(), before);
        }
        const CarryOverRun run = CarryStockOver(f.main(), f.fiscal(), f.where, carryRequest(book.party));
        QVERIFY2(run, qPrintable(run.failure.error.text()));
        if (!byRepair)
            undone = run.undone;
        QCOMPARE(undone.size(), 1);
        QCOMPARE(undone.first().number, qint64(30));
        QCOMPARE(undone.first().targetCode, 94);
        QCOMPARE(undone.first().workingCode, 93);
        // Carried once.
        QCOMPARE(stockPicture(), QStringLiteral("93: 0 0, 94: 4 3"));
        QCOMPARE(MovementSumsDrift(f.fiscal()), QString());
        QCOMPARE(MovementSumsDrift(*next), QString());
        // A finished run is no orphan.
        undone.clear();
        QVERIFY(RepairInterruptedCarryOvers(f.main(), f.where, f.fiscal(), 93, undone).ok);
        QVERIFY(undone.isEmpty());
        QVERIFY(undoCarryOver());
        QCOMPARE(stockPicture(), before);
    }

    // Killed anywhere: after the repair the stock stands in one period only,
    // with sums that agree with the lines.
    void killedAtRandomMoments()
    {
        const QString before = stockPicture();
        // How long a run takes here, from "go" to its end.
        qint64 runMs = 0;
        {
            Child c;
            start(c, false);
            QVERIFY(c.waitFor("ready"));
            QElapsedTimer t;
            t.start();
            c.process.write("go\n");
            QVERIFY(c.waitFor("done"));
            runMs = t.elapsed();
            QVERIFY(c.process.waitForFinished(30000));
        }
        QVERIFY(undoCarryOver());
        int cut = 0, finished = 0, mended = 0;
        for (int round = 0; round < 8; ++round) {
            {
                Child c;
                start(c, false);
                QVERIFY(c.waitFor("ready"));
                c.process.write("go\n");
                QVERIFY(c.process.waitForBytesWritten(30000));
                // Anywhere in the run, or just after it.
                QThread::usleep(QRandomGenerator::global()->bounded(quint32(runMs * 1500 + 1)));
                c.process.kill();
                QVERIFY(c.process.waitForFinished(30000));
            }
            QList<OrphanCarryOver> undone;
            QVERIFY(RepairInterruptedCarryOvers(f.main(), f.where, f.fiscal(), 93, undone).ok);
            mended += int(undone.size());
            QCOMPARE(closing() > 0, opening() > 0);
            QCOMPARE(stockPicture(), closing() > 0 ? QStringLiteral("93: 0 0, 94: 4 3") : before);
            QCOMPARE(MovementSumsDrift(f.fiscal()), QString());
            QCOMPARE(MovementSumsDrift(*next), QString());
            ++(closing() > 0 ? finished : cut);
            QVERIFY(undoCarryOver());
        }
        qInfo("a run of %lld ms, killed 8 times: %d finished, %d cut (%d openings mended)", runMs, finished, cut,
              mended);
    }

    void cleanupTestCase()
    {
        next.reset();
        CurDoreID = 0;
    }
};

int main(int argc, char *argv[])
{
    int exitCode = 0;
    if (CarryChildMain(argc, argv, &exitCode))
        return exitCode;
    QCoreApplication app(argc, argv);
    TstCarryOverKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_carryover_kill.moc"
