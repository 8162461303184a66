#pragma once

#include "StockFixture.h"

// The stock card, the stock list and the order points on a small book
// worked out by hand, on the test engine. Item m1 moves on several dates
// and on equal dates (a purchase numbered above the sale of its day, a note
// line in numbered above a note line out, a sales return after the sale),
// with a pro-forma line that is no movement, a quantity of 2.5 at 333
// (832.5 -> 833) and 1.15 at 10 (11.5 -> 12), and a sale that takes the
// stock below zero:
//
//   date        code no.  in        out        qty     value  avg
//   1400/01/10  1    1    10@1000              10      10000  1000
//   1400/01/15  1    7    2.5@333              12.5    10833  867
//   1400/01/15  5    5              4@1200     8.5     6033   710
//   1400/01/15  7    1    1@1200               9.5     7233   761
//   1400/02/01  2    22   3@500                12.5    8733   699
//   1400/02/01  3    11             2@700      10.5    7333   698
//   1400/02/05  6    1              1.15@10    9.35    7321   783
//   1400/02/10  pro-forma 5@900: no movement
//   1400/03/01  5    6              20@800     -10.65  -8679  0
//   1400/03/02  1    3    15@1000              4.35    6321   1453
//
// m2: purchase 5@100 (order point 5); p2: purchase 8@250 (order point 3);
// prod: a sale of 2 at cost 50 with nothing bought (order point 0); p1: no
// movement (order point 0); raw: no movement, no order point.
class StockReportBook : public StockFixture
{
public:
    StockReportBook()
    {
        if (ok)
            ok = fill();
    }

private:
    bool fill()
    {
        m_person = Sql::first(db(),
                              QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT) VALUES (1, ?) "
                                             "RETURNING ID_HT"),
                              {QStringLiteral("طرف حساب")})
                       .toInt();
        if (m_person <= 0)
            return false;
        // kind, number, date, item, quantity, cost; kinds 1 and 2 of a note
        // (conversion, production) are written as 101 and 102, its line's
        // direction in the last column.
        struct Doc
        {
            int kind, number;
            const char *date, *item;
            double quantity;
            qint64 cost;
            int direction;
        };
        const QList<Doc> docs{{1, 1, "1400/01/10", "m1", 10, 1000, 0}, {2, 5, "1400/01/15", "m1", 4, 1200, 0},
                              {1, 7, "1400/01/15", "m1", 2.5, 333, 0}, {7, 1, "1400/01/15", "m1", 1, 1200, 0},
                              {101, 1, "1400/02/01", "m1", 2, 700, 1}, {102, 2, "1400/02/01", "m1", 3, 500, 2},
                              {6, 1, "1400/02/05", "m1", 1.15, 10, 0}, {10, 1, "1400/02/10", "m1", 5, 900, 0},
                              {2, 6, "1400/03/01", "m1", 20, 800, 0},  {1, 3, "1400/03/02", "m1", 15, 1000, 0},
                              {1, 8, "1400/01/10", "m2", 5, 100, 0},   {1, 9, "1400/01/11", "p2", 8, 250, 0},
                              {2, 10, "1400/01/12", "prod", 2, 50, 0}};
        for (const Doc &d : docs) {
            const bool stored = d.kind > 100
                                    ? note(d.kind - 100, d.number, d.date, d.item, d.direction, d.quantity, d.cost)
                                    : invoice(d.kind, d.number, d.date, d.item, d.quantity, d.cost);
            if (!stored)
                return false;
        }
        const QList<QPair<const char *, QVariant>> had{{"m1", 10.0},  {"m2", 5.0}, {"p2", 3.0},
                                                       {"prod", 0.0}, {"p1", 0.0}, {"raw", QVariant()}};
        for (const auto &h : had) {
            if (!Sql::exec(db(), QStringLiteral("UPDATE A_Kala SET Had = ? WHERE ID_K = ?"),
                           {h.second, (*this)[h.first]}))
                return false;
        }
        return true;
    }

    bool invoice(int kind, int number, const QString &date, const char *item, double quantity, qint64 cost)
    {
        const DbResult f = Sql::first(db(),
                                      QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, ID_HT, Noe_F, Matn) "
                                                     "VALUES (?, ?, ?, ?, ?) RETURNING ID_F"),
                                      {number, date, m_person, kind, QStringLiteral("فاكتور %1").arg(number)});
        return f.found && Sql::exec(db(),
                                    QStringLiteral("INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Noe_FF, Price_M, "
                                                   "Date_FF) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    {f.toInt(), (*this)[item], quantity, cost, kind, cost, date})
                              .ok &&
               RebuildMovementSums(db()).ok;
    }
    bool note(int kind, int number, const QString &date, const char *item, int direction, double quantity, qint64 cost)
    {
        const DbResult h = Sql::first(db(),
                                      QStringLiteral("INSERT INTO A_Havale (Code_AH, Num_AH, Date_AH, Matn, Noe) "
                                                     "VALUES (?, ?, ?, ?, ?) RETURNING ID_AH"),
                                      {kind * 10 + number, number, date, QStringLiteral("حواله"), kind});
        return h.found && Sql::exec(db(),
                                    QStringLiteral("INSERT INTO A_HavaleS (ID_AH, ID_K, Num_K, Vazn, Price_M, Noe_AH, "
                                                   "Date_SAH) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                                    {h.toInt(), (*this)[item], quantity, cost, direction, date})
                              .ok &&
               RebuildMovementSums(db()).ok;
    }

    qint64 m_person = 0;
};
