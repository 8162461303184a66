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

// A period of the current schema with a two-level chart (eight leaf
// accounts under "1"; the first has one sub-heading link), one bank with
// one account whose four pairs are accounts 0 to 3, one cash box whose
// three pairs are accounts 4 to 6, and account 7 left for counter lines.
class TreasuryFixture
{
public:
    TreasuryFixture()
    {
        BookBuilder book(t.db());
        ok = book.period().ok();
        if (!ok)
            return;
        accounts = book.chart(8);
        heading = book.subHeading(QStringLiteral("0001"), QStringLiteral("تفصيلي"), accounts[0]);
        ok = book.ok();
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

    // A second account of the fixture account's number and branch (the same
    // text in the lists), whose balance is ledger account 1.
    qint64 twinBank()
    {
        return value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_H_P, ID_H_J, ID_H_E) "
                                    "VALUES ('1234.5', ?, 'مركزي', 0, ?, ?, ?, ?) RETURNING ID_B"),
                     {bankName, accounts[1], accounts[1], accounts[2], accounts[3]});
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

    QStringList rows(const QString &table, const QString &key) { return TableRows(db(), table, key); }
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

    TestDatabase t{SchemaKind::Period};
    bool ok = false;
    QList<qint64> accounts;
    qint64 heading = 0;
    qint64 bankName = 0;
    qint64 bank = 0;
    qint64 box = 0;
    qint64 issuedBook = 0;
};
