/*
 * Stores cash payments and receipts in K_Naghd together with their treasury vouchers. A save
 * checks the document, opens a transaction, inserts or updates the row, then creates or rewrites
 * the voucher linked to the row's id and commits both together. A delete goes the other way:
 * vouchers first, then the row. Reads and writes share one column order, and an edit compares the
 * stored row with the one the window loaded before overwriting it.
 */
#include "treasury/cash/engine/CashDocuments.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/NextNumber.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/checks/engine/Banks.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QSqlQuery>

namespace {

CashResult refused(CashRefusal why)
{
    return RefusedWith<CashResult>(why);
}

CashResult failed(const DbResult &failure)
{
    return FailedWith<CashResult>(failure);
}

// Translates a voucher refusal into the cash document's own terms. Anything not listed is treated
// as a database failure and carries the voucher's failure details along.
CashResult fromKhazaneh(const KhazanehResult &k)
{
    switch (k.refusal) {
    case KhazanehRefusal::NotChosen:
        return refused(CashRefusal::NotChosen);
    case KhazanehRefusal::Permanent:
        return refused(CashRefusal::Permanent);
    case KhazanehRefusal::NoTreasuryAccount:
        return refused(CashRefusal::NoCashAccount);
    case KhazanehRefusal::NoCounterAccount:
        return refused(CashRefusal::BadCounter);
    case KhazanehRefusal::NoKind:
        return refused(CashRefusal::BadKind);
    case KhazanehRefusal::NotFound:
        return refused(CashRefusal::NotFound);
    default:
        return failed(k.failure);
    }
}

QVariant orNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<qint64>());
}

