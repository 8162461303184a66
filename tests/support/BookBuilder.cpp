#include "support/BookBuilder.h"

#include "core/Sql.h"
#include "core/Upgrade.h"
#include "support/SchemaFixture.h"

#include <QtGlobal>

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
    m_ok = m_ok && m_db.isOpen() && BuildSchema(m_db, SchemaKind::Period);
    return *this;
}

QList<qint64> BookBuilder::chart(int leaves, const QString &groupName, const QString &leafName)
{
    const qint64 l1 = value(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                           "VALUES (1, 'k', 1, 0) RETURNING ID_ST"));
    const qint64 l2 = value(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                           "VALUES (2, 'm', 2, 0) RETURNING ID_ST"));
    value(QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) VALUES ('1', '1', ?, '', ?) "
                         "RETURNING ID_H"),
          {groupName, l1});
    QList<qint64> ids;
    for (int i = 1; i <= leaves; ++i) {
        const QString seg = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ids << value(QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                    "VALUES (?, ?, ?, '1', ?) RETURNING ID_H"),
                     {QStringLiteral("1") + seg, seg, leafName + seg, l2});
    }
    return ids;
}

qint64 BookBuilder::subHeading(const QString &code, const QString &name, qint64 account)
{
    const qint64 sf =
        value(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES (?, ?) RETURNING ID_SF"), {code, name});
    return value(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH"), {sf, account});
}

qint64 BookBuilder::person(qint64 code, const QString &name, qint64 account)
{
    return value(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (?, ?, ?) RETURNING ID_HT"),
                 {code, name, account > 0 ? QVariant(account) : QVariant(QMetaType(QMetaType::LongLong))});
}

qint64 BookBuilder::item(const QString &segment, const QString &name)
{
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
