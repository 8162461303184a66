#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/TableSnapshot.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

// A period database of the current schema with helpers to lay out levels
// and accounts directly, and to take a picture of a table's rows so that a
// refused change can be shown to have left them as they were.
class ChartFixture
{
public:
    ChartFixture() { ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period); }

    Database &db() { return t.db(); }

    // Levels 1..n of the given lengths; returns their ids.
    QList<int> levels(const QList<int> &lengths)
    {
        BookBuilder chart(db());
        QList<int> ids;
        for (int i = 0; i < lengths.size(); ++i)
            ids << int(chart.level(i + 1, lengths[i], QStringLiteral("سطح %1").arg(i + 1)));
        return ids;
    }

    // An account stored as it is, without the engine's checks.
    qint64 account(const QString &parent, const QString &segment, const QString &name, int level, int kind = 0)
    {
        return BookBuilder(db()).account(parent, segment, level, name, kind > 0 ? QVariant(kind) : QVariant());
    }

    // Every row of a table in key order, one text per row.
    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }

    QStringList chart() { return rows(QStringLiteral("Norek"), QStringLiteral("ID_H")); }

    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return Sql::first(db(), sql, values).toInt(0, -1);
    }

    TestDatabase t{SchemaKind::Period};
    bool ok = false;
};
