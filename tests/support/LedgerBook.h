#pragma once

// A small book whose reports are worked out by hand (see the expectations
// of tst_ledgerreports_engine). Three levels (segments 1, 2, 2):
//
//   1 دارايي            101 نقد      10101 صندوق (A)   10102 بانك (B)
//                       102 مطالبات (a level-2 account posted to directly)
//   2 بدهي              201 پرداختني 20101 فروشنده (C)
//   3 سرمايه            (no lines)
//
// Sub-headings 11 and 12, linked, C-11; project 1 "P1".
// Vouchers (number, date, state) and lines in line-id order:
//   7  1393/01/05 2: l1 A D100,        l2 B C100
//   1  1393/01/05 2: l3 A D1000 sf11 P1, l4 C C1000 sf11
//   2  1393/02/10 3: l5 B D500,        l6 A C500 sf12
//   3  1393/02/10 1: l7 A D9999,       l8 C C9999   (temporary: never counted)
//   4  1393/01/20 2: l9 C D300,        l10 A C300
//   5  1393/03/01 2: l11 102 D200,     l12 C C200

#include "core/Database.h"
#include "core/Sql.h"
#include "support/BookBuilder.h"

#include <QHash>
#include <QString>

struct LedgerBook
{
    QHash<QString, qint64> account; // code -> ID_H
    qint64 sf11 = 0, sf12 = 0;       // ID_SF
    qint64 link11A = 0, link12A = 0, link11C = 0;
    qint64 project = 0;
    QHash<int, qint64> voucher; // number -> ID_S
    QList<qint64> line;         // l1.. in order (index 0 is l1)

    bool fill(Database &db)
    {
        bool ok = true;
        const auto id = [&](const QString &sql, const QVariantList &v) {
            const DbResult r = Sql::first(db, sql, v);
            ok = ok && r.ok && r.found;
            return r.toInt();
        };
        BookBuilder chart(db);
        chart.level(1, 1, QStringLiteral("كل"));
        chart.level(2, 2, QStringLiteral("معين"));
        chart.level(3, 2, QStringLiteral("تفصيلي"));
        const auto acc = [&](const QString &code, const QString &parent, const QString &name, int level) {
            account[code] = chart.account(parent, code.mid(parent.size()), level, name);
        };
        acc(QStringLiteral("1"), QString(), QStringLiteral("دارايي"), 1);
        acc(QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("نقد"), 2);
        acc(QStringLiteral("10101"), QStringLiteral("101"), QStringLiteral("صندوق"), 3);
        acc(QStringLiteral("10102"), QStringLiteral("101"), QStringLiteral("بانك"), 3);
        acc(QStringLiteral("102"), QStringLiteral("1"), QStringLiteral("مطالبات"), 2);
        acc(QStringLiteral("2"), QString(), QStringLiteral("بدهي"), 1);
        acc(QStringLiteral("201"), QStringLiteral("2"), QStringLiteral("پرداختني"), 2);
        acc(QStringLiteral("20101"), QStringLiteral("201"), QStringLiteral("فروشنده"), 3);
        acc(QStringLiteral("3"), QString(), QStringLiteral("سرمايه"), 1);
        ok = ok && chart.ok();
        sf11 = id(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('11', ?) RETURNING ID_SF"),
                  {QStringLiteral("تهران")});
        sf12 = id(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES ('12', ?) RETURNING ID_SF"),
                  {QStringLiteral("شيراز")});
        const QString link = QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) RETURNING ID_SFH");
        link11A = id(link, {sf11, account[QStringLiteral("10101")]});
        link12A = id(link, {sf12, account[QStringLiteral("10101")]});
        link11C = id(link, {sf11, account[QStringLiteral("20101")]});
        project = id(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (1, 'P1') RETURNING ID_Pr"), {});

        const qint64 A = account[QStringLiteral("10101")], B = account[QStringLiteral("10102")],
                     C = account[QStringLiteral("20101")], R = account[QStringLiteral("102")];
        const auto v = [&](int code, const QString &date, int state) {
            voucher[code] = id(QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                              "VALUES (?, ?, ?, 1, ?, 90) RETURNING ID_S"),
                               {code, date, QStringLiteral("سند ") + QString::number(code), state});
            return voucher[code];
        };
        const auto l = [&](qint64 s, qint64 h, qint64 bed, qint64 bes, const QVariant &sfh = QVariant(),
                           const QVariant &pr = QVariant()) {
            // Written with the voucher's state and date, as the vouchers engine writes lines.
            line << id(QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, Source, BGN_SS, "
                                      "Date_SS) SELECT ID_S, ?, ?, ?, ?, ?, ?, 90, BGN, Date_S FROM Sanad "
                                      "WHERE ID_S = ? RETURNING ID_SS"),
                       {h, QStringLiteral("رديف ") + QString::number(line.size() + 1), bed, bes, sfh, pr, s});
        };
        qint64 s = v(7, QStringLiteral("1393/01/05"), 2);
        l(s, A, 100, 0);
        l(s, B, 0, 100);
        s = v(1, QStringLiteral("1393/01/05"), 2);
        l(s, A, 1000, 0, link11A, project);
        l(s, C, 0, 1000, link11C);
        s = v(2, QStringLiteral("1393/02/10"), 3);
        l(s, B, 500, 0);
        l(s, A, 0, 500, link12A);
        s = v(3, QStringLiteral("1393/02/10"), 1);
        l(s, A, 9999, 0);
        l(s, C, 0, 9999);
        s = v(4, QStringLiteral("1393/01/20"), 2);
        l(s, C, 300, 0);
        l(s, A, 0, 300);
        s = v(5, QStringLiteral("1393/03/01"), 2);
        l(s, R, 200, 0);
        l(s, C, 0, 200);
        return ok;
    }
};
