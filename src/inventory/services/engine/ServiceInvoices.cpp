/*
 * Stores, deletes, loads and lists service invoices, keeping each invoice in step with its ledger
 * voucher. A save runs the checks that need no database, then opens a transaction, looks up the
 * accounts and kinds, writes the header, then the lines, and last hands over to the posting, which
 * also commits. That order matters: the lines need the header's id, and the voucher lines are
 * computed from the rows as stored. A step that fails returns before the commit, and its reason
 * travels up in a ServiceResult. The voucher has to be chosen beforehand, since the save itself
 * asks nothing.
 */
#include "inventory/services/engine/ServiceInvoices.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/NextNumber.h"
#include "inventory/services/engine/ServicePosting.h"
#include "inventory/services/engine/ServicesEngineTexts.h"
#include "ledger/vouchers/engine/DocumentSave.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QSet>
#include <QSqlQuery>

namespace {
// Optional references (agent, project, cost centre) use 0 for none in memory and NULL in the
// table, so no row points at an id 0. The null is typed as a 64-bit integer to match the ids bound
// otherwise.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// An empty text is stored as such, never as null.
QString typed(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// ok stays false; line keeps -1 unless the refusal concerns one particular line.
ServiceResult refusal(ServiceRefusal why, int line = -1)
{
    ServiceResult r;
    r.refusal = why;
    r.line = line;
    return r;
}

ServiceResult failure(const DbResult &db)
{
    ServiceResult r = refusal(ServiceRefusal::DatabaseError);
    r.failure = db;
    return r;
}

ServiceResult passed()
{
    ServiceResult r;
    r.ok = true;
    return r;
}

// Narrows the posting's refusals to those the invoice reports. Any value not listed comes out as
// DatabaseError, so a new PostingRefusal that deserves its own message needs a case here. The
// original value is still readable in ServiceResult::posting.
ServiceRefusal fromPosting(PostingRefusal p)
{
    switch (p) {
    case PostingRefusal::NotChosen:
        return ServiceRefusal::NotChosen;
    case PostingRefusal::PermanentTarget:
    case PostingRefusal::PermanentDocument:
        return ServiceRefusal::Permanent;
    case PostingRefusal::IncompleteAgentPair:
        return ServiceRefusal::NoAgentAccounts;
    default:
        return ServiceRefusal::DatabaseError;
    }
}

// The cut takes the end of the text, so a long description loses its tail while the prefix and the
// invoice number stay.
QString lineText(const ServiceInvoice &inv)
{
    return (ServicesEngineTexts::LinePrefix + QString::number(inv.code) + QLatin1Char(' ') + inv.description)
        .left(ServiceLineTextLength);
}

// The voucher holding the invoice's lines and whether it is permanent.
DbResult voucherOf(Database &db, qint64 id)
{
    // Columns: 0 voucher id, 1 voucher number, 2 its state, where the callers read 3 as permanent.
    // With no voucher lines MIN gives NULL, which equals no id, so the result is simply not found
    // rather than an error.
    return Sql::first(db,
                      QStringLiteral("SELECT S.ID_S, S.Code_S, S.BGN FROM Sanad S WHERE S.ID_S = "
                                     "(SELECT MIN(L.ID_S) FROM SSanad L WHERE L.Source = ? AND L.ID_SA = ?)"),
                      {ServiceInvoiceSource, id});
}

// Writes the lines over the stored ones in stored order, adds the rest and
// deletes what is left over.
DbResult writeLines(Database &db, qint64 id, const QList<ServiceLine> &lines)
{
    // Ids are collected in ascending order, the order in which a load reads the lines back. With
    // 5, 8 and 9 stored and two lines given, rows 5 and 8 are overwritten and 9 is deleted; with
    // four given, all three are overwritten and one is added.
    QList<qint64> stored;
    DbResult r = Sql::forEach(db, QStringLiteral("SELECT ID_KK FROM KH_KKhadamat WHERE ID_KH = ? ORDER BY ID_KK"), {id},
                              [&](const QSqlQuery &q) {
                                  stored << q.value(0).toLongLong();
                                  return true;
                              });
    if (!r)
        return r;
    for (int i = 0; i < lines.size(); ++i) {
        const ServiceLine &l = lines[i];
        // The order of these values serves both statements: the update appends the row id, the
        // insert puts the invoice id in front.
        const QVariantList values{l.kindCode, typed(l.description), l.price, l.quantity};
        r = i < stored.size()
                ? Sql::exec(db,
                            QStringLiteral("UPDATE KH_KKhadamat SET Code_KHS = ?, Sharh = ?, Price = ?, num = ? "
                                           "WHERE ID_KK = ?"),
                            values + QVariantList{stored[i]})
                : Sql::exec(db,
                            QStringLiteral("INSERT INTO KH_KKhadamat (ID_KH, Code_KHS, Sharh, Price, num) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            QVariantList{id} + values);
        if (!r)
            return r;
    }
    if (stored.size() > lines.size()) {
        // Since the ids are ascending, the first surplus one marks where the leftovers begin, and
        // a single statement removes them all.
        r = Sql::exec(db, QStringLiteral("DELETE FROM KH_KKhadamat WHERE ID_KH = ? AND ID_KK >= ?"),
                      {id, stored[lines.size()]});
        if (!r)
            return r;
    }
    return r;
}
} // namespace

// Before the discount. Two units at 500 and one at 300 give 1300; an empty list gives 0.
qint64 ServiceInvoiceTotal(const QList<ServiceLine> &lines)
{
    qint64 total = 0;
    for (const ServiceLine &l : lines)
        total += l.amount();
    return total;
}

// The first failed check decides the result, so reordering the checks changes which message the
// user sees.
ServiceResult CheckServiceInvoice(const ServiceInvoice &inv)
{
    if (inv.lines.isEmpty())
        return refusal(ServiceRefusal::NoLines);
    if (inv.code < 1 || inv.code > ServiceMaxNumber)
        return refusal(ServiceRefusal::BadNumber);
    if (inv.partyId <= 0)
        return refusal(ServiceRefusal::NoParty);
    // Agent and fee come together or not at all; the posting later builds the agent's pair from
    // both.
    if (inv.agentId > 0 && inv.agentFee <= 0)
        return refusal(ServiceRefusal::AgentWithoutFee);
    if (inv.agentFee > 0 && inv.agentId <= 0)
        return refusal(ServiceRefusal::FeeWithoutAgent);
    if (inv.serial.size() > ServiceSerialLength)
        return refusal(ServiceRefusal::SerialTooLong);
    if (inv.description.size() > ServiceDescriptionLength)
        return refusal(ServiceRefusal::DescriptionTooLong);
    // The lines come before the discount because the discount is measured against their total,
    // which means little until quantities and prices are in range.
    for (int i = 0; i < inv.lines.size(); ++i) {
        const ServiceLine &l = inv.lines[i];
        if (l.description.size() > ServiceLineTextLength)
            return refusal(ServiceRefusal::LineTextTooLong, i);
        if (l.quantity < 1 || l.quantity > ServiceMaxQuantity)
            return refusal(ServiceRefusal::BadQuantity, i);
        if (l.price < 1)
            return refusal(ServiceRefusal::BadPrice, i);
    }
    // A discount equal to the total is allowed and leaves 0 to pay: with a total of 1300, 1300
    // passes and 1301 is refused.
    if (inv.discount < 0 || inv.discount > ServiceInvoiceTotal(inv.lines))
        return refusal(ServiceRefusal::BadDiscount);
    return passed();
}

// The kind given here must stay the same as the one DeleteServiceInvoice unposts and voucherOf
// searches by, or an invoice's voucher lines would no longer be found. For an invoice not stored
// yet documentId is 0; that will do for the question, but the save builds the request again once
// the id is known.
PostingRequest ServicePostingRequest(const ServiceInvoice &inv)
{
    PostingRequest req;
    req.kind = {ServiceInvoiceSource, 0};
    req.documentId = inv.id;
    req.documentDate = inv.date;
    req.headerText = ServicesEngineTexts::VoucherHeader;
    req.lineText = lineText(inv);
    req.userId = inv.userId;
    return req;
}

AutoSanadChoice AskServiceInvoiceVoucher(Database &db, const ServiceInvoice &inv, const AutoSanadChooser &chooser)
{
    return ChooseAutoSanad(db, AskFor(ServicePostingRequest(inv)), chooser);
}

namespace {

// The accounts and service kinds the voucher needs, looked at before
// anything is written; the agent's pair when the invoice pays a fee.
ServiceResult checkReferences(Database &db, const ServiceInvoice &inv,
                              std::optional<PostingRequest::AgentPair> *agentPair)
{
    DbResult r = Sql::first(db, QStringLiteral("SELECT ID_H FROM H_TNorek WHERE ID_HT = ?"), {inv.partyId});
    if (!r)
        return failure(r);
    if (r.toInt() <= 0)
        return refusal(ServiceRefusal::NoPartyAccount);
    if (inv.discount > 0) {
        // Looked up only when there is a discount, just as ServiceVoucherLines writes a discount
        // line only then. An invoice without one can be saved while the setting is still empty.
        r = Sql::first(db, QStringLiteral("SELECT ID_H_KH_TK FROM KH_Setting"));
        if (!r)
            return failure(r);
        if (r.toInt() <= 0)
            return refusal(ServiceRefusal::NoDiscountAccount);
    }
    if (inv.agentFee > 0) {
        r = Sql::first(db, QStringLiteral("SELECT ID_H, ID_SFH, ID_H2, ID_SFH2 FROM A_Vizitor WHERE ID_HV = ?"),
                       {inv.agentId});
        if (!r)
            return failure(r);
        // Columns 0 and 1 are the agent's payable account and sub-heading, 2 and 3 those of the
        // cost. Both accounts are required, since the fee is posted as a balanced pair: a fee of
        // 200 debits account 2 with 200 and credits account 0 with 200.
        if (r.toInt(0) <= 0 || r.toInt(2) <= 0)
            return refusal(ServiceRefusal::NoAgentAccounts);
        // The distribution cost is debited, the agent's payable credited.
        *agentPair = PostingRequest::AgentPair{lineText(inv),
                                               {r.toInt(2), r.toInt(3), 0, 0, inv.agentFee, 0},
                                               {r.toInt(0), r.toInt(1), 0, 0, 0, inv.agentFee}};
    }
    QSet<qint64> kinds;
    for (int i = 0; i < inv.lines.size(); ++i) {
        const qint64 kind = inv.lines[i].kindCode;
        if (kinds.contains(kind))
            continue;
        r = Sql::first(db, QStringLiteral("SELECT 1 FROM KH_SHarh WHERE Code_KHS = ?"), {kind});
        if (!r)
            return failure(r);
        if (!r.found)
            return refusal(ServiceRefusal::UnknownKind, i);
        kinds.insert(kind);
    }
    return passed();
}

// The header, new or over the stored one; an edited invoice that is gone
// meanwhile is stored as a new one. Sets inv.id.
ServiceResult writeHeader(Database &db, ServiceInvoice &inv)
{
    DbResult r;
    if (inv.id > 0) {
        r = Sql::first(db, QStringLiteral("SELECT 1 FROM KH_Khadamat WHERE ID_KH = ?"), {inv.id});
        if (!r)
            return failure(r);
        // Clearing the id sends the invoice down the insert path below.
        if (!r.found)
            inv.id = 0;
    }
    // Eleven values in the order of the placeholders of both the INSERT and the UPDATE; BGN is a
    // literal 0 in each and has no value here. A new column has to be added to this list and to
    // both statements at the same position.
    const QVariantList header{inv.code,
                              typed(inv.date),
                              typed(inv.serial),
                              inv.partyId,
                              typed(inv.description),
                              inv.discount,
                              inv.userId,
                              idOrNull(inv.agentId),
                              inv.agentFee,
                              idOrNull(inv.projectId),
                              idOrNull(inv.costCentreId)};
    if (inv.id == 0) {
        // The number's unique key decides, also against another workstation.
        const NumberInsert in = InsertUnlessTaken(
            db,
            QStringLiteral("INSERT INTO KH_Khadamat (Code_KH, Date_KH, SN_F, ID_HT, Matn, Takhfif, ID_U, BGN, ID_HV, "
                           "Price_Viz, ID_Pr, ID_Hz) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?) "
                           "ON CONFLICT DO NOTHING"),
            header, &r);
        if (in == NumberInsert::Failed)
            return failure(r);
        if (in == NumberInsert::Taken)
            return refusal(ServiceRefusal::DuplicateNumber);
        // The number is unique and was just inserted in this transaction, so it identifies the new
        // row. The lines and the posting need this id.
        r = Sql::first(db, QStringLiteral("SELECT ID_KH FROM KH_Khadamat WHERE Code_KH = ?"), {inv.code});
        if (!r || !r.found)
            return failure(r);
        inv.id = r.toInt();
    } else {
        // Leaves out the invoice itself, so saving it with its number unchanged is no duplicate.
        r = Sql::first(db, QStringLiteral("SELECT 1 FROM KH_Khadamat WHERE Code_KH = ? AND ID_KH <> ?"),
                       {inv.code, inv.id});
        if (!r)
            return failure(r);
        if (r.found)
            return refusal(ServiceRefusal::DuplicateNumber);
        r = Sql::exec(db,
                      QStringLiteral("UPDATE KH_Khadamat SET Code_KH = ?, Date_KH = ?, SN_F = ?, ID_HT = ?, Matn = ?, "
                                     "Takhfif = ?, ID_U = ?, BGN = 0, ID_HV = ?, Price_Viz = ?, ID_Pr = ?, ID_Hz = ? "
                                     "WHERE ID_KH = ?"),
                      header + QVariantList{inv.id});
        if (!r) {
            // Another workstation took the number since the look.
            if (ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::UniqueKey)
                return refusal(ServiceRefusal::DuplicateNumber);
            return failure(r);
        }
    }
    return passed();
}

// The result of a save or a removal that reached its posting step.
ServiceResult afterPosting(qint64 id, const PostingResult &posting)
{
    // The id is filled in only on success, but the posting's own result is passed on either way,
    // so the caller can see which voucher was touched or why it was refused.
    ServiceResult out;
    if (posting) {
        out.ok = true;
        out.id = id;
    } else {
        // This replaces the whole result, so the failure has to be set after it.
        out = refusal(fromPosting(posting.refusal));
        out.failure = posting.failure;
    }
    out.posting = posting;
    return out;
}

} // namespace

ServiceResult SaveServiceInvoice(Database &db, const ServiceInvoice &input, const AutoSanadChoice &choice)
{
    ServiceResult step = CheckServiceInvoice(input);
    if (!step)
        return step;
    if (!choice.post)
        return refusal(ServiceRefusal::NotChosen);

    Transaction tx(db);
    if (!tx.isActive())
        return failure(Sql::stepFailed(db, "BEGIN"));
    // Works on a copy because writeHeader may change the id. The caller's invoice keeps its old id
    // and learns the new one from the result.
    ServiceInvoice inv = input;
    std::optional<PostingRequest::AgentPair> agentPair;
    // Comes before the first write, so a missing account or kind is reported by its own refusal
    // and not as a failed posting.
    step = checkReferences(db, inv, &agentPair);
    if (!step)
        return step;
    step = writeHeader(db, inv);
    if (!step)
        return step;
    const DbResult r = writeLines(db, inv.id, inv.lines);
    if (!r)
        return failure(r);
    // Built only now because documentId must be the id writeHeader settled on, which differs from
    // the input's for a new invoice.
    PostingRequest req = ServicePostingRequest(inv);
    req.agentPair = agentPair;
    return afterPosting(inv.id, PostAndCommit(db, tx, req, choice));
}

ServiceResult DeleteServiceInvoice(Database &db, qint64 id)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failure(Sql::stepFailed(db, "BEGIN"));
    // Read inside the transaction, together with the removal it decides on.
    DbResult r = voucherOf(db, id);
    if (!r)
        return failure(r);
    if (r.found && r.toInt(2) == 3)
        return refusal(ServiceRefusal::Permanent);
    // An invoice whose voucher lines are gone (its voucher was deleted in
    // the ledger) has nothing to unpost.
    PostingResult gone;
    // Preset to success, so that an invoice without a voucher passes through afterPosting as a
    // normal removal with nothing unposted.
    gone.ok = true;
    if (r.found) {
        // Runs while the invoice row still exists; a refusal here returns before anything of the
        // invoice is deleted.
        gone = UnpostDocument(db, {ServiceInvoiceSource, 0}, id);
        if (!gone)
            return afterPosting(id, gone);
    }
    // The lines go with the invoice (the key cascades).
    r = Sql::exec(db, QStringLiteral("DELETE FROM KH_Khadamat WHERE ID_KH = ?"), {id});
    if (!r)
        return failure(r);
    if (!tx.commit())
        return failure(Sql::stepFailed(db, "COMMIT"));
    return afterPosting(id, gone);
}

// Callers have to test found before using the invoice. If found is false, read tells the cases
// apart: ok means there is no such invoice, not ok means a query failed, possibly after part of
// the invoice was filled in.
LoadedServiceInvoice LoadServiceInvoice(Database &db, qint64 id)
{
    LoadedServiceInvoice out;
    out.read = Sql::first(db,
                          QStringLiteral("SELECT ID_KH, Code_KH, Date_KH, SN_F, ID_HT, Matn, Takhfif, ID_U, ID_HV, "
                                         "Price_Viz, ID_Pr, ID_Hz FROM KH_Khadamat WHERE ID_KH = ?"),
                          {id});
    if (!out.read.ok || !out.read.found)
        return out;
    // A reference into the result: the header values must be copied out before out.read is
    // overwritten by a later failure.
    const DbResult &h = out.read;
    ServiceInvoice &inv = out.invoice;
    inv.id = h.toInt(0);
    inv.code = h.toInt(1);
    inv.date = h.value(2).toString();
    inv.serial = h.value(3).toString();
    inv.partyId = h.toInt(4);
    inv.description = h.value(5).toString();
    inv.discount = h.toInt(6);
    inv.userId = int(h.toInt(7));
    inv.agentId = h.toInt(8);
    inv.agentFee = h.toInt(9);
    inv.projectId = h.toInt(10);
    inv.costCentreId = h.toInt(11);
    // The LEFT JOIN keeps a line whose kind has no row; it loads with an empty name instead of
    // vanishing, which would make the next save delete it.
    const DbResult lines =
        Sql::forEach(db,
                     QStringLiteral("SELECT L.Code_KHS, S.Name_KHS, L.Sharh, L.Price, L.num "
                                    "FROM KH_KKhadamat L LEFT JOIN KH_SHarh S "
                                    "ON S.Code_KHS = L.Code_KHS WHERE L.ID_KH = ? ORDER BY L.ID_KK"),
                     {id}, [&](const QSqlQuery &q) {
                         inv.lines.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toLongLong(), q.value(4).toInt()});
                         return true;
                     });
    if (!lines) {
        out.read = lines;
        return out;
    }
    const DbResult v = voucherOf(db, id);
    if (!v) {
        out.read = v;
        return out;
    }
    // Set only after header, lines and voucher have all been read.
    out.found = true;
    out.voucherId = v.toInt(0);
    out.voucherCode = v.toInt(1);
    // Without a voucher the invoice is not permanent, and the id and number stay 0.
    out.permanent = v.found && v.toInt(2) == 3;
    return out;
}

