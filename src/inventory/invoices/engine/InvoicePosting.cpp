/*
 * Turns an invoice into the debit and credit lines of its ledger voucher and writes them. A
 * snapshot of the invoice comes either from the stored rows or from the invoice a save is about to
 * write; both feed the same builder, which works in memory and touches no database. The write step
 * checks that the snapshot still fits the posting and that no account is missing before it inserts
 * the first line. A save hands over its snapshot and settings through a writer that captures them,
 * while the registered writer reads both from the database.
 */
#include "inventory/invoices/engine/InvoicePosting.h"

#include "core/Database.h"
#include "core/KeptStatements.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

struct Collected
{
    // Sort key of the line within its voucher; lines of one class are then ordered by their credit
    // amount.
    int cls = 0;
    InvoiceVoucherLine v;
};

qint64 lineCost(const PostingItemLine &l)
{
    // Rounds each line to a whole amount, halves away from zero: 2.5 units at 333 give 832.5,
    // stored as 833. The product is taken in long double so that, where that type is wider, large
    // amounts lose less precision than in double.
    return std::llround(static_cast<long double>(l.quantity) * l.costPrice);
}

qint64 lineAmount(const PostingItemLine &l)
{
    // Goes through LineAmount instead of multiplying here, so quantity, price and discount are
    // combined and rounded by that one function.
    InvoiceLine line;
    line.quantity = l.quantity;
    line.price = l.price;
    line.discount = l.discount;
    return LineAmount(line);
}

// Line groups: one per account pair and line project, in the order the
// lines first name them.
struct Group
{
    // `second` stays empty for the goods groups; the cost groups keep the purchases account there,
    // the other side of the cost of sales entry.
    AccountPair account, second;
    qint64 projectId = 0;
    qint64 amount = 0;
};

void addTo(QList<Group> &groups, const AccountPair &account, const AccountPair &second, qint64 project, qint64 amount)
{
    // A plain search keeps the order of first appearance, which a hash would lose. Both parts of
    // both pairs and the project must match, so two subaccounts of one account stay separate
    // lines.
    for (Group &g : groups) {
        if (g.account.ID_H == account.ID_H && g.account.ID_SFH == account.ID_SFH && g.second.ID_H == second.ID_H &&
            g.second.ID_SFH == second.ID_SFH && g.projectId == project) {
            g.amount += amount;
            return;
        }
    }
    groups << Group{account, second, project, amount};
}

} // namespace

