#include "inventory/invoices/engine/InvoiceService.h"

#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/ErrorHandling.h"
#include "core/KeptStatements.h"
#include "core/MessageService.h"
#include "core/NextNumber.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoicePosting.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/engine/Kala_PA.h"
#include "inventory/invoices/engine/MovementSums.h"
#include "ledger/vouchers/engine/DocumentSave.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace {

using namespace InvoiceTexts;

InvoiceResult refused(const char *text, MessageType type, const char *field, const QString &title = QString())
{
    InvoiceResult r;
    r.outcome = InvoiceOutcome::Refused;
    r.message = QString::fromUtf8(text);
    r.messageType = int(type);
    r.field = QLatin1String(field);
    r.title = title;
    return r;
}

InvoiceResult failed(const DbResult &failure)
{
    InvoiceResult r;
    r.outcome = InvoiceOutcome::Failed;
    r.failure = failure;
    r.failure.ok = false;
    return r;
}

// An empty text is stored as "", never as null.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The kinds whose window shows the agent (all but purchases).
bool hasAgent(int kind)
{
    return kind != KindPurchase;
}

qint64 numberOf(const Invoice &invoice, bool *ok)
{
    return invoice.number.trimmed().toLongLong(ok);
}

NumberRule numberRule(int kind)
{
    NumberRule rule;
    rule.table = QStringLiteral("A_Faktor");
    rule.column = QStringLiteral("Code_F");
    rule.scopeWhere = QStringLiteral("Noe_F = ?");
    rule.scopeValues = {kind};
    return rule;
}

// Return lines against their source lines: the source must still be a line
// of the party's invoice of the source kind for the same item; the lines of
// one source together stay within what earlier returns left of it, each at
// most at its net unit price. Lines without a source are not limited.
bool checkReturnLines(Database &db, const Invoice &invoice, InvoiceResult &out)
{
    if (invoice.kind != KindPurchaseReturn && invoice.kind != KindSalesReturn)
        return true;
    QList<qint64> sources;
    QHash<qint64, double> wanted;
    for (const InvoiceLine &l : invoice.lines) {
        if (l.sourceLineId <= 0)
            continue;
        if (!wanted.contains(l.sourceLineId))
            sources << l.sourceLineId;
        wanted[l.sourceLineId] += l.quantity;
    }
    const QStringList notices = out.notices;
    for (const qint64 id : std::as_const(sources)) {
        const ReturnSource src = LoadReturnSource(db, id, invoice.id);
        if (!src.ok) {
            out = failed(src.failure);
            return false;
        }
        QString name;
        bool matches = src.found && src.invoiceKind == ReturnSourceKind(invoice.kind) && src.partyId == invoice.partyId;
        for (const InvoiceLine &l : invoice.lines)
            if (l.sourceLineId == id) {
                matches = matches && l.itemId == src.itemId;
                name = l.itemName.isEmpty() ? src.itemName : l.itemName;
            }
        if (!matches) {
            out = refused(ReturnSourceGone, MessageType::Warning, "MSH");
            out.notices = notices;
            return false;
        }
        if (wanted.value(id) > src.remaining() + QuantityEpsilon) {
            out = refused("", MessageType::Warning, "MSH");
            out.message = QString::fromUtf8(ReturnOverBefore) + name + QString::fromUtf8(ReturnOverMiddle) +
                          QString::number(std::max(0.0, src.remaining()), 'g', 12);
            out.notices = notices;
            return false;
        }
        for (const InvoiceLine &l : invoice.lines)
            if (l.sourceLineId == id && l.price - l.discount > src.netPrice()) {
                out = refused("", MessageType::Warning, "MSH");
                out.message = QString::fromUtf8(ReturnPriceBefore) + name + QString::fromUtf8(ReturnPriceAfter);
                out.notices = notices;
                return false;
            }
    }
    return true;
}

// The returns taken from the stored lines of the invoice `invoiceId`: those
// lines stay (the save rewrites lines by position), keep their items and at
// least what went back, and the invoice its kind. `lines` and `kind`: what
// the save writes, nullptr when the invoice is deleted. `refusal` receives "" when they are kept, else the
// refusal naming the returns that would lose their lines. The items are
// held by the caller, and a return holds its items, which are its source
// lines' items: no return is saved between this and the commit.
DbResult returnsTaken(Database &db, qint64 invoiceId, const QList<InvoiceLine> *lines, int kind, QString *refusal)
{
    struct Taken
    {
        qint64 itemId = 0;
        double returned = 0;
        int sourceKind = 0;
        QStringList returns;
    };
    QList<Taken> stored; // in key order
    qint64 lastLine = 0;
    const DbResult r = Sql::forEachKept(
        db,
        QStringLiteral("SELECT s.ID_FF, s.ID_K, r.Num_K, f.Noe_F, f.Code_F FROM A_FFaktor s "
                       "LEFT JOIN A_FFaktor r ON r.Source_FF = s.ID_FF AND r.ID_F <> s.ID_F "
                       "LEFT JOIN A_Faktor f ON f.ID_F = r.ID_F WHERE s.ID_F = ? ORDER BY s.ID_FF, f.Code_F"),
        {invoiceId}, [&](const QSqlQuery &q) {
            if (stored.isEmpty() || q.value(0).toLongLong() != lastLine) {
                lastLine = q.value(0).toLongLong();
                stored.append(Taken{q.value(1).toLongLong(), 0, 0, {}});
            }
            if (!q.value(3).isNull()) {
                stored.last().returned += q.value(2).toDouble();
                stored.last().sourceKind = ReturnSourceKind(int(q.value(3).toInt()));
                const QString name =
                    InvoiceLineText(int(q.value(3).toInt()), q.value(4).toString(), QString()).trimmed();
                if (!stored.last().returns.contains(name))
                    stored.last().returns << name;
            }
            return true;
        });
    if (!r)
        return r;
    QStringList returns;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const Taken &t = stored.at(i);
        if (t.returns.isEmpty())
            continue;
        const bool kept = lines && kind == t.sourceKind && i < lines->size() && lines->at(i).itemId == t.itemId &&
                          ToScaled(lines->at(i).quantity) >= ToScaled(t.returned);
        if (!kept)
            for (const QString &name : t.returns)
                if (!returns.contains(name))
                    returns << name;
    }
    *refusal = returns.isEmpty()
                   ? QString()
                   : QString::fromUtf8(ReturnsTaken) + QLatin1Char('\n') + returns.join(QLatin1Char('\n'));
    return r;
}

} // namespace

