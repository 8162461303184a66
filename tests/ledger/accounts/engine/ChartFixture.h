#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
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
        QList<int> ids;
        for (int i = 0; i < lengths.size(); ++i) {
            const DbResult r = Sql::first(db(),
                                          QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                                         "VALUES (?, ?, ?, 0) RETURNING ID_ST"),
                                          {i + 1, QStringLiteral("سطح %1").arg(i + 1), lengths[i]});
            ids << int(r.toInt());
        }
        return ids;
    }

    // An account stored as it is, without the engine's checks.
    qint64 account(const QString &parent, const QString &segment, const QString &name, int level, int kind = 0)
    {
        const DbResult st = Sql::first(db(), QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = ?"), {level});
        const DbResult r =
            Sql::first(db(),
                       QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                      "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_H"),
                       {parent + segment, segment, name, parent.isNull() ? QStringLiteral("") : parent,
                        kind > 0 ? QVariant(kind) : QVariant(), st.value(0)});
        if (!r)
            qWarning("account not stored: %s", qPrintable(r.error.text()));
        return r.toInt();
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
