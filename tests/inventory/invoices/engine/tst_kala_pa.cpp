#include "InvoiceBook.h"

#include "inventory/invoices/engine/Kala_PA.h"
#include "support/CaseFolders.h"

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
    // One folder per case under average-cases/, each with a case.txt of lines
    // "key value...": one `movement` per stored movement in the form store()
    // reads, optionally `left-out` (the movement, from 1, whose document is
    // the one being edited), the `date` asked for, and the expected `cost`
    // and `quantity`.
    void cost_data() { AddCaseRows(QFINDTESTDATA("average-cases")); }

    void cost()
    {
        QFETCH(QString, folder);
        QStringList movements;
        QString date;
        int excluded = -1;
        qint64 cost = -1;
        double quantity = -1e9;
        QVERIFY(ReadCase(folder, [&](const QString &key, const QStringList &w) {
            if (key == QLatin1String("movement") && w.size() == 4)
                movements << w.join(QLatin1Char(' '));
            else if (key == QLatin1String("left-out"))
                excluded = w.value(0).toInt() - 1;
            else if (key == QLatin1String("date"))
                date = w.value(0);
            else if (key == QLatin1String("cost"))
                cost = w.value(0).toLongLong();
            else if (key == QLatin1String("quantity"))
                quantity = w.value(0).toDouble();
            else
                return false;
            return true;
        }));
        QVERIFY(!date.isEmpty() && cost >= 0 && quantity > -1e9 && excluded < movements.size());
        InvoiceBook b;
        QVERIFY(b.ok);
        const QList<qint64> docs = store(b, movements.join(QLatin1Char(';')));
        qint64 invoice = 0, note = 0;
        if (excluded >= 0)
            (movements[excluded].startsWith(QLatin1Char('N')) ? note : invoice) = docs[excluded];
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