int ReturnSourceKind(int returnKind)
{
    return returnKind == KindPurchaseReturn ? KindPurchase : returnKind == KindSalesReturn ? KindSale : 0;
}

ReturnSource LoadReturnSource(Database &db, qint64 sourceLineId, qint64 exceptInvoiceId)
{
    ReturnSource out;
    DbResult r = Sql::first(db,
                            QStringLiteral("SELECT l.ID_F, f.Noe_F, f.ID_HT, l.ID_K, k.Code_K, k.Name_K, v.Name_VH, "
                                           "l.Num_K, l.Price, l.Takhfif, l.Price_M FROM A_FFaktor l "
                                           "JOIN A_Faktor f ON f.ID_F = l.ID_F "
                                           "LEFT JOIN A_Kala k ON k.ID_K = l.ID_K "
                                           "LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH WHERE l.ID_FF = ?"),
                            {sourceLineId});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    if (!r.found)
        return out;
    out.found = true;
    out.lineId = sourceLineId;
    out.invoiceId = r.toInt(0);
    out.invoiceKind = int(r.toInt(1));
    out.partyId = r.toInt(2);
    out.itemId = r.toInt(3);
    out.itemCode = r.value(4).toString();
    out.itemName = r.value(5).toString();
    out.unitName = r.value(6).toString();
    out.quantity = r.value(7).toDouble();
    out.price = r.toInt(8);
    out.discount = r.toInt(9);
    out.costPrice = r.toInt(10);
    r = Sql::first(db,
                   QStringLiteral("SELECT COALESCE(SUM(Num_K), 0) FROM A_FFaktor WHERE Source_FF = ? AND ID_F <> ?"),
                   {sourceLineId, exceptInvoiceId});
    if (!r) {
        out.ok = false;
        out.failure = r;
        return out;
    }
    out.returned = r.value().toDouble();
    return out;
}

