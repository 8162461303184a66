/*
 * The cases carry stock from working period 93 into period 94 with CarryStockOver and compare
 * snapshots of both databases from before and after. One CarryOverBook serves the whole class, so
 * the order of the slots matters: the refusing cases come first and must leave no trace, carryOver
 * then writes invoices 20 and 30 for good, and marksComeWithTheUpgrade drops the table of marks. A
 * case that changes the book on its way, as itemMissingInTheTarget does, has to put it back.
 */
#include "CarryOverBook.h"
#include "../../invoices/engine/MovementSumsCheck.h"
#include "support/StatementFault.h"

#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/stock/engine/StockCarryOver.h"
#include "core/Upgrade.h"
#include "support/TableSnapshot.h"

// The stock carried into the next period, on the periods of CarryOverBook.
class TstStockCarryOver : public QObject
{
    Q_OBJECT

    CarryOverBook book;
    // These references bind to members of book, so book has to stay declared above them. The one
    // to next refers to the pointer and not to the database behind it, so it follows whatever
    // book.next owns later.
    PeriodFixture &f = book.f;
    qint64 &a = book.a, &b = book.b, &c = book.c, &party = book.party;
    std::unique_ptr<Database> &next = book.next;
    // Masters added in both periods since 94 was made: party 2 of 93 has
    // the id of party 9 of 94; project 5 is 93's alone; cost centre 3 is
    // named otherwise in 94.
    qint64 buyer = 0, other = 0, project = 0, centre = 0, centreThere = 0;

