#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "core/Upgrade.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

// A period of the current schema with a two-level chart (eight leaf
// accounts under "1"; the first has one sub-heading link), one bank with
// one account whose four pairs are accounts 0 to 3, one cash box whose
// three pairs are accounts 4 to 6, and account 7 left for counter lines.
class TreasuryFixture
{
public:
    TreasuryFixture()
    {
        ok = t.isOpen() && BuildSchema(t.db(), SchemaKind::Period);
        if (!ok)
            return;
        const qint64 l1 = value(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                               "VALUES (1, 'k', 1, 0) RETURNING ID_ST"));
        const qint64 l2 = value(QStringLiteral("INSERT INTO H_Sath (Code_ST, Name_ST, Len_ST, Color_ST) "
                                               "VALUES (2, 'm', 2, 0) RETURNING ID_ST"));
        exec(QStringLiteral(
                 "INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) VALUES ('1', '1', 'گروه', '', ?)"),
             {l1});
        for (int i = 1; i <= 8; ++i) {
            const QString seg = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            accounts << value(QStringLiteral("INSERT INTO Norek (Code_H, Code_HT, Name_H, Code_GH, ID_ST) "
                                             "VALUES (?, ?, ?, '1', ?) RETURNING ID_H"),
                              {QStringLiteral("1") + seg, seg, QStringLiteral("حساب ") + seg, l2});
        }
        const qint64 sf = value(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('0001', 'تفصيلي') "
                                               "RETURNING ID_SF"));
        heading = value(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH"),
                        {sf, accounts[0]});
        bankName = value(QStringLiteral("INSERT INTO K_TBank (Name_TB) VALUES ('ملي') RETURNING ID_TB"));
        bank = value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_SFH, ID_H_P, ID_H_J, "
                                    "ID_H_E) VALUES ('1234.5', ?, 'مركزي', 0, ?, ?, ?, ?, ?) RETURNING ID_B"),
                     {bankName, accounts[0], heading, accounts[1], accounts[2], accounts[3]});
        box = value(QStringLiteral("INSERT INTO K_Sandogh (Code_SB, Onvan_SB, Name_SB, ID_H, ID_H_D, ID_H_E) "
                                   "VALUES (1, 'صندوق', 'صندوقدار', ?, ?, ?) RETURNING ID_SB"),
                    {accounts[4], accounts[5], accounts[6]});
        ok = ok && accounts.size() == 8 && accounts.last() > 0 && heading > 0 && bank > 0 && box > 0;
    }

    Database &db() { return t.db(); }

    bool exec(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::exec(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.ok;
    }
    qint64 value(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::first(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.toInt(0, -1);
    }

    // A received check in `state` of generation `generation`.
    qint64 receivedCheck(int state, qint64 price, const QString &due, int generation = 1)
    {
        return value(QStringLiteral("INSERT INTO K_VCheck (Code_B, ID_TB, Shobe, Serial, Date_S, Price, ID_NC, "
                                    "Date_SR, ID_H, BGN) VALUES ('77', ?, 'شعبه', '5005', '1393/08/01', ?, ?, ?, ?, ?) "
                                    "RETURNING ID_CV"),
                     {bankName, price, state, due, accounts[7], generation});
    }

    // A check book of the fixture's bank account, for leaves a test writes
    // directly into K_Checks (ID_D = issuedBook).
    bool ensureIssuedChecks()
    {
        if (issuedBook <= 0)
            issuedBook =
                value(QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B) VALUES ('دسته', ?) RETURNING ID_D"), {bank});
        return issuedBook > 0;
    }

    QStringList rows(const QString &table, const QString &key)
    {
        QStringList out;
        QSqlQuery q(db().sql());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key)))
            return {QStringLiteral("query failed")};
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Every row a treasury event may touch, for before-and-after pictures.
    QStringList all()
    {
        QStringList out;
        for (const auto &[table, key] :
             {std::pair{"K_Sanad", "ID_SK"}, std::pair{"K_SSanad", "ID_SSK"}, std::pair{"Sanad", "ID_S"},
              std::pair{"SSanad", "ID_SS"}, std::pair{"HS_Mach", "Mach"}, std::pair{"K_VCheck", "ID_CV"}})
            out << rows(QLatin1String(table), QLatin1String(key)) << QStringLiteral("--");
        return out;
    }

    TestDatabase t;
    bool ok = false;
    QList<qint64> accounts;
    qint64 heading = 0;
    qint64 bankName = 0;
    qint64 bank = 0;
    qint64 box = 0;
    qint64 issuedBook = 0;
};