namespace {

// The agent's two accounts (A_Vizitor: payable, distribution cost).
struct AgentAccounts
{
    AccountPair payable, distribution;
};

// What the checks read and the save uses again: the sale's item figures,
// the party's account, the settings, each line's cost price and, for the
// kinds that post, the voucher's snapshot and the agent's accounts.
struct CheckReads
{
    SaleFiguresRead figures;
    AccountPair party;
    InvoiceSettings settings;
    QList<qint64> costs; // Price_M of each line
    InvoicePostingSnapshot snapshot;
    std::optional<AgentAccounts> agent; // a sale or sales return with a fee
    bool voucherLines = false;          // the posting has a line to write
};

// The refusal of an account the voucher needs and that is not set, by the
// name BuildInvoiceVoucherLines gives it.
InvoiceResult missingAccount(const QString &what, int kind)
{
    const bool sales = kind == KindSale || kind == KindSalesReturn;
    if (what == QLatin1String("party"))
        return refused(NoLedgerLink, MessageType::Warning, "Z_TNorek(0)");
    if (what == QLatin1String("discount"))
        return refused(sales ? NoSalesDiscountAccount : NoPurchaseDiscountAccount, MessageType::Warning, "TxTTakh");
    if (what == QLatin1String("vat"))
        return refused(NoVatAccount, MessageType::Warning, "CheBox(0)");
    if (what == QLatin1String("duty"))
        return refused(NoDutyAccount, MessageType::Warning, "CheBox(0)");
    if (what == QLatin1String("cost"))
        return refused(NoCostAccount, MessageType::Warning, "MSHM");
    if (what == QLatin1String("sales"))
        return refused(NoSalesAccount, MessageType::Warning, "MSH");
    return refused(NoStockAccount, MessageType::Warning, "MSH");
}

// Each line's cost price: a sale's is the item's moving average at the date
// without this invoice (from the figures the stock check read); a sales
// return keeps the returned line's (read from the source line when it has
// one); a purchase's and a purchase return's what was paid for the unit,
// its price less its discount, as the voucher posts the goods; a
// pro-forma line's its unit price.
bool costPrices(Database &db, const Invoice &invoice, CheckReads &reads, InvoiceResult &out)
{
    QHash<qint64, qint64> averages;
    reads.costs.clear();
    for (const InvoiceLine &l : invoice.lines) {
        if (invoice.kind == KindSalesReturn && l.sourceLineId > 0) {
            const DbResult cost =
                Sql::firstKept(db, QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_FF = ?"), {l.sourceLineId});
            if (!cost) {
                out = failed(cost);
                return false;
            }
            reads.costs << cost.toInt();
        } else if (invoice.kind == KindSale) {
            if (!averages.contains(l.itemId)) {
                // A new invoice (or one deleted meanwhile) has no lines to
                // leave out.
                const MovingAverage avg =
                    SaleCost(db, l.itemId, reads.figures.items.value(l.itemId), invoice.id, invoice.date);
                if (!avg) {
                    out = failed(avg.failure);
                    return false;
                }
                averages.insert(l.itemId, avg.cost);
            }
            reads.costs << averages.value(l.itemId);
        } else {
            reads.costs << (invoice.kind == KindSalesReturn ? l.returnedCost
                            : invoice.kind == KindProForma  ? l.price
                                                            : l.price - l.discount);
        }
    }
    return true;
}

// The voucher the save will post, built before anything is written: every
// account it needs must be set (else the refusal names it), and a voucher
// without a line (a sale whose amounts are all zero) is not made at all.
bool prepareVoucher(Database &db, const Invoice &invoice, const InvoiceTotals &totals, CheckReads &reads,
                    InvoiceResult &out)
{
    const PostingSnapshotRead snapshot =
        SavedInvoiceSnapshot(db, invoice, invoice.id, reads.costs, reads.party, totals.vat, totals.duty);
    if (!snapshot.ok) {
        out = failed(snapshot.failure);
        return false;
    }
    reads.snapshot = snapshot.snapshot;
    const InvoiceVoucherLines lines = BuildInvoiceVoucherLines(reads.snapshot, reads.settings, QString());
    if (!lines.missing.isEmpty()) {
        out = missingAccount(lines.missing.first(), invoice.kind);
        return false;
    }
    reads.agent.reset();
    if ((invoice.kind == KindSale || invoice.kind == KindSalesReturn) && invoice.agentFee > 0) {
        const DbResult a =
            Sql::firstKept(db, QStringLiteral("SELECT ID_H, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor WHERE ID_HV = ?"),
                           {invoice.agentId});
        if (!a) {
            out = failed(a);
            return false;
        }
        reads.agent = AgentAccounts{{a.toInt(0), a.toInt(1)}, {a.toInt(2), a.toInt(3)}};
        if (reads.agent->payable.ID_H <= 0 || reads.agent->distribution.ID_H <= 0) {
            out = refused(NoAgentAccounts, MessageType::Warning, "Z_VNorek(0)");
            return false;
        }
    }
    reads.voucherLines = !lines.lines.isEmpty() || reads.agent.has_value();
    return true;
}

// The refusal of a road that would leave the item `name` below zero.
InvoiceResult stockBelowZero(const QString &name)
{
    InvoiceResult r = refused("", MessageType::Warning, "MSH");
    r.message = QString::fromUtf8(StockShortBefore) + name + QString::fromUtf8(StockShortAfter);
    return r;
}

// The refusal of a sale or purchase return that takes more of the item
// `name` out than there is.
InvoiceResult stockShort(int kind, const QString &name)
{
    if (kind == KindPurchaseReturn)
        return refused(ReturnOverStock, MessageType::Warning, "MSH", QString::fromUtf8(ReturnOverStockTitle));
    return stockBelowZero(name);
}

InvoiceResult checkInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context, CheckReads &reads)
{
    if (invoice.lines.isEmpty()) {
        InvoiceResult r;
        r.outcome = InvoiceOutcome::NothingToSave;
        return r;
    }
    if (!IsInvoiceKind(invoice.kind))
        return failed(DbResult{});
    bool numeric = false;
    if (numberOf(invoice, &numeric) < 1 || !numeric)
        return refused(BelowMinimum, MessageType::Notice, "TxT(0)");
    if (invoice.partyId <= 0)
        return refused(Incomplete, MessageType::Notice, "Z_TNorek(0)");
    if (hasAgent(invoice.kind)) {
        if (invoice.agentId > 0 && invoice.agentFee < 1)
            return refused(BelowMinimum, MessageType::Notice, "Z_Price(0)");
        if (invoice.agentFee > 0 && invoice.agentId <= 0)
            return refused(Incomplete, MessageType::Notice, "Z_VNorek(0)");
    }

    InvoiceResult out;
    // A repeated item is allowed; each line says so once per twin.
    for (int i = 0; i < invoice.lines.size(); ++i)
        for (int j = 0; j < invoice.lines.size(); ++j)
            if (i != j && invoice.lines[i].itemId == invoice.lines[j].itemId)
                out.notices << QString::fromUtf8(RepeatedItem);

    if (invoice.id > 0) {
        QString taken;
        const DbResult r = returnsTaken(db, invoice.id, &invoice.lines, invoice.kind, &taken);
        if (!r)
            return failed(r);
        if (!taken.isEmpty()) {
            InvoiceResult t = refused("", MessageType::Warning, "MSH");
            t.message = taken;
            t.notices = out.notices;
            return t;
        }
    }

    if (invoice.kind == KindSale || invoice.kind == KindPurchaseReturn) {
        // Each item's quantity over the whole invoice against its stock plus
        // what this invoice held of it before.
        QList<qint64> items;
        QHash<qint64, double> wanted;
        QHash<qint64, QString> names;
        for (const InvoiceLine &l : invoice.lines) {
            if (!wanted.contains(l.itemId))
                items << l.itemId;
            wanted[l.itemId] += l.quantity;
            names.insert(l.itemId, l.itemName);
        }
        reads.figures = ReadSaleFigures(db, items, invoice.id, invoice.date);
        if (!reads.figures.ok)
            return failed(reads.figures.failure);
        for (const qint64 item : std::as_const(items)) {
            const SaleItemFigures f = reads.figures.items.value(item);
            if (wanted.value(item) > f.held + f.onHand + QuantityEpsilon) {
                InvoiceResult r = stockShort(invoice.kind, names.value(item));
                r.notices = out.notices;
                return r;
            }
        }
    }

    if (!checkReturnLines(db, invoice, out))
        return out;

    const DbResult party =
        Sql::firstKept(db, QStringLiteral("SELECT ID_H, ID_SFH FROM H_TNorek WHERE ID_HT = ?"), {invoice.partyId});
    if (!party)
        return failed(party);
    reads.party = {party.toInt(0), party.toInt(1)};
    if (party.toInt() <= 0) {
        InvoiceResult r = refused(NoLedgerLink, MessageType::Warning, "Z_TNorek(0)");
        r.notices = out.notices;
        return r;
    }
    if (!context.periodStart.isEmpty() &&
        (invoice.date < context.periodStart || invoice.date > context.periodEnd || invoice.date.size() != 10)) {
        InvoiceResult r =
            refused(DateOutsidePeriod, MessageType::Warning, "Z_Date(0)", QString::fromUtf8(DateErrorTitle));
        r.notices = out.notices;
        return r;
    }
    const InvoiceSettingsRead settings = LoadInvoiceSettings(db);
    if (!settings.ok)
        return failed(settings.failure);
    reads.settings = settings.settings;
    const InvoiceTotals totals = ComputeInvoiceTotals(invoice, settings.settings.rates);
    if (totals.payable < 0) {
        InvoiceResult r = refused(NegativePayable, MessageType::Warning, "TxTTakh");
        r.notices = out.notices;
        return r;
    }
    InvoiceResult refusal;
    if (!costPrices(db, invoice, reads, refusal) ||
        (IsPostedInvoiceKind(invoice.kind) && !prepareVoucher(db, invoice, totals, reads, refusal))) {
        refusal.notices = out.notices;
        return refusal;
    }
    out.outcome = InvoiceOutcome::Saved;
    out.vat = totals.vat;
    out.duty = totals.duty;
    return out;
}

} // namespace

