/*
 * Fills a test database with the accounts, sub-headings, persons and goods a test needs, each call
 * inserting rows and handing back an id for the next call. The inserts go through value(), which
 * logs a failure, clears m_ok and returns -1 instead of stopping, so a test can build everything
 * and look at the outcome once. The schema has to exist first, and account levels have to be there
 * before the accounts that use them.
 */
#include "support/BookBuilder.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "support/SchemaFixture.h"

#include <QtGlobal>

// Runs a statement and returns its first column, which for the inserts is the new id from
// RETURNING. m_ok is never set back to true here, so one failure marks the whole build.
qint64 BookBuilder::value(const QString &sql, const QVariantList &values)
{
    const DbResult r = Sql::first(m_db, sql, values);
    if (!r) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        m_ok = false;
    }
    return r.toInt(0, -1);
}

BookBuilder &BookBuilder::period()
{
    // The chain stops at the first false: after an earlier failure, or on a closed database, no
    // schema is built.
    m_ok = m_ok && m_db.isOpen() && BuildSchema(m_db, SchemaKind::Period);
    return *this;
}

qint64 BookBuilder::level(int code, int length, const QString &name)
{
    const qint64 id = value(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) VALUES (?, ?, ?, 0) "
                                           "RETURNING ID_ST"),
                            {code, name, length});
    // Remembered by code so that account() can skip a query. A failed insert stores -1, which
    // account() treats as not known.
    m_levels.insert(code, id);
    return id;
}

// Codes follow the position, starting at 1: lengths {1, 2, 2} give levels 1, 2 and 3.
QList<qint64> BookBuilder::levels(const QList<int> &lengths, const QString &name)
{
    QList<qint64> ids;
    for (int i = 0; i < lengths.size(); ++i)
        ids << level(i + 1, lengths[i], name);
    return ids;
}

qint64 BookBuilder::account(const QString &parent, const QString &segment, int level, const QString &name,
                            const QVariant &kind)
{
    // Levels not made through this builder are still found, by the query that follows.
    qint64 levelId = m_levels.value(level, 0);
    if (levelId <= 0)
        levelId = value(QStringLiteral("SELECT ID_ST FROM H_Sath WHERE Code_ST = ?"), {level});
    if (levelId <= 0) {
        qWarning("account %s: no level %d", qPrintable(parent + segment), level);
        m_ok = false;
        return -1;
    }
    // The full code is the parent's full code plus the own segment: "101" and "01" give "10101". A
    // null name gets a default while an empty one is kept; a null parent becomes an empty string,
    // since a null QString would be bound as NULL.
    return value(QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_Noe, ID_ST) "
                                "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_H"),
                 {parent + segment, segment, name.isNull() ? QStringLiteral("حساب ") + segment : name,
                  parent.isNull() ? QStringLiteral("") : parent,
                  kind.isNull() ? QVariant(QMetaType(QMetaType::Int)) : kind, levelId});
}

// Returns the ids of the leaves only, not of the group above them.
QList<qint64> BookBuilder::chart(int leaves, const QString &groupName, const QString &leafName)
{
    level(1, 1, QStringLiteral("k"));
    level(2, 2, QStringLiteral("m"));
    account(QString(""), QStringLiteral("1"), 1, groupName);
    QList<qint64> ids;
    for (int i = 1; i <= leaves; ++i) {
        // Padded to the two digits of level 2, so leaf 7 is "07" with the full code "107". Up to
        // 99 leaves fit that length.
        const QString seg = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ids << account(QStringLiteral("1"), seg, 2, leafName + seg);
    }
    return ids;
}

BookBuilder::HeadedChart BookBuilder::headedChart()
{
    // Gives the codes 1, 101, 10101 and 10102; of the last two only the first gets a sub-heading.
    levels({1, 2, 2});
    HeadedChart c;
    account(QString(), QStringLiteral("1"), 1);
    c.group = account(QStringLiteral("1"), QStringLiteral("01"), 2);
    c.withHeadings = account(QStringLiteral("101"), QStringLiteral("01"), 3);
    c.plain = account(QStringLiteral("101"), QStringLiteral("02"), 3);
    c.ownLink = subHeading(QStringLiteral("12"), QStringLiteral("الف"), c.withHeadings);
    return c;
}

// Returns the id of the link between sub-heading and account, not that of the sub-heading itself.
qint64 BookBuilder::subHeading(const QString &code, const QString &name, qint64 account)
{
    const qint64 sf =
        value(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES (?, ?) RETURNING ID_SF"), {code, name});
    return value(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH"), {sf, account});
}

// An account of 0 or less is stored as NULL, so the person belongs to no account.
qint64 BookBuilder::person(qint64 code, const QString &name, qint64 account)
{
    return value(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (?, ?, ?) RETURNING ID_HT"),
                 {code, name, account > 0 ? QVariant(account) : QVariant(QMetaType(QMetaType::LongLong))});
}

qint64 BookBuilder::item(const QString &segment, const QString &name)
{
    // The first item also creates the group and unit that later items share. The level and
    // warehouse come first because the group row needs their ids. If the group fails, m_group
    // stays at -1 and the next call tries again.
    if (m_group <= 0) {
        const qint64 level = value(QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) "
                                                  "VALUES (1, 'گروه', 2) RETURNING ID_SG"));
        const qint64 warehouse =
            value(QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN) VALUES ('1', 'انبار') RETURNING ID_AN"));
        m_group = value(QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, ID_SG, ID_AN, Code_AN) "
                                       "VALUES ('101', '01', 'كالا', ?, ?, '1') RETURNING ID_G"),
                        {level, warehouse});
        m_unit = value(QStringLiteral("INSERT INTO A_T_Vahed (Name_VH) VALUES ('عدد') RETURNING ID_Vh"));
    }
    return value(QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, Name_K, ID_VH, ID_G, Code_G) "
                                "VALUES (?, ?, ?, ?, ?, '101') RETURNING ID_K"),
                 {QStringLiteral("101") + segment, segment, name, m_unit, m_group});
}