// A save runs this twice: prepareVoucher calls it with an empty text to find missing accounts
// before anything is written, and the writer calls it again with the real text. The text must
// therefore never influence which lines or missing names come out.
InvoiceVoucherLines BuildInvoiceVoucherLines(const InvoicePostingSnapshot &inv, const InvoiceSettings &settings,
                                             const QString &lineText)
{
    const int kind = inv.kind;
    const bool sales = kind == KindSale || kind == KindSalesReturn;
    // A return takes the sides of its invoice the other way round.
    const bool reversed = kind == KindPurchaseReturn || kind == KindSalesReturn;

    QList<Group> groups, costGroups;
    qint64 p = 0;
    for (const PostingItemLine &l : inv.lines) {
        // The amount is rounded per line and the same value goes into both the total and its
        // group, so the groups add up exactly to `p` and the voucher can balance.
        const qint64 g = lineAmount(l);
        p += g;
        addTo(groups, sales ? l.sales : l.purchases, {}, l.projectId, g);
        if (sales)
            addTo(costGroups, l.costOfSales, l.purchases, l.projectId, lineCost(l));
    }
    qint64 h = 0;
    // Costs are signed: a negative one lowers the party's amount here and later gets a line of its
    // own on the opposite side.
    for (const PostingCostLine &c : inv.costs)
        h += c.amount;
    const qint64 m = inv.taxed ? inv.vat : 0;
    const qint64 a = inv.taxed ? inv.duty : 0;
    // The amount that balances the other lines. For a purchase with goods 1000, discount 100,
    // costs +50 and -20, VAT 90 and duty 10, it is 1030: the debits 1000 + 50 + 90 + 10 equal the
    // credits 1030 + 100 + 20, both 1150. A change to one term needs the same change in the lines
    // added below.
    const qint64 partyAmount = p - inv.discount + h + m + a;
    const AccountPair discountAccount = sales ? settings.salesDiscount : settings.purchaseDiscount;

    InvoiceVoucherLines out;
    QList<Collected> lines;
    // `debitSide` says on which side the amount stands for the invoice kind
    // before a return swaps it.
    const auto add = [&](int cls, const char *what, const AccountPair &acc, qint64 project, qint64 centre,
                         qint64 amount, bool debitSide, const QString &text) {
        // For example, VAT is passed with `debitSide` false: a sale gives false and credits it, a
        // sales return gives true and debits it.
        const bool debit = debitSide != reversed;
        Collected c;
        c.cls = cls;
        c.v.line.accountId = acc.ID_H;
        c.v.line.sarfaslLinkId = acc.ID_SFH;
        c.v.line.projectId = project;
        c.v.line.costCentreId = centre;
        (debit ? c.v.line.debit : c.v.line.credit) = amount;
        c.v.description = text;
        // Sales keep only lines above zero; purchases keep every line.
        if (sales && amount <= 0)
            return;
        // Tested after the amount filter, so a sales line that is dropped does not ask for an
        // account. prepareVoucher reports only the first missing name, so the order of the `add`
        // calls decides which account a refusal speaks of.
        if (acc.ID_H <= 0) {
            out.missing << QLatin1String(what);
            return;
        }
        lines << c;
    };
    const auto costText = [&](const PostingCostLine &c) {
        return (c.description + QLatin1Char(' ') + lineText).left(250);
    };

    if (sales) {
        // Classes order a sale's voucher: party, discount and taxes, costs
        // taken off, sales and costs added, cost of sales; a return's:
        // sales, discount and taxes, party and costs added, costs taken
        // off, cost of sales.
        add(reversed ? 3 : 1, "party", inv.party, inv.projectId, inv.costCentreId, partyAmount, true, lineText);
        if (inv.discount > 0)
            add(2, "discount", discountAccount, inv.projectId, inv.costCentreId, inv.discount, true, lineText);
        if (m > 0)
            add(2, "vat", settings.vat, inv.projectId, inv.costCentreId, m, false, lineText);
        if (a > 0)
            add(2, "duty", settings.duty, inv.projectId, inv.costCentreId, a, false, lineText);
        // A cost taken off is added as a positive amount on the party's side; a cost of exactly
        // zero matches neither this loop nor the one for added costs.
        for (const PostingCostLine &c : inv.costs)
            if (c.amount < 0)
                add(reversed ? 4 : 3, "cost", c.account, c.projectId, c.costCentreId, -c.amount, true, costText(c));
        for (const Group &g : std::as_const(groups))
            add(reversed ? 1 : 4, "sales", g.account, g.projectId, 0, g.amount, false, lineText);
        for (const PostingCostLine &c : inv.costs)
            if (c.amount > 0)
                add(reversed ? 3 : 4, "cost", c.account, c.projectId, c.costCentreId, c.amount, false, costText(c));
        // Each pair debits and credits the same amount, so it balances by itself and has no part
        // in the party's amount. A group without a cost of sales account is skipped silently, but
        // one that has it and lacks the purchases account is reported as missing.
        for (const Group &g : std::as_const(costGroups)) {
            // Cost of sales only where the warehouse names its account.
            if (g.account.ID_H <= 0 || g.amount <= 0)
                continue;
            // Class 9 is above every other class used here, which puts these pairs at the end. On
            // a return the sides swap: the purchases account is debited and the cost of sales
            // credited.
            add(9, "cost of sales", g.account, g.projectId, 0, g.amount, true, lineText);
            add(9, "purchases", g.second, g.projectId, 0, g.amount, false, lineText);
        }
    } else {
        for (const Group &g : std::as_const(groups))
            add(0, "purchases", g.account, g.projectId, 0, g.amount, true, lineText);
        add(0, "party", inv.party, inv.projectId, inv.costCentreId, partyAmount, false, lineText);
        // The tests on discount and taxes matter in this branch, because `add` keeps zero amounts
        // for purchases: without them an invoice with no discount would get an empty line and be
        // asked for a discount account.
        if (inv.discount > 0)
            add(0, "discount", discountAccount, inv.projectId, inv.costCentreId, inv.discount, false, lineText);
        if (m > 0)
            add(0, "vat", settings.vat, inv.projectId, inv.costCentreId, m, true, lineText);
        if (a > 0)
            add(0, "duty", settings.duty, inv.projectId, inv.costCentreId, a, true, lineText);
        // Writes one sign of the costs per call, by absolute amount. Zero counts as not negative,
        // so a purchase keeps a zero cost as a line and needs its account.
        const auto costs = [&](bool negative) {
            for (const PostingCostLine &c : inv.costs)
                if ((c.amount < 0) == negative)
                    add(0, "cost", c.account, c.projectId, c.costCentreId, std::llabs(c.amount), !negative,
                        costText(c));
        };
        // A purchase lists the costs taken off first, a return those added.
        costs(!reversed);
        costs(reversed);
    }
    // Within a class, debit lines have credit 0 and come before credits above zero, which then
    // rise by amount. A purchase has a single class, so a discount of 100 is listed before a party
    // credit of 900. The sort must be stable, since lines with equal credit, all debits among
    // them, rely on the order they were added in.
    std::stable_sort(lines.begin(), lines.end(), [](const Collected &x, const Collected &y) {
        return x.cls != y.cls ? x.cls < y.cls : x.v.line.credit < y.v.line.credit;
    });
    for (const Collected &c : std::as_const(lines))
        out.lines << c.v;
    return out;
}