InvoiceResult CheckInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context)
{
    CheckReads reads;
    return checkInvoice(db, invoice, context, reads);
}

AutoSanadAsk InvoiceAsk(const Invoice &invoice)
{
    AutoSanadAsk ask;
    ask.source = DocumentSource(invoice.kind);
    ask.documentId = invoice.id;
    ask.documentDate = invoice.date;
    ask.description = InvoiceVoucherText(invoice.kind);
    return ask;
}

namespace {

// Rewrites an invoice's child rows in place: stored rows overwritten in key
// order, rows added at the end (in one statement), the rest deleted. Keys
// follow positions. A `fresh` invoice has no rows yet: nothing to read.
DbResult rewriteRows(Database &db, bool fresh, const QString &table, const QString &key, qint64 invoiceId, int count,
                     const QString &update, const QString &insertHead,
                     const std::function<QVariantList(int row)> &values)
{
    QList<qint64> stored;
    DbResult r;
    r.ok = true;
    if (!fresh)
        r = Sql::forEachKept(db, QStringLiteral("SELECT %1 FROM %2 WHERE ID_F = ? ORDER BY %1").arg(key, table),
                             {invoiceId}, [&](const QSqlQuery &q) {
                                 stored << q.value(0).toLongLong();
                                 return true;
                             });
    if (!r)
        return r;
    QList<QVariantList> added;
    for (int i = 0; i < count; ++i) {
        QVariantList v = values(i);
        if (i < stored.size()) {
            v << stored[i];
            if (!(r = Sql::execKept(db, update, v)))
                return r;
        } else {
            v.prepend(invoiceId);
            added << v;
        }
    }
    if (!(r = Sql::insertRowsKept(db, insertHead, added)))
        return r;
    if (stored.size() > count) {
        r = count > 0 ? Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE ID_F = ? AND %2 > ?").arg(table, key),
                                  {invoiceId, stored[count - 1]})
                      : Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE ID_F = ?").arg(table), {invoiceId});
        if (!r)
            return r;
    }
    r.ok = true;
    return r;
}

} // namespace