// Empty text is stored as NULL and read back through COALESCE as empty text, so a document with no
// Babat still equals its stored row in `sameStored`.
QVariant orNullText(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// documentOf reads these columns by position, 0 to 12; a change in the list must be made there
// too.
const char *const selectDocument = "SELECT ID_N, Noe_N, Code_N, ID_SB, Price, Date_N, COALESCE(Babat, ''), "
                                   "COALESCE(Tavasot, ''), ID_H, COALESCE(ID_SFH, 0), COALESCE(ID_Pr, 0), "
                                   "COALESCE(ID_Hz, 0), COALESCE(ID_U, 0) FROM K_Naghd WHERE ID_N = ?";

CashDocument documentOf(const DbResult &r)
{
    CashDocument d;
    d.id = r.toInt(0);
    d.kind = int(r.toInt(1));
    d.code = r.toInt(2);
    d.boxId = r.toInt(3);
    d.amount = r.toInt(4);
    d.date = r.value(5).toString();
    d.babat = r.value(6).toString();
    d.tavasot = r.value(7).toString();
    d.accountId = r.toInt(8);
    d.sarfaslLinkId = r.toInt(9);
    d.projectId = r.toInt(10);
    d.costCentreId = r.toInt(11);
    d.userId = int(r.toInt(12));
    return d;
}

// The refusals come before anything is written.
CashResult checkDocument(Database &db, const CashDocument &doc, const AutoSanadChoice &choice)
{
    if (doc.kind != CashPayment && doc.kind != CashReceipt)
        return refused(CashRefusal::BadKind);
    if (doc.amount <= 0)
        return refused(CashRefusal::NoAmount);
    const DbResult box =
        Sql::first(db, QStringLiteral("SELECT COALESCE(ID_H, 0) FROM K_Sandogh WHERE ID_SB = ?"), {doc.boxId});
    if (!box)
        return failed(box);
    if (!box.found)
        return refused(CashRefusal::NoBox);
    if (box.toInt() <= 0)
        return refused(CashRefusal::NoCashAccount);
    // Negative means the check failed, zero that the pair is unsound; the two lead to different
    // answers.
    const int sound = TreasuryPairIsSound(db, {doc.accountId, doc.sarfaslLinkId}, true);
    if (sound < 0) {
        // The check answers only a number, so a failure record is made here with its name in place
        // of the statement.
        DbResult r;
        r.sql = QStringLiteral("TreasuryPairIsSound");
        return failed(r);
    }
    if (sound == 0)
        return refused(CashRefusal::BadCounter);
    // No posting choice has two causes: the look-up behind the question failed, or the user chose
    // none. Only the first is reported as a failure.
    if (!choice.post)
        return choice.readFailed ? failed(choice.failure) : refused(CashRefusal::NotChosen);
    return StepDone<CashResult>();
}

// The stored columns after Code_N and Noe_N, in the order both writes name them.
QVariantList storedValues(const CashDocument &doc)
{
    // Ten values, matched by position with the columns from ID_SB to ID_U in the INSERT and the
    // UPDATE. Adding a column means changing this list and both statements.
    return {doc.boxId,
            doc.amount,
            doc.date,
            orNullText(doc.babat),
            orNullText(doc.tavasot),
            doc.accountId,
            orNull(doc.sarfaslLinkId),
            orNull(doc.projectId),
            orNull(doc.costCentreId),
            doc.userId};
}

// A new document takes the next free number of its kind.
CashResult insertDocument(Database &db, const CashDocument &doc, CashResult *out)
{
    // Numbers run separately for each kind, since the rule filters on Noe_N. Numbering starts at
    // 100.
    NumberRule rule{QStringLiteral("K_Naghd"), QStringLiteral("Code_N"), QStringLiteral("Noe_N = ?"), {doc.kind}};
    rule.first = 100;
    DbResult insertFailure;
    const TakenNumber taken = TakeNextNumber(db, rule, [&](const QVariant &n) {
        // ON CONFLICT DO NOTHING makes a number already taken insert no row instead of raising an
        // error, which could spoil the surrounding transaction.
        return InsertUnlessTaken(db,
                                 QStringLiteral("INSERT INTO K_Naghd (Code_N, Noe_N, ID_SB, Price, Date_N, Babat, "
                                                "Tavasot, ID_H, ID_SFH, ID_Pr, ID_Hz, ID_U, BGN) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) "
                                                "ON CONFLICT DO NOTHING"),
                                 QVariantList{n, doc.kind} + storedValues(doc), &insertFailure);
    });
    if (!taken)
        return failed(NumberFailure(taken, insertFailure, QStringLiteral("K_Naghd")));
    out->code = taken.number.toLongLong();
    // The new row's id is read back by kind and number, inside the same transaction.
    const DbResult key = Sql::first(db, QStringLiteral("SELECT ID_N FROM K_Naghd WHERE Noe_N = ? AND Code_N = ?"),
                                    {doc.kind, out->code});
    if (!key || !key.found)
        return failed(key);
    out->id = key.toInt();
    return StepDone<CashResult>();
}

// An edit writes over the row only while it is still the one the window
// loaded; its treasury voucher is rewritten in place.
CashResult updateDocument(Database &db, const CashDocument &doc, const CashDocument *loaded, CashResult *out,
                          qint64 *sanadId)
{
    // Read again at save time, because the row may have been changed or deleted since the window
    // loaded it.
    const DbResult stored = Sql::first(db, QLatin1String(selectDocument), {doc.id});
    if (!stored)
        return failed(stored);
    if (!stored.found)
        return refused(CashRefusal::NotFound);
    const CashDocument now = documentOf(stored);
    // The kind cannot change in an edit: the number belongs to the kind, and the voucher is looked
    // up by it. An id of the other kind is answered as not found.
    if (now.kind != doc.kind)
        return refused(CashRefusal::NotFound);
    // Without a `loaded` document the comparison is skipped and the edit overwrites whatever is
    // stored.
    if (loaded && !now.sameStored(*loaded))
        return refused(CashRefusal::Changed);
    const DbResult sanad = CashDocumentSanad(db, doc.id, doc.kind);
    if (!sanad)
        return failed(sanad);
    *sanadId = sanad.toInt();
    // Code_N and Noe_N are left out, so an edited document keeps its number and kind. The id is
    // appended last to meet the final placeholder.
    const DbResult upd = Sql::exec(db,
                                   QStringLiteral("UPDATE K_Naghd SET ID_SB = ?, Price = ?, Date_N = ?, Babat = ?, "
                                                  "Tavasot = ?, ID_H = ?, ID_SFH = ?, ID_Pr = ?, ID_Hz = ?, "
                                                  "ID_U = ?, BGN = 0 WHERE ID_N = ?"),
                                   storedValues(doc) + QVariantList{doc.id});
    if (!upd)
        return failed(upd);
    out->id = doc.id;
    // The number answered is the stored one; `doc.code` is not used by either write.
    out->code = now.code;
    return StepDone<CashResult>();
}

// Leaves out the two ids that are not known yet: SaveCashDocument sets `voucherId` for an edit,
// and `linkId` once the row is written.
KhazanehEvent eventOf(const CashDocument &doc, const QString &today)
{
    KhazanehEvent e;
    e.treasuryId = doc.boxId;
    e.date = doc.date;
    e.amount = doc.amount;
    e.kind = doc.kind;
    e.text = doc.babat;
    e.counter = {doc.accountId, doc.sarfaslLinkId};
    e.projectId = doc.projectId;
    e.costCentreId = doc.costCentreId;
    e.generation = 0;
    e.userId = doc.userId;
    e.today = today;
    return e;
}

} // namespace

// The id and the number are not compared. The user is, so a save by someone else counts as a
// change even when the other fields are equal.
bool CashDocument::sameStored(const CashDocument &o) const
{
    return kind == o.kind && boxId == o.boxId && amount == o.amount && date == o.date && babat == o.babat &&
           tavasot == o.tavasot && accountId == o.accountId && sarfaslLinkId == o.sarfaslLinkId &&
           projectId == o.projectId && costCentreId == o.costCentreId && userId == o.userId;
}

// The lowest ID_SK comes first when several vouchers are linked to the document, so loading,
// asking and editing agree on the same one.
DbResult CashDocumentSanad(Database &db, qint64 id, int kind)
{
    return Sql::first(db, QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_N = ? AND Noe_SK = ? ORDER BY ID_SK"),
                      {id, kind});
}

