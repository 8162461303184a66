/*
 * Builds a complete set of books for year-end tests and offers ways to extend and read them. The
 * constructor works in a fixed order: period 93 is made and loaded, then come the chart,
 * sub-headings, projects and cost centre, then the vouchers that refer to them, and last period
 * 94, opened as a second database. Failures gather in ok, which a test has to check before it uses
 * the rest. The request builders prepare the year-end calls, and the static readers turn tables
 * into string lists that can be compared.
 */
#pragma once

#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodFixture.h"
#include "ledger/vouchers/engine/YearEnd.h"
#include "support/BookBuilder.h"
#include "support/TableSnapshot.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

// The year ends on 12/29 because 1393 is no leap year.
inline const PeriodDates Year93{QStringLiteral("1393/01/01"), QStringLiteral("1393/12/29")};

// A small book in period 93 and an empty period 94 made from it.
// Chart (level 1 one digit, level 2 two digits), kinds of the level-1 heads:
//   1 current assets: 101 cash, 102 receivables (sub-headings A and B)
//   3 current liabilities: 301 suppliers
//   4 no kind: 401
//   5 equity: 501 capital, 502 profit and loss
//   6 income: 601 sales
//   7 expenses: 701 wages
//   8 memorandum: 801, 802
//   9 kind 9: 901
// Projects 1 and 2, cost centre 1. Definitive vouchers:
//   101 Dr 1,500,000                     501 Cr 1,500,000
//   701 Dr   300,000 (P1)                101 Cr   300,000
//   102 Dr   800,000 (A, P1)             601 Cr   800,000 (P1)
//   102 Dr   400,000 (B, P2, C1)         601 Cr   400,000 (P2, C1)
//   701 Dr   700,000 (P2)                301 Cr   700,000 (P2)
//   301 Dr   200,000 (P1)                101 Cr   200,000
//   801 Dr    50,000                     802 Cr    50,000
//   901 Dr    10,000                     401 Cr    10,000
// and a temporary one that never counts: 101 Dr 999, 501 Cr 999.
struct YearBooks
{
    YearBooks()
    {
        ok = f.ok && f.create(93) > 0;
        // LoadDoreFrom loads the period that CurDoreID names, so the id has to be set first.
        CurDoreID = Sql::first(f.main(), QStringLiteral("SELECT ID_Dore FROM H_Dore WHERE Code_Dore = 93")).toInt();
        ok = ok && LoadDoreFrom(f.main(), f.fiscalSlot, f.where);
        if (!ok) {
            qWarning("period 93 was not made");
            return;
        }
        // Kind 9 must exist before head 9 refers to it below.
        ok = exec(QStringLiteral("INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (9, 'k9')"));
        BookBuilder chart(db());
        chart.level(1, 1, QStringLiteral("kol"));
        chart.level(2, 2, QStringLiteral("moin"));
        ok = ok && chart.ok();
        // Groups come before leaves, since a leaf needs its parent's row; 0 is stored as no kind.
        const QList<std::pair<const char *, int>> heads = {{"1", 1}, {"3", 3}, {"4", 0}, {"5", 5},
                                                           {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}};
        for (const auto &[code, kind] : heads)
            account(QLatin1String(code), kind);
        // Leaves get no kind of their own; balances() finds it through the first digit of the
        // code.
        for (const char *code : {"101", "102", "301", "401", "501", "502", "601", "701", "801", "802", "901"})
            account(QLatin1String(code), 0);
        for (const char *code : {"A", "B"}) {
            const qint64 sf = insert(QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES (?, ?) "
                                                    "RETURNING ID_SF"),
                                     {QLatin1String(code), QStringLiteral("sf ") + QLatin1String(code)});
            // A voucher line carries the id of this link and not the heading's, so the link id is
            // what is kept. Account 102 must already be in ids.
            links[QLatin1String(code)] = insert(QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?) "
                                                               "RETURNING ID_SFH"),
                                                {sf, ids.value(QStringLiteral("102"))});
        }
        p1 = insert(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (1, 'p1') RETURNING ID_Pr"));
        p2 = insert(QStringLiteral("INSERT INTO H_Project (Code_Pr, Name_Pr) VALUES (2, 'p2') RETURNING ID_Pr"));
        c1 = insert(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (1, 'c1') RETURNING ID_Hz"));

        // After the code come debit, credit, sub-heading link, project and cost centre, with 0 for
        // none. The two sides of a voucher are equal.
        post({l("101", 1500000, 0), l("501", 0, 1500000)});
        post({l("701", 300000, 0, 0, p1), l("101", 0, 300000)});
        post({l("102", 800000, 0, links["A"], p1), l("601", 0, 800000, 0, p1)});
        post({l("102", 400000, 0, links["B"], p2, c1), l("601", 0, 400000, 0, p2, c1)});
        post({l("701", 700000, 0, 0, p2), l("301", 0, 700000, 0, p2)});
        post({l("301", 200000, 0, 0, p1), l("101", 0, 200000)});
        post({l("801", 50000, 0), l("802", 0, 50000)});
        post({l("901", 10000, 0), l("401", 0, 10000)});
        // A reader that wrongly counts temporary vouchers shows cash and capital off by 999, which
        // no other amount here hides.
        post({l("101", 999, 0), l("501", 0, 999)}, SanadTemporary);

        if (!ok)
            qWarning("the book of period 93 was not made");
        // Each step needs the one before it, and && skips the rest after the first failure.
        ok = ok && f.create(94) > 0;
        ok = ok && FindTargetPeriod(f.main(), 94, 93, target) == TargetLookup::Found;
        ok = ok && OpenTargetDatabase(f.where, 94, next);
        if (!ok)
            qWarning("period 94 was not made");
    }

    Database &db() { return f.fiscal(); }

    // Reports a failure but leaves ok alone, so the caller must use the result; insert() below
    // clears ok itself.
    bool exec(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::exec(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        return r.ok;
    }
    // Meant for statements with RETURNING, whose first value is the new id. A failure is
    // remembered in ok, so a run of calls can be checked once at the end.
    qint64 insert(const QString &sql, const QVariantList &values = {})
    {
        const DbResult r = Sql::first(db(), sql, values);
        if (!r)
            qWarning("%s: %s", qPrintable(sql), qPrintable(r.error.text()));
        ok = ok && r.ok;
        return r.toInt();
    }
    // An account of the chart: a group of one digit on level 1, else a leaf
    // of two under its group; `kind` 0 for none.
    void account(const QString &code, int kind)
    {
        BookBuilder chart(db());
        // 101 splits into parent 1 and its own part 01 on level 2; a single digit has no parent
        // and goes on level 1. The id is kept under the full code.
        const QString parent = code.size() > 1 ? code.left(1) : QString();
        ids[code] = chart.account(parent, code.mid(parent.size()), code.size() > 1 ? 2 : 1, QStringLiteral("h ") + code,
                                  kind ? QVariant(kind) : QVariant());
        ok = ok && chart.ok();
    }
    VoucherLine l(const char *code, qint64 debit, qint64 credit, qint64 sfh = 0, qint64 pr = 0, qint64 hz = 0)
    {
        VoucherLine line;
        // An unknown code gives account id 0, so accounts have to be made before their lines.
        line.accountId = ids.value(QLatin1String(code));
        line.debit = debit;
        line.credit = credit;
        line.sarfaslLinkId = sfh;
        line.projectId = pr;
        line.costCentreId = hz;
        line.description = QStringLiteral("ثبت");
        return line;
    }
    qint64 post(const QList<VoucherLine> &lines, int state = SanadDefinitive, const QString &date = "1393/02/01")
    {
        VoucherHeader h;
        // Numbers count up from 1, so the constructor's nine vouchers take 1 to 9 and later ones
        // go on from 10.
        h.code = ++lastCode;
        h.date = date;
        h.userId = 1;
        h.state = state;
        const VoucherSave s = SaveVoucher(db(), h, lines, true, {}, Year93);
        if (!s)
            qWarning("voucher not saved: %s", qPrintable(s.failure.error.text()));
        ok = ok && s.ok;
        return s.id;
    }
    bool makeDefinitive(Database &on, qint64 voucherId)
    {
        // The header is set first and the lines are then brought into step with it. State 2 passes
        // the BGN > 1 test in balances().
        return Sql::exec(on, QStringLiteral("UPDATE Sanad SET BGN = 2 WHERE ID_S = ?"), {voucherId}).ok &&
               SyncLineState(on, voucherId).ok;
    }
    // The profit-and-loss voucher made and definitive, so that the balance
    // sheet's definitive balances close.
    bool closeIncome()
    {
        // By the book above, sales of 1,200,000 less wages of 1,000,000 leave a profit of 200,000.
        // Cash 1,000,000 and receivables 1,200,000 then equal suppliers 500,000, capital 1,500,000
        // and that profit.
        const YearEndRun pl = MakeProfitAndLoss(db(), profitAndLoss());
        return pl.ok && makeDefinitive(db(), pl.voucherId);
    }

    // The lines of a voucher as "code|sub-heading|project|cost centre|debit|credit".
    static QStringList lines(Database &on, qint64 voucherId)
    {
        QStringList out;
        // Left joins keep lines that have no sub-heading, project or cost centre. The first line
        // of the fourth voucher reads 102|B|2|1|400000|0.
        Sql::forEach(on,
                     QStringLiteral("SELECT H.Code_H, COALESCE(SF.Code_SF, ''), P.Code_Pr, Z.Code_Hz, SS.Bed, SS.Bes "
                                    "FROM SSanad SS JOIN Norek H ON H.ID_H = SS.ID_H "
                                    "LEFT JOIN H_Sarfasl_H SH ON SH.ID_SFH = SS.ID_SFH "
                                    "LEFT JOIN H_Sarfasl SF ON SF.ID_SF = SH.ID_SF "
                                    "LEFT JOIN H_Project P ON P.ID_Pr = SS.ID_Pr "
                                    "LEFT JOIN H_Hazine Z ON Z.ID_Hz = SS.ID_Hz "
                                    "WHERE SS.ID_S = ? ORDER BY SS.ID_SS"),
                     {voucherId}, [&](const QSqlQuery &q) {
                         QStringList cells;
                         for (int i = 0; i < 6; ++i)
                             cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
                         out << cells.join(QLatin1Char('|'));
                         return true;
                     });
        return out;
    }
    // Net debit per account, sub-heading, project and cost centre over the
    // counted vouchers, for the given kinds of the level-1 head.
    static QStringList balances(Database &on, const QString &kinds)
    {
        QStringList out;
        // Gives one entry per account code, such as 101=1000000 for kind 1: 1,500,000 less 300,000
        // and 200,000. An account without counted lines is absent, and so is 401, whose head has
        // no kind. The kinds are a comma-separated list put into the SQL text, as one bound value
        // cannot fill an IN list.
        Sql::forEach(on,
                     QStringLiteral("SELECT H.Code_H, CAST(SUM(SS.Bed) - SUM(SS.Bes) AS BIGINT) FROM SSanad SS "
                                    "JOIN Sanad S ON S.ID_S = SS.ID_S JOIN Norek H ON H.ID_H = SS.ID_H "
                                    "JOIN Norek A ON A.Code_H = SUBSTR(H.Code_H, 1, 1) "
                                    "WHERE S.BGN > 1 AND A.ID_Noe IN (%1) GROUP BY H.Code_H ORDER BY H.Code_H")
                         .arg(kinds),
                     {}, [&](const QSqlQuery &q) {
                         out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
                         return true;
                     });
        return out;
    }
    // Every voucher row of a period, for "nothing changed" checks.
    static QStringList everything(Database &on)
    {
        QStringList out;
        for (const char *table : {"Sanad", "SSanad", "H_Sanad_Payan"}) {
            QSqlQuery q(on.sql());
            if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table))))
                return FailedRead(q.lastError().text());
            while (q.next()) {
                QStringList cells;
                // Null gets a text of its own, so a null that turns into an empty string counts as
                // a change.
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                out << cells.join(QLatin1Char('|'));
            }
            // Ends a table's rows, so that a row cannot pass from one table to the next unnoticed.
            out << QStringLiteral("--");
        }
        return out;
    }

    ClosingRequest closing(YearEndSplit split = {}) const
    {
        // Closes on the last day of 93 and opens on the first day of 94. The target is filled at
        // the end of the constructor, so this needs ok to be true. User 7 differs from user 1 of
        // the posted vouchers.
        ClosingRequest r;
        r.workingDates = Year93;
        r.workingCode = 93;
        r.target = target;
        r.split = split;
        r.closingDate = QStringLiteral("1393/12/29");
        r.closingDescription = QStringLiteral("بستن حسابها");
        r.openingDate = QStringLiteral("1394/01/01");
        r.openingDescription = QStringLiteral("سند افتتاحيه");
        r.userId = 7;
        return r;
    }
    ProfitAndLossRequest profitAndLoss() const
    {
        ProfitAndLossRequest r;
        r.workingDates = Year93;
        r.date = QStringLiteral("1393/12/29");
        r.description = QStringLiteral("بستن حسابها");
        // The result goes to account 502, whose id is 0 if the chart was not made.
        r.accountId = ids.value(QStringLiteral("502"));
        r.userId = 7;
        return r;
    }

    // Declared first and so destroyed last, after next, which is open on a period that this
    // fixture made.
    PeriodFixture f;
    bool ok = false;
    QHash<QString, qint64> ids;
    // Ids of H_Sarfasl_H rows under the sub-heading's code, A or B.
    QHash<QString, qint64> links;
    qint64 p1 = 0, p2 = 0, c1 = 0;
    qint64 lastCode = 0;
    TargetPeriod target;
    Database next;
};
