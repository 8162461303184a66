#include "InvoiceBook.h"

#include "inventory/invoices/engine/Kala_PA.h"

// The moving-average cost over tables of movements written straight into
// the movement tables, so each case states exactly what is stored.
class TstKalaPA : public QObject
{
    Q_OBJECT

    // "P 1393/01/05 10 1000" etc.: P purchase, S sale, RP purchase return,
    // RS sales return, F pro-forma (invoice lines with Price_M as given);
    // NI/NO stock-note line in/out. Each movement is a document of its own.
    static QList<qint64> store(InvoiceBook &b, const QString &movements)
    {
        QList<qint64> docs;
        int number = 0;
        for (const QString &m : movements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = m.trimmed().split(QLatin1Char(' '));
            const QString kind = p[0];
            if (kind.startsWith(QLatin1Char('N'))) {
                const qint64 note =
                    b.one(QStringLiteral("INSERT INTO A_Havale (Code_AH, Date_AH, Noe) VALUES (?, ?, 1) "
                                         "RETURNING ID_AH"),
                          {++number, p[1]});
                Sql::exec(b.db(),
                          QStringLiteral("INSERT INTO A_HavaleS (ID_AH, ID_K, Num_K, Price_M, Noe_AH, Date_SAH) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {note, b.item1, p[2].toDouble(), p[3].toLongLong(), kind == QLatin1String("NI") ? 2 : 1,
                           p[1]});
                docs << note;
                continue;
            }
            const int noe = kind == QLatin1String("P")    ? 1
                            : kind == QLatin1String("S")  ? 2
                            : kind == QLatin1String("RP") ? 6
                            : kind == QLatin1String("RS") ? 7
                                                          : 10;
            const qint64 f = b.one(QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F) VALUES (?, ?, "
                                                  "?, ?) RETURNING ID_F"),
                                   {++number, p[1], b.party, noe});
            Sql::exec(b.db(),
                      QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, Date_FF) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {f, b.item1, p[2].toDouble(), p[3].toLongLong(), noe, p[3].toLongLong(), p[1]});
            docs << f;
        }
        RebuildMovementSums(b.db());
        return docs;
    }