// A missing header is a successful read with `found` false, while a failed query leaves `ok` false
// and carries the failure. Both flags are set together only after the header, lines and costs have
// all been read.
PostingSnapshotRead ReadPostingSnapshot(Database &db, qint64 invoiceId)
{
    PostingSnapshotRead out;
    InvoicePostingSnapshot &s = out.snapshot;
    DbResult r =
        Sql::first(db,
                   QStringLiteral("SELECT f.Noe_F, t.ID_H, t.ID_SFH, f.ID_Pr, f.ID_hz, f.Takhfif_Kol, f.Is_ML, "
                                  "f.Price_ML, f.Price_AS FROM A_Faktor f LEFT JOIN H_TNorek t ON t.ID_HT = "
                                  "f.ID_HT WHERE f.ID_F = ?"),
                   {invoiceId});
    if (!r) {
        out.failure = r;
        return out;
    }
    if (!r.found) {
        out.ok = true;
        return out;
    }
    s.id = invoiceId;
    s.kind = int(r.toInt(0));
    s.party = {r.toInt(1), r.toInt(2)};
    s.projectId = r.toInt(3);
    s.costCentreId = r.toInt(4);
    s.discount = r.toInt(5);
    s.taxed = r.toInt(6) > 0;
    s.vat = r.toInt(7);
    s.duty = r.toInt(8);
    // The left joins keep an item line even when its group or warehouse is absent; its account ids
    // then read as 0 and the builder treats them as not set. The key order matters because the
    // voucher's groups follow the order of the lines.
    r = Sql::forEach(db,
                     QStringLiteral("SELECT l.Num_K, l.Price, l.Takhfif, l.Price_M, a.ID_Pr, a.ID_H_Kharid, "
                                    "a.ID_SFH_Kharid, a.ID_H_Forosh, a.ID_SFH_Forosh, a.ID_H_Baha, a.ID_SFH_Baha "
                                    "FROM A_FFaktor l LEFT JOIN A_Kala k ON k.ID_K = l.ID_K LEFT JOIN A_Groh g ON "
                                    "g.ID_G = k.ID_G LEFT JOIN A_TAnbar a ON a.ID_AN = g.ID_AN WHERE l.ID_F = ? "
                                    "ORDER BY l.ID_FF"),
                     {invoiceId}, [&](const QSqlQuery &q) {
                         PostingItemLine l;
                         l.quantity = q.value(0).toDouble();
                         l.price = q.value(1).toLongLong();
                         l.discount = q.value(2).toLongLong();
                         l.costPrice = q.value(3).toLongLong();
                         l.projectId = q.value(4).toLongLong();
                         l.purchases = {q.value(5).toLongLong(), q.value(6).toLongLong()};
                         l.sales = {q.value(7).toLongLong(), q.value(8).toLongLong()};
                         l.costOfSales = {q.value(9).toLongLong(), q.value(10).toLongLong()};
                         s.lines << l;
                         return true;
                     });
    if (!r) {
        out.failure = r;
        return out;
    }
    r = Sql::forEach(db,
                     QStringLiteral("SELECT c.Price, c.Sharh, h.ID_H, h.ID_SFH, h.ID_Pr, h.ID_Hz FROM A_FHazine c "
                                    "LEFT JOIN A_Hazine h ON h.Code_HF = c.Code_HF WHERE c.ID_F = ? ORDER BY c.ID_HF"),
                     {invoiceId}, [&](const QSqlQuery &q) {
                         PostingCostLine c;
                         c.amount = q.value(0).toLongLong();
                         c.description = q.value(1).toString();
                         c.account = {q.value(2).toLongLong(), q.value(3).toLongLong()};
                         c.projectId = q.value(4).toLongLong();
                         c.costCentreId = q.value(5).toLongLong();
                         s.costs << c;
                         return true;
                     });
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    out.found = true;
    return out;
}