// `read` is replaced by the result of each further query, so it holds the last one made. `found`
// can be true while a later read failed; a caller has to test `read` as well before relying on the
// voucher fields.
LoadedCashDocument LoadCashDocument(Database &db, qint64 id)
{
    LoadedCashDocument out;
    const DbResult row = Sql::first(db, QLatin1String(selectDocument), {id});
    out.read = row;
    if (!row || !row.found)
        return out;
    out.found = true;
    out.document = documentOf(row);
    const DbResult sanad = CashDocumentSanad(db, id, out.document.kind);
    out.read = sanad;
    if (!sanad)
        return out;
    out.sanadId = sanad.toInt();
    // A document without a treasury voucher is a complete answer; the ledger fields keep their
    // defaults.
    if (out.sanadId <= 0)
        return out;
    KhazanehVoucherState voucher;
    out.read = ReadKhazanehVoucherState(db, out.sanadId, &voucher);
    out.sanadLines = voucher.lines;
    out.ledgerId = voucher.ledgerId;
    out.ledgerCode = voucher.ledgerCode;
    out.permanent = voucher.permanent;
    return out;
}

AutoSanadChoice AskCashDocumentVoucher(Database &db, qint64 id, int kind, const QString &date,
                                       const AutoSanadChooser &chooser)
{
    qint64 sanadId = 0;
    // A new document has no voucher to look up, so the question is asked with voucher id 0.
    if (id > 0) {
        const DbResult sanad = CashDocumentSanad(db, id, kind);
        if (!sanad)
            return AutoSanadChoice::failedRead(sanad);
        sanadId = sanad.toInt();
    }
    return AskKhazanehVoucher(db, sanadId, date, false, chooser);
}

// The caller gets `choice` from AskCashDocumentVoucher beforehand, so the transaction does not
// stay open while the user decides. Each refusal returns before the commit, which happens inside
// CommitKhazaneh.
CashResult SaveCashDocument(Database &db, const CashDocument &doc, const CashDocument *loaded,
                            const AutoSanadChoice &choice, const QString &today)
{
    CashResult step = checkDocument(db, doc, choice);
    if (!step)
        return step;
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    CashResult out;
    KhazanehEvent e = eventOf(doc, today);
    // Only the edit fills `e.voucherId`, which makes the existing voucher be rewritten; for an
    // insert it keeps its initial value.
    step = doc.id > 0 ? updateDocument(db, doc, loaded, &out, &e.voucherId) : insertDocument(db, doc, &out);
    if (!step)
        return step;
    // The voucher points to the document by this id, so the row must be written before the voucher
    // is created.
    e.linkId = out.id;
    out.voucher = CommitKhazaneh(db, t, CreateKhazanehSanad(db, e, choice));
    if (!out.voucher)
        return fromKhazaneh(out.voucher);
    out.ok = true;
    return out;
}

CashResult Del_SK_N(Database &db, qint64 id, int kind)
{
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    // Checks the kind together with the id, since the DELETE further down goes by id alone. The
    // number is kept for the answer because the row will be gone by then.
    const DbResult there =
        Sql::first(db, QStringLiteral("SELECT Code_N FROM K_Naghd WHERE ID_N = ? AND Noe_N = ?"), {id, kind});
    if (!there)
        return failed(there);
    if (!there.found)
        return refused(CashRefusal::NotFound);
    // Every treasury voucher linked to the document goes, each refused
    // while its ledger lines stand in a permanent voucher.
    const KhazanehResult vouchers = DeleteLinkedKhazanehSanads(db, KhazanehLink::CashDocument, id, kind);
    if (!vouchers)
        return fromKhazaneh(vouchers);
    // Comes after the vouchers, so a permanent voucher stops the delete while the document is
    // still in place.
    const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM K_Naghd WHERE ID_N = ?"), {id});
    if (!del)
        return failed(del);
    if (!t.commit()) {
        return failed(Sql::stepFailed(db, "COMMIT"));
    }
    CashResult out;
    out.ok = true;
    out.id = id;
    out.code = there.toInt();
    out.voucher = vouchers;
    return out;
}

// `where` is pasted into the statement as it stands, so it must be empty or start with " AND", and
// hold placeholders instead of typed values. The kind is bound first and the fragment's own values
// after it.
QString CashDocumentListSql(const QString &where)
{
    // MIN keeps the subquery to a single value when the voucher's lines lie in several ledger
    // vouchers: with numbers 12 and 15 the list shows 12. Sorting by id after the date gives
    // documents of one day a fixed order.
    return QStringLiteral("SELECT c.ID_N, c.ID_SK, (SELECT MIN(s.Code_S) FROM SSanad ss JOIN Sanad s ON s.ID_S = "
                          "ss.ID_S WHERE ss.ID_SA = c.ID_SK AND ss.Source = 10), c.Babat, c.Price, c.Date_N, "
                          "c.Onvan_SB, c.ID_N AS Kod, NULL AS Radif FROM CH_Naghd c WHERE c.Noe_N = ?%1 "
                          "ORDER BY c.Date_N, c.ID_N")
        .arg(where);
}