namespace {

// The posting of an invoice as stored: its kind's source and texts, and the
// agent's pair of a sale or sales return with a fee.
// `known`: the agent's accounts as the checks read them (else read here).
bool invoiceRequest(Database &db, const Invoice &inv, qint64 id, int userId, PostingRequest &request, DbResult &failure,
                    const std::optional<AgentAccounts> &known = std::nullopt)
{
    request.kind = PostingKind{DocumentSource(inv.kind), inv.kind};
    request.documentId = id;
    request.documentDate = inv.date;
    request.headerText = InvoiceVoucherText(inv.kind);
    request.lineText = InvoiceLineText(inv.kind, inv.number.trimmed(), inv.description);
    request.userId = userId;
    if ((inv.kind != KindSale && inv.kind != KindSalesReturn) || inv.agentFee <= 0)
        return true;
    AgentAccounts accounts;
    if (known) {
        accounts = *known;
    } else {
        const DbResult a = Sql::first(
            db, QStringLiteral("SELECT ID_H, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor WHERE ID_HV = ?"), {inv.agentId});
        if (!a) {
            failure = a;
            return false;
        }
        accounts = AgentAccounts{{a.toInt(0), a.toInt(1)}, {a.toInt(2), a.toInt(3)}};
    }
    AutoLine payable{accounts.payable.ID_H, accounts.payable.ID_SFH, 0, 0, 0, 0};
    AutoLine distribution{accounts.distribution.ID_H, accounts.distribution.ID_SFH, 0, 0, 0, 0};
    // A sale debits the distribution cost and credits the agent; a return
    // takes the fee back the other way.
    AutoLine &debit = inv.kind == KindSale ? distribution : payable;
    AutoLine &credit = inv.kind == KindSale ? payable : distribution;
    debit.debit = inv.agentFee;
    credit.credit = inv.agentFee;
    request.agentPair = PostingRequest::AgentPair{request.lineText, debit, credit};
    return true;
}

// Holds the invoice's items, and each source line a return names, until
// the commit, so that two workstations moving one item or returning against
// one line are counted one after the other.
DbResult holdRows(Database &db, const Invoice &invoice)
{
    QList<qint64> items;
    for (const InvoiceLine &l : invoice.lines)
        items << l.itemId;
    DbResult r = HoldItems(db, items, MovementDocument::Invoice, invoice.id);
    if (!r || (invoice.kind != KindPurchaseReturn && invoice.kind != KindSalesReturn))
        return r;
    for (const InvoiceLine &l : invoice.lines)
        if (l.sourceLineId > 0) {
            r = Sql::exec(db, QStringLiteral("UPDATE A_FFaktor SET Source_FF = Source_FF WHERE ID_FF = ?"),
                          {l.sourceLineId});
            if (!r)
                return r;
        }
    return r;
}

// The header, updated in place or inserted; `checked` is what the checks
// answered (its taxes and notices). `id` receives the invoice's key.
InvoiceResult writeHeader(Database &db, const Invoice &invoice, const InvoiceSaveContext &context,
                          const InvoiceResult &checked, qint64 *id)
{
    bool numeric = false;
    const qint64 number = numberOf(invoice, &numeric);
    const bool agent = hasAgent(invoice.kind);
    const QVariantList header = {number,
                                 invoice.date,
                                 invoice.serial,
                                 invoice.partyId,
                                 invoice.discount,
                                 notNull(invoice.description),
                                 invoice.kind,
                                 context.userId,
                                 InvoiceSN(invoice.kind, invoice.number.trimmed()),
                                 EmptyToNull(invoice.projectId),
                                 EmptyToNull(invoice.costCentreId),
                                 EmptyToNull(agent ? invoice.agentId : 0),
                                 agent ? invoice.agentFee : 0,
                                 invoice.taxed ? 1 : 0,
                                 invoice.taxed ? checked.duty : 0,
                                 invoice.taxed ? checked.vat : 0};
    const auto duplicate = [&]() {
        InvoiceResult r;
        r.outcome = InvoiceOutcome::DuplicateNumber;
        r.message = QString::fromUtf8(RepeatedNumber);
        r.title = QString::fromUtf8(RepeatedNumberTitle);
        r.messageType = int(MessageType::WarningQuestion);
        r.field = QStringLiteral("TxT(0)");
        r.notices = checked.notices;
        return r;
    };

    *id = 0;
    if (invoice.id > 0) {
        const DbResult taken =
            Sql::first(db, QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = ? AND Code_F = ? AND ID_F <> ?"),
                       {invoice.kind, number, invoice.id});
        if (!taken)
            return failed(taken);
        if (taken.found)
            return duplicate();
        QVariantList v = header;
        v << invoice.id;
        const DbResult r =
            Sql::exec(db,
                      QStringLiteral("UPDATE A_Faktor SET Code_F = ?, Date_F = ?, SN_F = ?, ID_HT = ?, "
                                     "Takhfif_Kol = ?, Matn = ?, Noe_F = ?, ID_U = ?, SN = ?, ID_Pr = ?, "
                                     "ID_hz = ?, ID_HV = ?, Price_Viz = ?, Is_ML = ?, Price_AS = ?, "
                                     "Price_ML = ? WHERE ID_F = ?"),
                      v);
        if (!r) {
            if (ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::UniqueKey)
                return duplicate();
            return failed(r);
        }
        if (r.rowsAffected > 0)
            *id = invoice.id;
    }
    if (*id == 0) {
        // A new invoice (or one deleted meanwhile): the unique key of the
        // kind's numbers decides, without a failed statement.
        const DbResult r = Sql::first(db,
                                      QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, "
                                                     "Matn, Noe_F, ID_U, SN, ID_Pr, ID_hz, ID_HV, Price_Viz, Is_ML, "
                                                     "Price_AS, Price_ML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                     "?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING ID_F"),
                                      header);
        if (!r)
            return failed(r);
        if (!r.found)
            return duplicate();
        *id = r.toInt();
    }
    return checked;
}

// The lines (with the cost prices the checks read) and the costs, then the
// movement sums of the days the lines stood on and the days they stand on
// now. A `fresh` invoice has nothing stored yet.
DbResult writeRows(Database &db, const Invoice &invoice, qint64 id, bool fresh, const QList<qint64> &costs)
{
    MovementDays days;
    DbResult r;
    if (!fresh && !(r = AddDocumentDays(db, MovementDocument::Invoice, id, days)))
        return r;
    for (const InvoiceLine &l : invoice.lines)
        days.insert({l.itemId, invoice.date});
    r = rewriteRows(
        db, fresh, QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"), id, int(invoice.lines.size()),
        QStringLiteral("UPDATE A_FFaktor SET ID_K = ?, Num_K = ?, Price = ?, Takhfif = ?, Noe_FF = ?, Price_M = ?, "
                       "Source_FF = ?, Date_FF = ? WHERE ID_FF = ?"),
        QStringLiteral(
            "INSERT INTO A_FFaktor (ID_F, ID_K, Num_K, Price, Takhfif, Noe_FF, Price_M, Source_FF, Date_FF)"),
        [&](int i) -> QVariantList {
            const InvoiceLine &l = invoice.lines[i];
            const bool returns = invoice.kind == KindPurchaseReturn || invoice.kind == KindSalesReturn;
            return {l.itemId,
                    l.quantity,
                    l.price,
                    l.discount,
                    invoice.kind,
                    costs[i],
                    EmptyToNull(returns ? l.sourceLineId : 0),
                    invoice.date};
        });
    if (!r)
        return r;
    r = rewriteRows(db, fresh, QStringLiteral("A_FHazine"), QStringLiteral("ID_HF"), id, int(invoice.costs.size()),
                    QStringLiteral("UPDATE A_FHazine SET Code_HF = ?, Sharh = ?, Price = ? WHERE ID_HF = ?"),
                    QStringLiteral("INSERT INTO A_FHazine (ID_F, Code_HF, Sharh, Price)"), [&](int i) -> QVariantList {
                        const InvoiceCost &c = invoice.costs[i];
                        return {c.code, notNull(c.description.left(100)), c.amount};
                    });
    if (!r)
        return r;
    return SyncMovementSums(db, days);
}

// The invoice's posting as just written: its writer takes the snapshot the
// checks made instead of reading the invoice back. An invoice with nothing
// to post has no voucher header made, and the lines an edited one had go.
PostingResult postInvoice(Database &db, const Invoice &invoice, qint64 id, bool fresh,
                          const InvoiceSaveContext &context, CheckReads &reads, const AutoSanadChoice &choice)
{
    if (!reads.voucherLines) {
        if (!fresh)
            return UnpostDocument(db, PostingKind{DocumentSource(invoice.kind), invoice.kind}, id);
        PostingResult nothing;
        nothing.ok = true;
        return nothing;
    }
    PostingRequest request;
    Invoice stored = invoice;
    stored.agentFee = hasAgent(invoice.kind) ? invoice.agentFee : 0;
    DbResult failure;
    if (!invoiceRequest(db, stored, id, context.userId, request, failure, reads.agent))
        return FailedWith<PostingResult>(failure);
    reads.snapshot.id = id;
    request.writer = InvoiceLineWriter(reads.snapshot, reads.settings);
    return PostDocument(db, request, choice);
}

// The result of a save from its posting's (`posts`: the kind posts).
InvoiceResult afterPosting(InvoiceResult out, qint64 id, bool posts, const PostingResult &posting)
{
    if (!posting) {
        InvoiceResult p;
        p.outcome =
            posting.refusal == PostingRefusal::DatabaseError ? InvoiceOutcome::Failed : InvoiceOutcome::NotPosted;
        p.failure = posting.failure;
        p.posting = posting;
        p.notices = out.notices;
        return p;
    }
    if (posts)
        out.posting = posting;
    out.invoiceId = id;
    return out;
}

} // namespace