// For a new invoice the id is not yet known when the checks call this; postInvoice puts the real
// key into the snapshot before it builds the writer.
PostingSnapshotRead SavedInvoiceSnapshot(Database &db, const Invoice &invoice, qint64 invoiceId,
                                         const QList<qint64> &costPrices, const AccountPair &party, qint64 vat,
                                         qint64 duty)
{
    PostingSnapshotRead out;
    InvoicePostingSnapshot &s = out.snapshot;
    s.id = invoiceId;
    s.kind = invoice.kind;
    s.party = party;
    s.projectId = invoice.projectId;
    s.costCentreId = invoice.costCentreId;
    s.discount = invoice.discount;
    s.taxed = invoice.taxed;
    // Zeroed when the invoice is not taxed, just as writeHeader stores them.
    s.vat = invoice.taxed ? vat : 0;
    s.duty = invoice.taxed ? duty : 0;

    // The warehouse accounts of each item, as the stored lines join them (an
    // item without a warehouse has none, and its posting names what is
    // missing).
    QHash<qint64, PostingItemLine> accounts;
    QString marks;
    QVariantList ids;
    // One placeholder and one value per distinct item: items 7, 9, 7 give "?, ?" with 7 and 9. On
    // the save path checkInvoice has already returned for an invoice without lines, so the list is
    // not empty.
    for (const InvoiceLine &l : invoice.lines) {
        if (ids.contains(l.itemId))
            continue;
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        ids << l.itemId;
    }
    DbResult r = Sql::forEachKept(
        db,
        QStringLiteral("SELECT k.ID_K, a.ID_Pr, a.ID_H_Kharid, a.ID_SFH_Kharid, a.ID_H_Forosh, a.ID_SFH_Forosh, "
                       "a.ID_H_Baha, a.ID_SFH_Baha FROM A_Kala k LEFT JOIN A_Groh g ON g.ID_G = k.ID_G LEFT JOIN "
                       "A_TAnbar a ON a.ID_AN = g.ID_AN WHERE k.ID_K IN (%1)")
            .arg(marks),
        ids, [&](const QSqlQuery &q) {
            PostingItemLine &l = accounts[q.value(0).toLongLong()];
            l.projectId = q.value(1).toLongLong();
            l.purchases = {q.value(2).toLongLong(), q.value(3).toLongLong()};
            l.sales = {q.value(4).toLongLong(), q.value(5).toLongLong()};
            l.costOfSales = {q.value(6).toLongLong(), q.value(7).toLongLong()};
            return true;
        });
    if (!r) {
        out.failure = r;
        return out;
    }
    for (qsizetype i = 0; i < invoice.lines.size(); ++i) {
        const InvoiceLine &l = invoice.lines.at(i);
        // A copy, so two lines of the same item share the accounts but keep their own quantity and
        // prices. An item the query did not return gets empty accounts.
        PostingItemLine p = accounts.value(l.itemId);
        p.quantity = l.quantity;
        p.price = l.price;
        p.discount = l.discount;
        // Matched by position, so `costPrices` must run parallel to the invoice's lines; an index
        // past its end yields 0.
        p.costPrice = costPrices.value(i);
        s.lines << p;
    }

    // Skipped without costs, as the IN list would have no placeholder.
    if (!invoice.costs.isEmpty()) {
        QHash<int, PostingCostLine> kinds;
        marks.clear();
        ids.clear();
        for (const InvoiceCost &c : invoice.costs) {
            if (ids.contains(c.code))
                continue;
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            ids << c.code;
        }
        r = Sql::forEachKept(
            db,
            QStringLiteral("SELECT Code_HF, ID_H, ID_SFH, ID_Pr, ID_Hz FROM A_Hazine WHERE Code_HF IN (%1)").arg(marks),
            ids, [&](const QSqlQuery &q) {
                PostingCostLine &c = kinds[q.value(0).toInt()];
                c.account = {q.value(1).toLongLong(), q.value(2).toLongLong()};
                c.projectId = q.value(3).toLongLong();
                c.costCentreId = q.value(4).toLongLong();
                return true;
            });
        if (!r) {
            out.failure = r;
            return out;
        }
        for (const InvoiceCost &c : invoice.costs) {
            // A cost kind that is gone has no account: the posting names it.
            PostingCostLine p = kinds.value(c.code);
            p.amount = c.amount;
            // As stored: A_FHazine.Sharh holds 100 characters.
            p.description = c.description.left(100);
            s.costs << p;
        }
    }
    out.ok = true;
    out.found = true;
    return out;
}