private slots:
    void cost_data()
    {
        QTest::addColumn<QString>("movements");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("excluded"); // index of a movement whose document is left out, -1 none
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<double>("quantity");

        const QString d = QStringLiteral("1393/02/01");
        QTest::newRow("no movement") << QString() << d << -1 << qint64(0) << 0.0;
        QTest::newRow("purchases at two prices")
            << "P 1393/01/05 10 1000; P 1393/01/06 20 1300" << d << -1 << qint64(1200) << 30.0;
        QTest::newRow("a sale at the average keeps it")
            << "P 1393/01/05 10 1000; P 1393/01/06 20 1300; S 1393/01/07 5 1200" << d << -1 << qint64(1200) << 25.0;
        QTest::newRow("sales of the day itself do not count")
            << "P 1393/01/05 10 1000; S 1393/02/01 5 9000" << d << -1 << qint64(1000) << 10.0;
        QTest::newRow("a purchase of the day counts")
            << "P 1393/01/05 10 1000; P 1393/02/01 10 2000; S 1393/02/01 5 1500" << d << -1 << qint64(1500) << 20.0;
        QTest::newRow("later movements do not count")
            << "P 1393/01/05 10 1000; P 1393/03/01 10 5000" << d << -1 << qint64(1000) << 10.0;
        QTest::newRow("notes in and out")
            << "P 1393/01/05 10 1000; NI 1393/01/06 10 2000; NO 1393/01/07 5 1500" << d << -1 << qint64(1500) << 15.0;
        QTest::newRow("returns both ways")
            << "P 1393/01/05 10 1000; S 1393/01/06 4 1000; RS 1393/01/07 2 1300; RP 1393/01/08 1 1000" << d << -1
            << qint64(1086) << 7.0;
        QTest::newRow("pro-forma never counts")
            << "P 1393/01/05 10 1000; F 1393/01/06 10 5000" << d << -1 << qint64(1000) << 10.0;
        QTest::newRow("the edited invoice is left out")
            << "P 1393/01/05 10 1000; P 1393/01/06 10 3000" << d << 1 << qint64(1000) << 10.0;
        QTest::newRow("the edited note is left out")
            << "P 1393/01/05 10 1000; NI 1393/01/06 10 3000" << d << 1 << qint64(1000) << 10.0;
        QTest::newRow("half a rial rounds away from zero")
            << "P 1393/01/05 1 1000; P 1393/01/06 1 1001" << d << -1 << qint64(1001) << 2.0;
        QTest::newRow("fractional quantities")
            << "P 1393/01/05 2.5 1000; P 1393/01/06 1.5 1200" << d << -1 << qint64(1075) << 4.0;
        QTest::newRow("stock at zero falls back to the last positive average")
            << "P 1393/01/05 10 1000; P 1393/01/06 10 1400; RP 1393/01/07 20 1200" << d << -1 << qint64(1200) << 0.0;
        QTest::newRow("stock below zero falls back too")
            << "P 1393/01/05 10 1000; S 1393/01/06 15 1000" << d << -1 << qint64(1000) << -5.0;
        QTest::newRow("a negative value falls back")
            << "P 1393/01/05 10 1000; S 1393/01/06 5 3000" << d << -1 << qint64(1000) << 5.0;
        QTest::newRow("no positive average ever gives 0") << "S 1393/01/05 5 700" << d << -1 << qint64(0) << -5.0;
    }

    void cost()
    {
        QFETCH(QString, movements);
        QFETCH(QString, date);
        QFETCH(int, excluded);
        QFETCH(qint64, cost);
        QFETCH(double, quantity);
        InvoiceBook b;
        QVERIFY(b.ok);
        const QList<qint64> docs = store(b, movements);
        qint64 invoice = 0, note = 0;
        if (excluded >= 0)
            (movements.split(QLatin1Char(';'))[excluded].trimmed().startsWith(QLatin1Char('N')) ? note : invoice) =
                docs[excluded];
        const MovingAverage avg = Kala_PA(b.db(), b.item1, invoice, note, date);
        QVERIFY(avg.ok);
        QCOMPARE(avg.cost, cost);
        QCOMPARE(avg.quantity, quantity);
    }

    // The stock on hand counts every date, and the stock-card view lists
    // each movement with its code.
    void stockAndMovements()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        store(b, QStringLiteral("P 1393/01/05 10 1000; S 1393/09/01 3 1000; F 1393/01/06 50 1; NO 1393/01/07 2 1000; "
                                "NI 1393/01/08 1 1000; RS 1393/01/09 1 1000; RP 1393/01/10 1 1000"));
        QCOMPARE(Kala_MJ(b.db(), b.item1).quantity, 6.0);
        QCOMPARE(Kala_MJ(b.db(), b.item2).quantity, 0.0);
        QCOMPARE(Sql::first(b.db(), QStringLiteral("SELECT Num_K FROM AN_Kala WHERE ID_K = ?"), {b.item1})
                     .value()
                     .toDouble(),
                 6.0);
        QStringList codes;
        Sql::forEach(b.db(),
                     QStringLiteral("SELECT Noe_FF, Num_S, Num_B FROM AN_Kartex_Pish WHERE ID_K = ? ORDER BY Date_F"),
                     {b.item1}, [&](const QSqlQuery &q) {
                         codes << QStringLiteral("%1:%2:%3")
                                      .arg(q.value(0).toInt())
                                      .arg(q.value(1).toDouble())
                                      .arg(q.value(2).toDouble());
                         return true;
                     });
        QCOMPARE(codes, QStringList({"1:10:0", "3:0:2", "2:1:0", "7:1:0", "6:0:1", "5:0:3"}));
    }
};

QTEST_GUILESS_MAIN(TstKalaPA)
#include "tst_kala_pa.moc"