InvoiceResult SaveInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context,
                          const AutoSanadChoice &choice)
{
    const bool posts = IsPostedInvoiceKind(invoice.kind);
    if (posts && !choice.post && !invoice.lines.isEmpty()) {
        // No voucher chosen: the invoice and its ledger stay as they were.
        InvoiceResult r;
        r.outcome = InvoiceOutcome::NotPosted;
        r.posting.refusal = PostingRefusal::NotChosen;
        return r;
    }
    Transaction tx(db);
    if (!tx.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    const DbResult held = holdRows(db, invoice);
    if (!held)
        return failed(held);
    CheckReads reads;
    InvoiceResult out = checkInvoice(db, invoice, context, reads);
    if (out.outcome != InvoiceOutcome::Saved)
        return out;
    // What the invoice moved before, taken off what it moves now: where
    // that lowers an item's stock, the stock must stay.
    StockChanges changes;
    DbResult moved;
    if (invoice.id > 0 && !(moved = AddDocumentQuantities(db, MovementDocument::Invoice, invoice.id, -1, changes)))
        return failed(moved);
    qint64 id = 0;
    out = writeHeader(db, invoice, context, out, &id);
    if (out.outcome != InvoiceOutcome::Saved)
        return out;
    const bool fresh = id != invoice.id; // nothing of it is stored yet
    const DbResult written = writeRows(db, invoice, id, fresh, reads.costs);
    if (!written)
        return failed(written);
    if (!(moved = AddDocumentQuantities(db, MovementDocument::Invoice, id, 1, changes)))
        return failed(moved);
    const StockFloor floor = FindStockBelowZero(db, changes);
    if (!floor)
        return failed(floor.failure);
    if (floor.itemId > 0) {
        QString name = floor.itemName;
        for (const InvoiceLine &l : invoice.lines)
            if (l.itemId == floor.itemId && !l.itemName.isEmpty())
                name = l.itemName;
        InvoiceResult r = stockBelowZero(name);
        r.notices = out.notices;
        return r;
    }
    PostingResult posting;
    posting.ok = true; // a kind that does not post only commits
    if (posts)
        posting = postInvoice(db, invoice, id, fresh, context, reads, choice);
    return afterPosting(out, id, posts, CommitPosting(db, tx, posting));
}

InvoiceResult SaveInvoice(Database &db, const Invoice &invoice, const InvoiceSaveContext &context,
                          const AutoSanadChooser &chooser)
{
    const InvoiceResult check = CheckInvoice(db, invoice, context);
    if (check.outcome != InvoiceOutcome::Saved)
        return check;
    AutoSanadChoice choice;
    if (IsPostedInvoiceKind(invoice.kind))
        choice = ChooseAutoSanad(db, InvoiceAsk(invoice), chooser);
    return SaveInvoice(db, invoice, context, choice);
}

InvoiceRead LoadInvoice(Database &db, qint64 invoiceId)
{
    InvoiceRead out;
    Invoice &inv = out.invoice;
    DbResult r = Sql::first(db,
                            QStringLiteral("SELECT Noe_F, SN, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, ID_Pr, ID_hz, "
                                           "ID_HV, Price_Viz, Is_ML, Price_ML, Price_AS, Code_F FROM A_Faktor WHERE "
                                           "ID_F = ?"),
                            {invoiceId});
    if (!r) {
        out.failure = r;
        return out;
    }
    out.ok = true;
    if (!r.found)
        return out;
    out.found = true;
    inv.id = invoiceId;
    inv.kind = int(r.toInt(0));
    // The number as it was typed lives in SN after the kind digit(s).
    const QString sn = r.value(1).toString();
    const QString kindText = QString::number(inv.kind);
    inv.number =
        sn.startsWith(kindText) && sn.size() > kindText.size() ? sn.mid(kindText.size()) : QString::number(r.toInt(14));
    inv.date = r.value(2).toString();
    inv.serial = r.value(3).toString();
    inv.partyId = r.toInt(4);
    inv.discount = r.toInt(5);
    inv.description = r.value(6).toString();
    inv.projectId = r.toInt(7);
    inv.costCentreId = r.toInt(8);
    inv.agentId = r.toInt(9);
    inv.agentFee = r.toInt(10);
    inv.taxed = r.toInt(11) > 0;
    out.vat = r.toInt(12);
    out.duty = r.toInt(13);
    r = Sql::forEach(db,
                     QStringLiteral("SELECT l.ID_K, k.Code_K, k.Name_K, l.Num_K, l.Price, l.Takhfif, l.Price_M, "
                                    "l.Source_FF FROM A_FFaktor l LEFT JOIN A_Kala k ON k.ID_K = l.ID_K WHERE "
                                    "l.ID_F = ? ORDER BY l.ID_FF"),
                     {invoiceId}, [&](const QSqlQuery &q) {
                         InvoiceLine l;
                         l.itemId = q.value(0).toLongLong();
                         l.itemCode = q.value(1).toString();
                         l.itemName = q.value(2).toString();
                         l.quantity = q.value(3).toDouble();
                         l.price = q.value(4).toLongLong();
                         l.discount = q.value(5).toLongLong();
                         l.returnedCost = q.value(6).toLongLong();
                         l.sourceLineId = q.value(7).toLongLong();
                         out.costPrices << l.returnedCost;
                         if (inv.kind != KindSalesReturn)
                             l.returnedCost = 0;
                         inv.lines << l;
                         return true;
                     });
    if (r)
        r = Sql::forEach(
            db, QStringLiteral("SELECT Code_HF, Sharh, Price FROM A_FHazine WHERE ID_F = ? ORDER BY ID_HF"),
            {invoiceId}, [&](const QSqlQuery &q) {
                inv.costs << InvoiceCost{q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong()};
                return true;
            });
    if (!r) {
        out.ok = false;
        out.failure = r;
    }
    return out;
}

qint64 NextInvoiceNumber(Database &db, int kind)
{
    return ProposeNextNumber(db, numberRule(kind)).toLongLong();
}

PostingResult RepostInvoice(Database &db, qint64 invoiceId, const AutoSanadChooser &chooser, int userId)
{
    const InvoiceRead read = LoadInvoice(db, invoiceId);
    if (!read.ok)
        return FailedWith<PostingResult>(read.failure);
    if (!read.found || !IsPostedInvoiceKind(read.invoice.kind))
        return RefusedWith<PostingResult>(PostingRefusal::NoDocument);
    PostingRequest request;
    DbResult failure;
    if (!invoiceRequest(db, read.invoice, invoiceId, userId, request, failure))
        return FailedWith<PostingResult>(failure);
    const PostingSnapshotRead snapshot = ReadPostingSnapshot(db, invoiceId);
    if (!snapshot.ok)
        return FailedWith<PostingResult>(snapshot.failure);
    const InvoiceSettingsRead settings = LoadInvoiceSettings(db);
    if (!settings.ok)
        return FailedWith<PostingResult>(settings.failure);
    const InvoiceVoucherLines lines = BuildInvoiceVoucherLines(snapshot.snapshot, settings.settings, QString());
    // Nothing to post: no voucher header, and the lines it had go.
    if (lines.lines.isEmpty() && lines.missing.isEmpty() && !request.agentPair)
        return UnpostDocument(db, request.kind, invoiceId);
    request.writer = InvoiceLineWriter(snapshot.snapshot, settings.settings);
    return PostDocument(db, request, chooser);
}

InvoiceDeletion DeleteInvoice(Database &db, qint64 invoiceId)
{
    const auto refusedWith = [](const QString &message) {
        InvoiceDeletion r;
        r.message = message;
        return r;
    };
    Transaction tx(db);
    if (!tx.isActive())
        return FailedWith<InvoiceDeletion>(Sql::stepFailed(db, "BEGIN"));
    const DbResult held = HoldItems(db, {}, MovementDocument::Invoice, invoiceId);
    if (!held)
        return FailedWith<InvoiceDeletion>(held);
    const DbResult kind = Sql::first(db, QStringLiteral("SELECT Noe_F FROM A_Faktor WHERE ID_F = ?"), {invoiceId});
    if (!kind)
        return FailedWith<InvoiceDeletion>(kind);
    if (!kind.found)
        return RefusedWith<InvoiceDeletion>(PostingRefusal::NoDocument);
    QString taken;
    StockChanges changes;
    DbResult r = returnsTaken(db, invoiceId, nullptr, 0, &taken);
    if (r)
        r = AddDocumentQuantities(db, MovementDocument::Invoice, invoiceId, -1, changes);
    if (!r)
        return FailedWith<InvoiceDeletion>(r);
    if (!taken.isEmpty())
        return refusedWith(taken);
    const int source = DocumentSource(int(kind.toInt()));
    PostingResult unposted;
    if (source > 0) {
        // Refused while a line stands in a permanent voucher.
        unposted = UnpostDocument(db, PostingKind{source, int(kind.toInt())}, invoiceId);
        if (!unposted) {
            InvoiceDeletion out;
            static_cast<PostingResult &>(out) = unposted;
            return out;
        }
    }
    if (!(r = DeleteInvoiceRow(db, invoiceId)))
        return FailedWith<InvoiceDeletion>(r);
    const StockFloor floor = FindStockBelowZero(db, changes);
    if (!floor)
        return FailedWith<InvoiceDeletion>(floor.failure);
    if (floor.itemId > 0)
        return refusedWith(stockBelowZero(floor.itemName).message);
    if (!tx.commit())
        return FailedWith<InvoiceDeletion>(Sql::stepFailed(db, "COMMIT"));
    InvoiceDeletion out;
    out.ok = true;
    out.reopened = unposted.reopened;
    out.removed = unposted.removed;
    return out;
}

DbResult Mande_HT(Database &db, qint64 partyId, const QString &date, qint64 invoiceId)
{
    return Sql::first(
        db,
        // The invoice's own lines are left out where they are counted: a
        // voucher dated after the invoice holds them beyond the date.
        QStringLiteral("SELECT COALESCE((SELECT SUM(r.Bed - r.Bes) FROM RH_Norek r WHERE r.ID_H = t.ID_H AND "
                       "COALESCE(r.ID_SFH, 0) = COALESCE(t.ID_SFH, 0) AND r.Date_S <= ? AND "
                       "NOT (COALESCE(r.ID_SA, 0) = ? AND COALESCE(r.Source_A, 0) IN (30, 31))), 0) "
                       "FROM H_TNorek t WHERE t.ID_HT = ?"),
        {date, invoiceId, partyId});
}

DbResult Jame_HZ(Database &db, qint64 invoiceId)
{
    return Sql::first(db, QStringLiteral("SELECT COALESCE(SUM(Price), 0) FROM A_FHazine WHERE ID_F = ?"), {invoiceId});
}
