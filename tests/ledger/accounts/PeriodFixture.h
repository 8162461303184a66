#pragma once

#include "core/Database.h"
#include "core/PeriodNaming.h"
#include "ledger/accounts/engine/Periods.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

// A main database of the current schema, a period location of the test's
// own (its folder, or a name prefix on the test cluster) and the working
// period connection. Period databases made under it are removed with it.
// Periods get two tables of their own: Tst_Shared (shared rows) and Tst_Doc
// (standing for the documents).
class PeriodFixture
{
public:
    PeriodFixture()
    {
        ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Main);
        where.server = TestDatabase::adminSettings();
        where.server.database.clear();
        where.dataDir = t.tempPath() + QStringLiteral("/Data");
        where.namePrefix =
            QStringLiteral("mvt_P") + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral("_");
        RegisterSharedPeriodTable(QStringLiteral("Tst_Shared"));
        SetPeriodSchemaBuilder([](Database &db, QString *error) {
            return BuildDatabaseSchema(db, SchemaKind::Period, error) &&
                   RunSqlScript(db,
                                QStringLiteral("CREATE TABLE Tst_Shared (ID_T {{IDENTITY}}, Code_T INTEGER NOT NULL,"
                                               " Name_T VARCHAR(50));"
                                               "CREATE TABLE Tst_Doc (ID_D {{IDENTITY}}, Price BIGINT)"),
                                error);
        });
    }
    ~PeriodFixture()
    {
        SetPeriodSchemaBuilder({});
        fiscalSlot->close();
        for (int code : std::as_const(codes))
            Database::dropDatabase(where.server.dialect == Dialect::PostgreSQL ? TestDatabase::adminSettings()
                                                                               : where.server,
                                   PeriodDatabaseName(where, code));
    }

    Database &main() { return t.db(); }
    // The working period's connection: opening a period replaces it.
    Database &fiscal() { return *fiscalSlot; }

    // Creates a period from the working connection (closed: from nothing).
    int create(int code, const QString &name = QString())
    {
        codes << code;
        NewPeriod p;
        const ProposedPeriod proposal = ProposePeriod(code);
        p.code = code;
        p.name = name.isEmpty() ? proposal.name : name;
        p.startDate = proposal.startDate;
        p.endDate = proposal.endDate;
        int id = 0;
        QString error;
        if (!New_Doreh(main(), fiscal(), where, p, &error, &id))
            qWarning("period %d not made: %s", code, qPrintable(error));
        return id;
    }

    static int count(Database &db, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(db.sql());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    TestDatabase t{SchemaKind::Main};
    bool ok = false;
    PeriodLocation where;
    std::unique_ptr<Database> fiscalSlot = std::make_unique<Database>();
    QList<int> codes;
};