// 0 can't be mistaken for a real number, because CheckServiceInvoice refuses numbers below 1.
qint64 NextServiceInvoiceNumber(Database &db)
{
    DbResult r;
    NumberRule rule;
    rule.table = QStringLiteral("KH_Khadamat");
    rule.column = QStringLiteral("Code_KH");
    const QVariant n = ProposeNextNumber(db, rule, &r);
    return n.isValid() ? n.toLongLong() : 0;
}

// Each term appends its condition and its value together, so the values match the placeholders in
// order. A search for number 12 up to some date yields two conditions and the values 12 and that
// date. Both date bounds are inclusive.
QString ServiceInvoiceListSql(const ServiceInvoiceSearch &search, QVariantList *values)
{
    // The condition on ID_KH gives the statement a WHERE from the start, so every term can begin
    // with AND.
    QString sql = QStringLiteral(
        "SELECT K.ID_KH, K.Code_KH, K.Date_KH, K.SN_F, K.Name_HT, K.Matn, K.Price - K.takhfif AS Mablagh, "
        "(SELECT S.Code_S FROM Sanad S WHERE S.ID_S = (SELECT MIN(L.ID_S) FROM SSanad L "
        "WHERE L.Source = 40 AND L.ID_SA = K.ID_KH)) AS Code_S "
        "FROM KH_Khadamat_SMA K WHERE K.ID_KH > 0");
    values->clear();
    if (search.code > 0) {
        sql += QStringLiteral(" AND K.Code_KH = ?");
        *values << search.code;
    }
    if (!search.dateFrom.isEmpty()) {
        sql += QStringLiteral(" AND K.Date_KH >= ?");
        *values << search.dateFrom;
    }
    if (!search.dateTo.isEmpty()) {
        sql += QStringLiteral(" AND K.Date_KH <= ?");
        *values << search.dateTo;
    }
    // The column name is pasted into the statement and must therefore be a fixed literal; only the
    // pattern is bound. With "!" as the escape, "%50!%%" finds texts containing "50%".
    const auto like = [&](const char *column, const QString &pattern) {
        if (pattern.isEmpty())
            return;
        sql += QStringLiteral(" AND K.%1 LIKE ? ESCAPE '!'").arg(QLatin1String(column));
        *values << pattern;
    };
    like("Name_HT", search.partyPattern);
    like("Matn", search.descriptionPattern);
    sql += QStringLiteral(" ORDER BY K.Code_KH");
    return sql;
}
