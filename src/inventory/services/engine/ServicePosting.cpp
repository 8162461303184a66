/*
 * Turns a stored service invoice into its voucher lines. A snapshot of accounts and amounts is
 * read from the database, a pure calculation makes balanced lines of it, and the writer adds them
 * to the voucher named by the posting context. The invoice and its lines must already be stored,
 * because only the tables are consulted.
 */
#include "inventory/services/engine/ServicePosting.h"

#include "core/Database.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace {
// Lines sharing all four fields are merged, even when they come from different service kinds.
auto groupKey(const AutoLine &l)
{
    return std::make_tuple(l.accountId, l.sarfaslLinkId, l.projectId, l.costCentreId);
}

qint64 idOf(const QSqlQuery &q, int i)
{
    return q.value(i).isNull() ? 0 : q.value(i).toLongLong();
}
} // namespace

// Lines of 300 on account A, 500 on B and 100 on A with a discount of 50 give a party debit of
// 850, a discount debit of 50, then credits of 400 on A and 500 on B: 900 on each side.
QList<AutoLine> ServiceVoucherLines(const ServicePostingSnapshot &s)
{
    QList<AutoLine> credits;
    qint64 total = 0;
    for (const ServicePostingSnapshot::Line &l : s.lines) {
        total += l.amount;
        auto same = std::find_if(credits.begin(), credits.end(),
                                 [&](const AutoLine &c) { return groupKey(c) == groupKey(l.kind); });
        if (same == credits.end()) {
            // Copies the kind's account fields, then sets both amounts afresh.
            AutoLine c = l.kind;
            c.debit = 0;
            c.credit = l.amount;
            credits << c;
        } else {
            same->credit += l.amount;
        }
    }
    // Equal amounts keep the order of their first line.
    std::stable_sort(credits.begin(), credits.end(),
                     [](const AutoLine &a, const AutoLine &b) { return a.credit < b.credit; });

    QList<AutoLine> out;
    AutoLine party = s.party;
    party.debit = total - s.discount;
    party.credit = 0;
    out << party; // also when it comes to 0: the whole total was discounted
    if (s.discount > 0) {
        AutoLine d = s.discountAccount;
        d.debit = s.discount;
        d.credit = 0;
        out << d;
    }
    return out + credits;
}

DbResult ReadServicePostingSnapshot(Database &db, qint64 id, ServicePostingSnapshot *out)
{
    *out = ServicePostingSnapshot();
    // The inner join makes an invoice whose party row is missing come back as not found.
    DbResult head = Sql::first(db,
                               QStringLiteral("SELECT T.ID_H, T.ID_SFH, K.ID_Pr, K.ID_Hz, K.Takhfif, "
                                              "(SELECT S.ID_H_KH_TK FROM KH_Setting S), "
                                              "(SELECT S.ID_SFH_KH_TK FROM KH_Setting S) "
                                              "FROM KH_Khadamat K INNER JOIN H_TNorek T ON T.ID_HT = K.ID_HT "
                                              "WHERE K.ID_KH = ?"),
                               {id});
    if (!head.ok || !head.found)
        return head;
    // The invoice's project and cost centre go on the party and discount lines; the credit lines
    // carry those of their service kind.
    const qint64 project = head.toInt(2), centre = head.toInt(3);
    out->party = {head.toInt(0), head.toInt(1), project, centre, 0, 0};
    out->discount = head.toInt(4);
    out->discountAccount = {head.toInt(5), head.toInt(6), project, centre, 0, 0};
    const DbResult lines = Sql::forEach(
        db,
        QStringLiteral("SELECT S.ID_H, S.ID_SFH, S.ID_Pr, S.ID_Hz, L.Price * L.num "
                       "FROM KH_KKhadamat L INNER JOIN KH_SHarh S "
                       "ON S.Code_KHS = L.Code_KHS WHERE L.ID_KH = ? ORDER BY L.ID_KK"),
        {id}, [&](const QSqlQuery &q) {
            out->lines.append({{idOf(q, 0), idOf(q, 1), idOf(q, 2), idOf(q, 3), 0, 0}, q.value(4).toLongLong()});
            return true;
        });
    if (!lines)
        return lines;
    return head;
}

namespace {
// Wraps a rule of this file as a failed DbResult, so the caller handles it like a failed
// statement.
DbResult refused(const QString &why)
{
    DbResult r;
    r.error = QSqlError(why, why, QSqlError::UnknownError);
    return r;
}
} // namespace

DbResult WriteServiceInvoiceLines(Database &db, const PostingContext &context)
{
    ServicePostingSnapshot s;
    const DbResult read = ReadServicePostingSnapshot(db, context.documentId, &s);
    if (!read)
        return read;
    if (!read.found)
        return refused(QStringLiteral("service invoice %1 not found").arg(context.documentId));
    // The whole posting or none: never a voucher without its party or
    // discount line.
    if (s.party.accountId <= 0)
        return refused(QStringLiteral("the party of service invoice %1 has no account").arg(context.documentId));
    if (s.discount > 0 && s.discountAccount.accountId <= 0)
        return refused(QStringLiteral("no services discount account"));
    DbResult r;
    r.ok = true;
    // The first line that can't be added stops the loop, and its error is returned.
    for (const AutoLine &l : ServiceVoucherLines(s)) {
        r = AddSanadLine(db, context, l, context.lineText);
        if (!r)
            return r;
    }
    return r;
}