    // Each table is paired with the columns it is sorted by, so unchanged tables compare equal
    // whatever order the rows come in. A_Faktor_Enteghal is among them, so a mark left behind by a
    // refused run shows too.
    static QStringList movements(Database &db)
    {
        return TableSnapshot(db, {{QStringLiteral("A_Faktor"), QStringLiteral("ID_F")},
                                  {QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")},
                                  {QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")},
                                  {QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM")},
                                  {QStringLiteral("A_Faktor_Enteghal"), QStringLiteral("ID_F")}});
    }

    // The "--" keeps the periods apart: without it a row that left the end of 93's list and turned
    // up at the start of 94's would give the same list.
    QStringList both() { return movements(f.fiscal()) << QStringLiteral("--") << movements(*next); }

    // The sound request from which the cases start, changing what they are about. Numbers 20 and
    // 30 are free at first, and lines() and the queries of carryOver look for exactly these.
    CarryOverRequest request()
    {
        CarryOverRequest r;
        r.workingCode = 93;
        r.workingDates = {QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};
        r.targetCode = 94;
        r.closing = {QStringLiteral("20"),      QStringLiteral("1393/12/29"), QStringLiteral("S1"), party, 0, 0,
                     QStringLiteral("اختتاميه")};
        r.opening = {QStringLiteral("30"),      QStringLiteral("1394/01/01"), QStringLiteral("S2"), party, 0, 0,
                     QStringLiteral("افتتاحيه")};
        r.userId = 1;
        return r;
    }

    // The lines of the invoices of a kind as "item|quantity|price|cost|kind".
    QStringList lines(Database &db, int kind)
    {
        QStringList out;
        Sql::forEach(db,
                     QStringLiteral("SELECT l.ID_K, l.Num_K, l.Price, l.Price_M, l.Noe_FF FROM A_FFaktor l JOIN "
                                    "A_Faktor f ON f.ID_F = l.ID_F WHERE f.Noe_F = ? AND f.Code_F IN (20, 30) ORDER "
                                    "BY l.ID_K"),
                     {kind}, [&](const QSqlQuery &q) {
                         // An item other than a prints as c, so a line for b would appear as one c
                         // too many and fail the comparison. A whole quantity prints without
                         // decimals, 3.0 as "3".
                         out << QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(q.value(0).toLongLong() == a ? "a" : "c")
                                    .arg(q.value(1).toDouble())
                                    .arg(q.value(2).toLongLong())
                                    .arg(q.value(3).toLongLong())
                                    .arg(q.value(4).toInt());
                         return true;
                     });
        return out;
    }

    // The program's connections answer where they did before the run.
    void connectionsStayed()
    {
        // A failed check returns only from this helper, though the case still counts as failed.
        // Number 7 is taken in 94 and absent from 93, so a count above zero would mean that the
        // working connection now answers from the target.
        QVERIFY(f.fiscal().isOpen());
        QCOMPARE(Sql::first(f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE Code_F = 7")).toInt(),
                 qint64(0));
        QCOMPARE(Sql::first(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")).toInt(), qint64(4));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(book.make());
        // Table, then "code, name" and the id's column.
        const auto add = [this](Database &db, const char *table, int code, const char *name) {
            // k is the suffix shared by the three columns: H_TNorek gives Code_HT, Name_HT and
            // ID_HT. Tables other than the two named here fall to Hz, so a further one needs its
            // own branch.
            const QString t = QLatin1String(table), k = t == "H_TNorek" ? "HT" : t == "H_Project" ? "Pr" : "Hz";
            return book.insert(
                db, QStringLiteral("INSERT INTO %1 (Code_%2, Name_%2) VALUES (?, ?) RETURNING ID_%2").arg(t, k),
                {code, QString::fromUtf8(name)});
        };
        other = add(*next, "H_TNorek", 9, "ديگري");
        buyer = add(f.fiscal(), "H_TNorek", 2, "خريدار");
        // The party case rests on these equal ids: a run that copied the id of party 2 into 94
        // would book the opening on party 9 without any error. The check stops the suite if the
        // inserts no longer meet at one id.
        QCOMPARE(buyer, other);
        project = add(f.fiscal(), "H_Project", 5, "پروژه");
        centre = add(f.fiscal(), "H_Hazine", 3, "مركز");
        centreThere = add(*next, "H_Hazine", 3, "مركز ديگر");
        QVERIFY(project > 0 && centre > 0 && centreThere > 0);
    }

    // The opening names its party, project, cost centre and items by the
    // working period's ids; the target is asked for their codes. A code it
    // lacks, or holds under another name, stops the run before anything is
    // written.
    void mastersMatchedByCode_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QStringList>("found"); // kind|code|name|name there
        const int missing = int(CarryOverRefusal::MissingInTarget);
        QTest::newRow("a party whose id is another's there") << "party" << missing << QStringList{"0|2|خريدار|"};
        QTest::newRow("a project the target lacks") << "project" << missing << QStringList{"1|5|پروژه|"};
        QTest::newRow("a cost centre named otherwise")
            << "centre" << int(CarryOverRefusal::NamesDiffer) << QStringList{"2|3|مركز|مركز ديگر"};
    }

    void mastersMatchedByCode()
    {
        QFETCH(QString, change);
        QFETCH(int, refusal);
        QFETCH(QStringList, found);
        CarryOverRequest r = request();
        if (change == QLatin1String("party"))
            r.opening.partyId = buyer;
        else if (change == QLatin1String("project"))
            r.opening.projectId = project;
        else
            r.opening.costCentreId = centre;
        const QStringList before = both();
        const CarryOverRun run = CarryStockOver(f.main(), f.fiscal(), f.where, r);
        QCOMPARE(int(run.refusal), refusal);
        QStringList seen;
        for (const CarryOverMaster &m : run.missing + run.renamed)
            seen << QStringLiteral("%1|%2|%3|%4").arg(int(m.kind)).arg(m.code, m.name, m.targetName);
        QCOMPARE(seen, found);
        QCOMPARE(both(), before);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("refusal");
        QTest::newRow("no such period") << "95" << int(CarryOverRefusal::NoTarget);
        QTest::newRow("the working period") << "93" << int(CarryOverRefusal::TargetIsWorking);
        QTest::newRow("an earlier period") << "92" << int(CarryOverRefusal::TargetBeforeWorking);
        QTest::newRow("a period without its database") << "97" << int(CarryOverRefusal::TargetUnreachable);
        QTest::newRow("closing date outside") << "closingDate" << int(CarryOverRefusal::ClosingDateOutside);
        QTest::newRow("opening date outside") << "openingDate" << int(CarryOverRefusal::OpeningDateOutside);
        QTest::newRow("closing number taken") << "closingNumber" << int(CarryOverRefusal::ClosingNumberTaken);
        QTest::newRow("opening number taken") << "openingNumber" << int(CarryOverRefusal::OpeningNumberTaken);
        QTest::newRow("the target not ready") << "notReady" << int(CarryOverRefusal::TargetNotReady);
    }

    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(int, refusal);
        CarryOverRequest r = request();
        bool ready = true;
        // toInt gives 0 for a word, so only the period codes enter this branch. The opening date
        // moves along with the code, "95" giving 1395/01/01, so that the period is refused and not
        // the date.
        if (change.toInt() > 0) {
            r.targetCode = change.toInt();
            r.opening.date = QStringLiteral("13%1/01/01").arg(change);
        } else if (change == QLatin1String("closingDate"))
            r.closing.date = QStringLiteral("1394/01/05");
        else if (change == QLatin1String("openingDate"))
            r.opening.date = QStringLiteral("1393/12/01");
        else if (change == QLatin1String("closingNumber"))
            r.closing.number = QStringLiteral("2");
        else if (change == QLatin1String("openingNumber"))
            r.opening.number = QStringLiteral("7");
        else if (change == QLatin1String("notReady"))
            ready = false;
        const QStringList before = both();
        // The callback is handed a database and answers whether it is ready; the rows other than
        // "notReady" answer true, so their refusals come from elsewhere.
        const CarryOverRun run =
            CarryStockOver(f.main(), f.fiscal(), f.where, r, [ready](Database &) { return ready; });
        QVERIFY(!run);
        QCOMPARE(int(run.refusal), refusal);
        QCOMPARE(both(), before);
        connectionsStayed();
    }

    // The closing invoice that fails to commit takes the opening, already
    // committed in the next period, out again with its sums.
    void openingTakenOutWhenTheClosingFails()
    {
        const QStringList before = both();
        Database *working = &f.fiscal();
        // Only commits on the working connection are refused, so the opening in 94 is already
        // committed by then and a rollback no longer reaches it. The databases are told apart by
        // address, so the run has to commit on the very object passed in.
        SetCommitFaultInjector(
            [working](const Database &db) { return &db == working ? CommitFault::Refuse : CommitFault::None; });
        const CarryOverRun run = CarryStockOver(f.main(), f.fiscal(), f.where, request());
        // The injector outlives the run, so it is cleared before the first check: a check above
        // this line could return on failure and leave the later cases with refused commits.
        SetCommitFaultInjector({});
        QVERIFY(!run);
        QVERIFY(!run.openingLeft);
        QCOMPARE(both(), before);
        QCOMPARE(MovementSumsDrift(*next), QString());
    }

    // An item bought in 93 after 94 was made is not in 94: the run names it
    // and writes nothing.
    void itemMissingInTheTarget()
    {
        Database &db = f.fiscal();
        const qint64 d = book.insert(db,
                                     QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, Name_K, ID_VH, ID_G, Code_G) "
                                                    "SELECT Code_G || '009', '009', ?, ID_VH, ID_G, Code_G FROM A_Kala "
                                                    "WHERE ID_K = ? RETURNING ID_K"),
                                     {QStringLiteral("كالا نو"), a});
        QVERIFY(d > 0);
        const QString code =
            Sql::first(db, QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {d}).value().toString();
        QVERIFY(book.movement(db, 1, 9, d, 2, 300));
        const QStringList before = both();
        const CarryOverRun run = CarryStockOver(f.main(), f.fiscal(), f.where, request());
        QCOMPARE(int(run.refusal), int(CarryOverRefusal::MissingInTarget));
        QCOMPARE(run.missing, (QList<CarryOverMaster>{{CarryOverMaster::Item, code, QStringLiteral("كالا نو"), {}}}));
        QCOMPARE(both(), before);
        connectionsStayed();
        // The book as it was for the cases below.
        const qint64 purchase =
            Sql::first(db, QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = 1 AND Code_F = 9")).toInt();
        // The invoice goes first, as its line still refers to the item. If the purchase stayed
        // behind, carryOver would be refused with MissingInTarget.
        QVERIFY(DeleteInvoice(db, purchase).ok);
        QVERIFY(Sql::exec(db, QStringLiteral("DELETE FROM A_Kala WHERE ID_K = ?"), {d}).ok);
    }

    // A failure at any statement of the run, in either period, leaves both
    // as they were; then the run goes through: quantities at their average
    // costs out of 93 and into 94, and nothing left to carry in 93.
    // The opening goes under the target's own ids of the masters' codes (a
    // cost centre named otherwise there once the user agreed).
    void carryOver()
    {
        // Party 2 is added to 94 only now, since mastersMatchedByCode needs it missing there. Its
        // id differs from buyer because party 9 already holds that one.
        const qint64 buyerThere =
            book.insert(*next, QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (2, ?) RETURNING ID_HT"),
                        {QStringLiteral("خريدار")});
        QVERIFY(buyerThere > 0 && buyerThere != buyer);
        CarryOverRequest drifted = request();
        drifted.opening.partyId = buyer;
        drifted.opening.costCentreId = centre;
        drifted.namesAccepted = true;
        // The block is repeated with the fault at one statement after another until a pass ends
        // without reaching it. That last pass commits both invoices, and the checks after the loop
        // test its result. The passes share the databases, so a trace left by a failed one would
        // spoil the next.
        const int statements = FailEachStatement([&](StatementFault &fault) {
            const QStringList before = both();
            const CarryOverRun run =
                fault.during([&] { return CarryStockOver(f.main(), f.fiscal(), f.where, drifted); });
            QVERIFY(!f.fiscal().inTransaction());
            if (!fault.reached()) {
                QVERIFY2(run, qPrintable(run.failure.error.text()));
                return;
            }
            QVERIFY2(!run, fault.where());
            QCOMPARE(both(), before);
            connectionsStayed();
        });
        QVERIFY(statements >= 5);
        connectionsStayed();
        // Kind 2 takes the goods out of 93 and kind 1 brings them into 94, at equal quantities and
        // costs. Item b has no line, as there is none of it to carry.
        QCOMPARE(lines(f.fiscal(), 2), (QStringList{"a|3|334|334|2", "c|3|250|250|2"}));
        QCOMPARE(lines(*next, 1), (QStringList{"a|3|334|334|1", "c|3|250|250|1"}));
        // In 94 the id in buyer belongs to party 9, so finding buyerThere proves that the party
        // was matched by its code.
        QCOMPARE(Sql::first(*next, QStringLiteral("SELECT ID_HT, ID_hz FROM A_Faktor WHERE Code_F = 30")).row,
                 (QVariantList{buyerThere, centreThere}));
        // Each line carries its invoice's date.
        const QString dated = QStringLiteral("SELECT COUNT(*) FROM A_FFaktor l JOIN A_Faktor f ON f.ID_F = l.ID_F "
                                             "WHERE f.Code_F IN (20, 30) AND l.Date_FF = f.Date_F");
        QCOMPARE(Sql::first(f.fiscal(), dated).toInt(), 2);
        QCOMPARE(Sql::first(*next, dated).toInt(), 2);
        for (const qint64 item : {a, b, c})
            QCOMPARE(Kala_MJ(f.fiscal(), item).quantity, 0.0);
        QCOMPARE(Kala_MJ(*next, a).quantity, 4.0); // with the purchase 94 held before
        QCOMPARE(Kala_MJ(*next, c).quantity, 3.0);
        QCOMPARE(Kala_PA(*next, c, 0, 0, QStringLiteral("1394/12/29")).cost, qint64(250));
        // The sum is 1102, and 1102 / 4 = 275.5 is rounded up to 276.
        QCOMPARE(Kala_PA(*next, a, 0, 0, QStringLiteral("1394/12/29")).cost, qint64(276)); // (3 x 334 + 100) / 4
        // Both periods' sums follow the two invoices.
        for (Database *db : {&f.fiscal(), next.get()}) {
            QCOMPARE(MovementSumsDrift(*db), QString());
            for (const char *date : {"1393/12/29", "1394/01/01"})
                QCOMPARE(SaleFiguresDrift(*db, {a, b, c}, 0, QLatin1String(date)), QString());
        }

        // A second run finds nothing in stock.
        CarryOverRequest again = request();
        // Fresh numbers are needed, or the run could be refused for a taken number instead of for
        // the empty stock.
        again.closing.number = QStringLiteral("21");
        again.opening.number = QStringLiteral("31");
        const QStringList before = both();
        QCOMPARE(int(CarryStockOver(f.main(), f.fiscal(), f.where, again).refusal),
                 int(CarryOverRefusal::NothingInStock));
        QCOMPARE(both(), before);
    }

    // A period made before the carry-over kept its marks gets their table at
    // its next upgrade, and the run's marks with it.
    void marksComeWithTheUpgrade()
    {
        // Without the table and with its version date set back, 94 looks like a period from before
        // the marks. The table returns empty, so the marks written by carryOver are gone, and a
        // case that needs them has to run earlier.
        Database &db = *next;
        QVERIFY(Sql::exec(db, QStringLiteral("DROP TABLE A_Faktor_Enteghal")).ok);
        QVERIFY(Sql::exec(db, QStringLiteral("UPDATE Version SET Date_Up = '1391/06/26'")).ok);
        QCOMPARE(Update_DB(db, SchemaKind::Period), UpgradeResult::Upgraded);
        QCOMPARE(Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM A_Faktor_Enteghal")).toInt(), qint64(0));
    }

    void cleanupTestCase()
    {
        // This releases the target's database before book is destroyed, and the current period's
        // id goes back to 0 along with it.
        next.reset();
        CurDoreID = 0;
    }
};

QTEST_GUILESS_MAIN(TstStockCarryOver)
#include "tst_stock_carryover.moc"
