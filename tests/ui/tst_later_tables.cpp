#include "core/Upgrade.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"
#include "ui/LaterTables.h"

#include <QMap>
#include <QSqlQuery>
#include <QtTest>

// The statements core and ui run on tables of later modules, checked
// against the real schema: each whose tables exist must prepare; the others
// are listed as pending, per owning module, until their tables land.
class TstLaterTables : public QObject
{
    Q_OBJECT
private slots:
    void everyTableHasItsModule()
    {
        const QList<LaterStatement> all = LaterStatements();
        QVERIFY(all.size() > 40);
        for (const LaterStatement &s : all) {
            QVERIFY2(!s.tables.isEmpty(), qPrintable(s.sql));
            for (const QString &t : s.tables)
                QVERIFY2(!OwningModule(t).isEmpty(), qPrintable(t + QStringLiteral(": ") + s.sql));
        }
    }

    void preparedAgainstTheSchemaAsTheirTablesLand_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("period") << int(SchemaKind::Period);
        QTest::newRow("main") << int(SchemaKind::Main);
    }
    void preparedAgainstTheSchemaAsTheirTablesLand()
    {
        QFETCH(int, kind);
        TestDatabase t;
        QVERIFY(BuildSchema(t.db(), SchemaKind(kind)));
        const QStringList present = t.db().sql().tables(QSql::Tables) + t.db().sql().tables(QSql::Views);
        // Preparing is a real check on this engine: a wrong column is refused.
        QVERIFY(!QSqlQuery(t.db().sql()).prepare(QStringLiteral("SELECT No_Such_Column FROM Version WHERE 1 = ?")));
        QMap<QString, int> pending;
        int checked = 0;
        for (const LaterStatement &s : LaterStatements()) {
            bool landed = true;
            for (const QString &table : s.tables)
                landed = landed && present.contains(table, Qt::CaseInsensitive);
            if (!landed) {
                ++pending[s.module];
                continue;
            }
            QSqlQuery q(t.db().sql());
            QVERIFY2(q.prepare(s.sql), qPrintable(s.sql + QStringLiteral(": ") + q.lastError().text()));
            ++checked;
        }
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            qInfo("pending, tables of %s not in the schema yet: %d statements", qPrintable(it.key()), it.value());
        qInfo("checked against the schema: %d statements", checked);
    }
};

QTEST_GUILESS_MAIN(TstLaterTables)
#include "tst_later_tables.moc"