QString InvoiceLineText(int kind, const QString &number, const QString &description)
{
    using namespace InvoiceTexts;
    // Any kind other than the first three gets the sales return text. The cut to 100 characters
    // covers the opening words and the number too, so a long description loses its end.
    const char *start = kind == KindPurchase         ? LinePurchase
                        : kind == KindSale           ? LineSale
                        : kind == KindPurchaseReturn ? LinePurchaseReturn
                                                     : LineSalesReturn;
    return (QString::fromUtf8(start) + number + QLatin1Char(' ') + description).left(100);
}

QString InvoiceVoucherText(int kind)
{
    using namespace InvoiceTexts;
    const char *text = kind == KindPurchase         ? HeaderPurchase
                       : kind == KindSale           ? HeaderSale
                       : kind == KindPurchaseReturn ? HeaderPurchaseReturn
                                                    : HeaderSalesReturn;
    return QString::fromUtf8(text);
}

namespace {

// The invoice's lines from its snapshot, as read or as handed over.
DbResult writeSnapshotLines(Database &db, const PostingContext &context, const PostingSnapshotRead &read,
                            const InvoiceSettingsRead &settings)
{
    DbResult refused;
    refused.sql = QStringLiteral("invoice posting");
    // A stored invoice whose kind no longer matches the posting's variant is refused like a
    // missing one, since its lines would belong to another kind of voucher.
    if (!read.found || read.snapshot.kind != context.kind.variant) {
        refused.error = QSqlError(QString(), QStringLiteral("the invoice is gone"), QSqlError::UnknownError);
        return refused;
    }
    // Must follow the test on `found`: writeInvoiceLines does not load the settings for a missing
    // invoice, and this would then return a failure that says nothing.
    if (!settings.ok)
        return settings.failure;
    const InvoiceVoucherLines lines = BuildInvoiceVoucherLines(read.snapshot, settings.settings, context.lineText);
    // Stops before the first insert, so a voucher is not begun when one of its accounts is
    // missing.
    if (!lines.missing.isEmpty()) {
        refused.error =
            QSqlError(QString(), QStringLiteral("no account for: ") + lines.missing.join(QStringLiteral(", ")),
                      QSqlError::UnknownError);
        return refused;
    }
    DbResult r;
    // Set by hand so that an invoice that yields no lines counts as written.
    r.ok = true;
    for (const InvoiceVoucherLine &l : lines.lines) {
        r = AddSanadLine(db, context, l.line, l.description);
        if (!r)
            return r;
    }
    return r;
}

// The registered writer: reads the stored invoice (a repost).
DbResult writeInvoiceLines(Database &db, const PostingContext &context)
{
    const PostingSnapshotRead read = ReadPostingSnapshot(db, context.documentId);
    if (!read.ok)
        return read.failure;
    InvoiceSettingsRead settings;
    if (read.found)
        settings = LoadInvoiceSettings(db);
    return writeSnapshotLines(db, context, read, settings);
}

} // namespace

LineWriter InvoiceLineWriter(const InvoicePostingSnapshot &snapshot, const InvoiceSettings &settings)
{
    // Captured by value, so the writer stays valid after the caller's snapshot and settings are
    // gone.
    return [snapshot, settings](Database &db, const PostingContext &context) {
        // A snapshot of another invoice is not this posting's.
        if (snapshot.id != context.documentId)
            return writeInvoiceLines(db, context);
        // Marked as successful reads so that handed-over data passes through the same checks as
        // data read from the database.
        PostingSnapshotRead read;
        read.ok = read.found = true;
        read.snapshot = snapshot;
        InvoiceSettingsRead handed;
        handed.ok = true;
        handed.settings = settings;
        return writeSnapshotLines(db, context, read, handed);
    };
}

void RegisterInvoiceLineWriters()
{
    // The kind serves as the variant, which writeSnapshotLines compares with the snapshot's kind;
    // registering another value would make every repost through this writer fail.
    for (const int kind : {int(KindPurchase), int(KindSale), int(KindPurchaseReturn), int(KindSalesReturn)})
        RegisterLineWriter(PostingKind{DocumentSource(kind), kind}, &writeInvoiceLines);
}
