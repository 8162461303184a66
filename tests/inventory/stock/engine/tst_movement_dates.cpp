#include "../../invoices/engine/MovementSumsCheck.h"
#include "StockReportBook.h"

#include "core/Upgrade.h"
#include "inventory/stock/engine/StockCard.h"
#include "inventory/stock/engine/StockEngine.h"
#include "support/TableSnapshot.h"

// A period whose movement lines were stored before they carried their
// document's date: the upgrade of 1391/06/21 gives every stored line its
// document's date, and the stock card reads them in order again; it also
// makes the movement sums from the stored lines.
class tst_movement_dates : public QObject
{
    Q_OBJECT

    static QStringList card(Database &db, qint64 item)
    {
        StockCard c;
        if (!BuildStockCard(db, item, StockCardFilter(), &c))
            return FailedRead(QStringLiteral("stock card"));
        QStringList out;
        for (const StockCardRow &r : c.rows)
            out << QStringLiteral("%1|%2|%3|%4").arg(r.movement).arg(r.number).arg(r.date).arg(r.value);
        return out;
    }

private slots:
    void upgradeFillsStoredLines()
    {
        InstallStockEngine();
        StockReportBook b;
        QVERIFY(b.ok);
        Database &db = b.db();
        const QStringList before = card(db, b["m1"]);
        QCOMPARE(before.size(), 9);
        const QStringList sums = b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                                 b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
        QVERIFY(sums.size() > 10);
        // As an older program left the lines: without the two columns and
        // without the movement sums.
        for (const char *sql :
             {"DROP INDEX IX_A_FFaktor_Card", "DROP INDEX IX_A_HavaleS_Card",
              "ALTER TABLE A_FFaktor DROP COLUMN Date_FF", "ALTER TABLE A_HavaleS DROP COLUMN Date_SAH",
              "DROP TABLE A_Kala_Rooz", "DROP TABLE A_Kala_Mah", "UPDATE Version SET Date_Up = '1391/06/20'"})
            QVERIFY2(Sql::exec(db, QString::fromLatin1(sql)), sql);
        UpgradeOptions options;
        for (const UpgradeStep &s : UpgradeCatalogue())
            if (s.runsEveryTime() || s.date <= QLatin1String("1391/06/21"))
                options.catalogue << s;
        QCOMPARE(Update_DB(db, SchemaKind::Period, options), UpgradeResult::Upgraded);
        QCOMPARE(b.linesOffTheirDate(), 0);
        QCOMPARE(card(db, b["m1"]), before);
        // The sums are made from the stored lines.
        QCOMPARE(b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                     b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM")),
                 sums);
        QCOMPARE(MovementSumsDrift(db), QString());
    }

    // A book already dated at the last step but without the sums (upgraded
    // by a program before them) gets them at its next start; a book that
    // has them keeps them as they are.
    void bookPastTheStepGetsTheSums()
    {
        InstallStockEngine();
        StockReportBook b;
        QVERIFY(b.ok);
        Database &db = b.db();
        const auto sums = [&] {
            return b.rows(QStringLiteral("A_Kala_Rooz"), QStringLiteral("ID_K, Date_KR")) +
                   b.rows(QStringLiteral("A_Kala_Mah"), QStringLiteral("ID_K, Mah_KM"));
        };
        const QStringList before = sums();
        QVERIFY(before.size() > 10);
        QCOMPARE(Update_DB(db, SchemaKind::Period), UpgradeResult::UpToDate);
        QCOMPARE(sums(), before);
        QVERIFY(Sql::exec(db, QStringLiteral("DROP TABLE A_Kala_Rooz")));
        QVERIFY(Sql::exec(db, QStringLiteral("DROP TABLE A_Kala_Mah")));
        QCOMPARE(ReadVersionRow(db).date, LastUpgradeDate(UpgradeCatalogue()));
        QCOMPARE(Update_DB(db, SchemaKind::Period), UpgradeResult::UpToDate);
        QCOMPARE(sums(), before);
        QCOMPARE(MovementSumsDrift(db), QString());
        // One table of the two missing: both made right again.
        QVERIFY(Sql::exec(db, QStringLiteral("DROP TABLE A_Kala_Mah")));
        QVERIFY(Sql::exec(db, QStringLiteral("DELETE FROM A_Kala_Rooz WHERE ID_K = ?"), {b["m1"]}));
        QCOMPARE(Update_DB(db, SchemaKind::Period), UpgradeResult::UpToDate);
        QCOMPARE(sums(), before);
    }
};

QTEST_GUILESS_MAIN(tst_movement_dates)
#include "tst_movement_dates.moc"
