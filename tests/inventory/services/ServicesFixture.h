#pragma once

#include "support/TableSnapshot.h"
#include "treasury/TreasuryFixture.h"

// A period of the current schema for service invoices, on the treasury's
// chart (eight leaf accounts under "1", the first with one sub-heading
// link): a project and a cost centre, a person on account 0 with its link,
// an agent whose payable pair is account 1 and cost pair account 2, the
// services discount on account 3, and three service kinds: 10 and 20 on
// account 4, 30 on account 5 with the project.
class ServicesFixture : public TreasuryFixture
{
public:
    ServicesFixture()
    {
        if (!ok)
            return;
        project = value(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (1, 'P1') RETURNING ID_Pr"));
        centre = value(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (1, 'C1') RETURNING ID_Hz"));
        party = value(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, Tel, ADD_HT, ID_H, ID_SFH) "
                                     "VALUES (1001, 'مشتري', '021-555', 'تهران', ?, ?) RETURNING ID_HT"),
                      {accounts[0], heading});
        agent = value(QStringLiteral("INSERT INTO A_Vizitor (Code_HV, Name_HV, ID_H, ID_H2) "
                                     "VALUES (7, 'بازارياب', ?, ?) RETURNING ID_HV"),
                      {accounts[1], accounts[2]});
        exec(QStringLiteral("INSERT INTO KH_Setting (ID_H_KH_TK, Titr) VALUES (?, 'فاكتور خدمات')"), {accounts[3]});
        const QString kind =
            QStringLiteral("INSERT INTO KH_SHarh (Code_KHS, Name_KHS, ID_H, ID_Pr) VALUES (?, ?, ?, ?)");
        exec(kind, {10, QStringLiteral("تعمير"), accounts[4], QVariant()});
        exec(kind, {20, QStringLiteral("نصب"), accounts[4], QVariant()});
        exec(kind, {30, QStringLiteral("مشاوره"), accounts[5], project});
        ok = ok && accounts.size() == 8 && accounts.last() > 0 && heading > 0 && party > 0 && agent > 0 &&
             value(QStringLiteral("SELECT COUNT(*) FROM KH_SHarh")) == 3;
    }

    // Every row a service invoice's save or delete may touch.
    QStringList all()
    {
        return TableSnapshot(db(), {{QStringLiteral("KH_Khadamat"), QStringLiteral("ID_KH")},
                                    {QStringLiteral("KH_KKhadamat"), QStringLiteral("ID_KK")},
                                    {QStringLiteral("Sanad"), QStringLiteral("ID_S")},
                                    {QStringLiteral("SSanad"), QStringLiteral("ID_SS")},
                                    {QStringLiteral("HS_Mach"), QStringLiteral("Mach")}});
    }
    // The invoice's voucher lines in line order: account, sub-heading link,
    // project, cost centre, debit, credit (source 40 and the id checked).
    QStringList voucherLines(qint64 id)
    {
        QStringList out;
        Sql::forEach(db(),
                     QStringLiteral("SELECT ID_H, COALESCE(ID_SFH, 0), COALESCE(ID_Pr, 0), COALESCE(ID_Hz, 0), Bed, "
                                    "Bes, Source FROM SSanad WHERE ID_SA = ? ORDER BY ID_SS"),
                     {id}, [&](const QSqlQuery &q) {
                         QStringList c;
                         for (int i = 0; i < 6; ++i)
                             c << q.value(i).toString();
                         if (q.value(6).toInt() != 40)
                             c << QStringLiteral("source ") + q.value(6).toString();
                         out << c.join(QLatin1Char('|'));
                         return true;
                     });
        return out;
    }
    QString line(int account, qint64 debit, qint64 credit, qint64 sfh = 0, qint64 pr = 0, qint64 hz = 0) const
    {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(accounts[account])
            .arg(sfh)
            .arg(pr)
            .arg(hz)
            .arg(debit)
            .arg(credit);
    }

    qint64 project = 0, centre = 0, party = 0, agent = 0;
};
