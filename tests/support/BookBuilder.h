#pragma once

#include "core/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Lays out a small book for document tests with plain statements, in the
// order documents need it: a period of the current schema, a two-level
// chart, sub-headings, parties, and items in one warehouse group. Any
// failure turns ok() false (with a warning naming the statement), so a
// fixture checks once at the end.
class BookBuilder
{
public:
    explicit BookBuilder(Database &db)
        : m_db(db)
    {
    }

    bool ok() const { return m_ok; }

    // The period's schema (a copy of the template book when it is empty).
    BookBuilder &period();
    // Chart level `code` whose accounts have segments of `length` digits:
    // its id (ID_ST).
    qint64 level(int code, int length, const QString &name = QStringLiteral("سطح"));
    // Levels 1, 2, ... of these segment lengths: their ids.
    QList<qint64> levels(const QList<int> &lengths, const QString &name = QStringLiteral("سطح"));
    // The account `parent` + `segment` on the level of code `level`: its id
    // (ID_H). The name is "حساب " + segment unless given; `kind` is its
    // account kind (ID_Noe), none when null.
    qint64 account(const QString &parent, const QString &segment, int level, const QString &name = QString(),
                   const QVariant &kind = QVariant());
    // Chart levels of 1 and 2 digits, group "1" (`groupName`) and `leaves`
    // leaf accounts "101", "102", ... named `leafName` + their two digits.
    // Answers the leaves' ids in order.
    QList<qint64> chart(int leaves, const QString &groupName = QStringLiteral("گروه"),
                        const QString &leafName = QStringLiteral("حساب "));
    // Levels of 1, 2 and 2 digits and the chart "1" > "101" > "10101" (linked
    // to sub-heading "12") and "10102" (without sub-headings).
    struct HeadedChart
    {
        qint64 group = 0, withHeadings = 0, plain = 0, ownLink = 0;
    };
    HeadedChart headedChart();
    // A sub-heading and its link to `account`: the link's id (ID_SFH).
    qint64 subHeading(const QString &code, const QString &name, qint64 account);
    // A person (H_TNorek) with an optional account: its id (ID_HT).
    qint64 person(qint64 code, const QString &name, qint64 account = 0);
    // An item of unit "عدد" in group "01" of warehouse "1" (made on first
    // use): its id (ID_K).
    qint64 item(const QString &segment, const QString &name);

    // A statement's first value (a RETURNING id), -1 when it failed.
    qint64 value(const QString &sql, const QVariantList &values = {});

private:
    Database &m_db;
    bool m_ok = true;
    QHash<int, qint64> m_levels;
    qint64 m_unit = 0;
    qint64 m_group = 0;
};
