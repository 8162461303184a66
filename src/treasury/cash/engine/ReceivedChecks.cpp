/*
 * Writes received checks, their later events and the undoing of those events, keeping the K_VCheck
 * row and its treasury vouchers in step. A save or event is first checked against the rules and
 * lists; then a transaction opens, the check row is written under a condition on its state and
 * generation (BGN), and the voucher is built from that row and committed with it. Deletion removes
 * the voucher first, then steps the check back. BGN ties a check to its vouchers: rewriting a
 * receipt raises it, while events keep it. The last functions only read, for the next reference
 * number, the newest check and a consistency list.
 */
#include "treasury/cash/engine/ReceivedChecks.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/Sql.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QMap>
#include <QSet>

namespace {

using R = ReceivedCheckRefusal;

// A rule refusal carries only its reason; failed() carries the database error and voucherRefused()
// the voucher's own refusal, so the caller can tell the three apart.
ReceivedCheckResult refused(R why)
{
    return RefusedWith<ReceivedCheckResult>(why);
}

ReceivedCheckResult failed(const DbResult &failure)
{
    return FailedWith<ReceivedCheckResult>(failure);
}

ReceivedCheckResult voucherRefused(const KhazanehResult &k)
{
    return VoucherRefusedWith<ReceivedCheckResult>(k);
}

ReceivedCheckResult beginFailed(Database &db)
{
    return failed(Sql::stepFailed(db, "BEGIN"));
}

// Whether a row of `table` has that id: lists give ids, and an id that is
// not in the list is refused rather than stored.
// Answers true when it is; otherwise fills `answer` with the refusal `why`
// (or the failed read).
bool listed(Database &db, const char *table, const char *key, qint64 id, R why, ReceivedCheckResult &answer)
{
    // Table and column names cannot be bound, so they are put into the text; callers pass literals
    // only, and the id is bound.
    const DbResult r = Sql::first(
        db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(key)), {id});
    if (r.found)
        return true;
    // A read that worked but found no row is a refusal; a read that broke is reported as a
    // database failure.
    answer = r ? refused(why) : failed(r);
    return false;
}

// The treasury line (ID_B set) of the check's voucher of `kind` and
// generation: ID_B, ID_H, ID_SFH, ID_Pr, ID_Hz, Bed + Bes, ID_SK.
DbResult treasuryLine(Database &db, qint64 checkId, int kind, int generation)
{
    // Callers read these columns by position, so their order is fixed. Bed + Bes gives the line's
    // amount whichever side it stands on. The newest voucher wins, and within it the first line
    // that has an ID_B.
    return Sql::first(db,
                      QStringLiteral("SELECT l.ID_B, l.ID_H, l.ID_SFH, l.ID_Pr, l.ID_Hz, l.Bed + l.Bes, h.ID_SK "
                                     "FROM K_Sanad h JOIN K_SSanad l ON l.ID_SK = h.ID_SK "
                                     "WHERE h.ID_CV = ? AND h.Noe_SK = ? AND h.BGN = ? AND l.ID_B IS NOT NULL "
                                     "ORDER BY h.ID_SK DESC, l.ID_SSK LIMIT 1"),
                      {checkId, kind, generation});
}

} // namespace

// The difference gives one word for the same event from different starting states: 11 to 13, 21 to
// 23 and 31 to 33 all differ by 2. Hand-over (10) and sending to a bank (20) match no case and
// give an empty word.
QString ReceivedCheckOpName(int fromState, int newState)
{
    switch (newState - fromState) {
    case 1:
        return QStringLiteral("وصول");
    case 2:
        return QStringLiteral("برگشت");
    case 3:
        return QStringLiteral("مفقودي");
    case 4:
        return QStringLiteral("ابطال");
    }
    return {};
}

// A handed-over check can be returned, lost or voided but not collected, so 22 is missing from the
// second range. The final states have no case and lead nowhere.
bool IsReceivedCheckEvent(int fromState, int newState)
{
    switch (fromState) {
    case 11:
        return (newState >= 12 && newState <= 15) || newState == 21 || newState == 31;
    case 21:
        return newState >= 23 && newState <= 25;
    case 31:
        return newState >= 32 && newState <= 35;
    }
    return false;
}

// The inverse of IsReceivedCheckEvent, and it must change together with it. 0 means there is no
// earlier state, as for the receipt; -1 means an unknown state, which the deletion refuses.
int PreviousReceivedCheckState(int state)
{
    if (state == 11)
        return 0;
    if (state == 21 || state == 31 || (state >= 12 && state <= 15))
        return 11;
    if (state >= 23 && state <= 25)
        return 21;
    if (state >= 32 && state <= 35)
        return 31;
    return -1;
}

namespace {

// Joining on BGN leaves out receipt vouchers of other generations, so the answer depends on the
// generation stored at the moment of the call.
DbResult receiptVoucherRead(Database &db, qint64 checkId)
{
    return Sql::first(db,
                      QStringLiteral("SELECT h.ID_SK FROM K_Sanad h JOIN K_VCheck v ON v.ID_CV = h.ID_CV "
                                     "AND v.BGN = h.BGN WHERE h.ID_CV = ? AND h.Noe_SK = 11 "
                                     "ORDER BY h.ID_SK DESC LIMIT 1"),
                      {checkId});
}

} // namespace

qint64 ReceiptVoucherOf(Database &db, qint64 checkId)
{
    return receiptVoucherRead(db, checkId).toInt(0, 0);
}

// Voucher id 0 asks for a fresh choice, used for events and for new checks. When editing, the
// read's result is examined here rather than through ReceiptVoucherOf, so that a failed read is
// not taken for a check without a voucher.
AutoSanadChoice AskReceivedCheckVoucher(Database &db, qint64 checkId, const QString &date, bool event,
                                        const AutoSanadChooser &chooser)
{
    if (event || checkId <= 0)
        return AskKhazanehVoucher(db, 0, date, event, chooser);
    const DbResult voucher = receiptVoucherRead(db, checkId);
    if (!voucher)
        return AutoSanadChoice::failedRead(voucher);
    return AskKhazanehVoucher(db, voucher.toInt(0, 0), date, event, chooser);
}

namespace {

// Runs before the transaction opens and writes nothing. The first failing rule decides the answer,
// and the cash box is looked up only once the bank name is found. The ledger voucher choice comes
// last, so faults in the check itself are named first.
ReceivedCheckResult checkReceived(Database &db, const ReceivedCheck &c, const AutoSanadChoice &choice)
{
    if (c.payer.ID_H <= 0)
        return refused(R::NoPayer);
    if (c.amount < 1)
        return refused(R::NoAmount);
    ReceivedCheckResult unlisted;
    if (!listed(db, "K_TBank", "ID_TB", c.bankNameId, R::NoBankName, unlisted) ||
        !listed(db, "K_Sandogh", "ID_SB", c.cashBoxId, R::NoCashBox, unlisted))
        return unlisted;
    if (!choice.post)
        return VoucherNotChosen<ReceivedCheckResult>(choice);
    return StepDone<ReceivedCheckResult>();
}

// The insert and the update share this list, so both statements must name these eleven columns in
// this order. State 11 is a literal in both and takes no place here. A reference number of 0 or
// less is stored as null.
QVariantList storedValues(const ReceivedCheck &c)
{
    // An empty text is stored as empty, not as null.
    const auto text = [](const QString &t) { return QVariant(t.isNull() ? QStringLiteral("") : t); };
    return {text(c.accountNumber),
            c.bankNameId,
            text(c.branch),
            text(c.serial),
            c.dateReceived,
            c.amount,
            c.dueDate,
            c.atf > 0 ? QVariant(c.atf) : QVariant(),
            c.text,
            c.payer.ID_H,
            c.payer.ID_SFH};
}

// RETURNING hands back the new key in the same statement; the caller needs it to link the voucher
// to the check.
ReceivedCheckResult insertCheck(Database &db, const ReceivedCheck &c, qint64 *id)
{
    const DbResult ins = Sql::exec(
        db,
        QStringLiteral("INSERT INTO K_VCheck (Code_B, ID_TB, Shobe, Serial, Date_S, Price, ID_NC, Date_SR, Atf, "
                       "Matn, ID_H, ID_SFH, BGN) VALUES (?, ?, ?, ?, ?, ?, 11, ?, ?, ?, ?, ?, 1) RETURNING ID_CV"),
        storedValues(c));
    if (!ins || !ins.found)
        return failed(ins);
    *id = ins.toInt();
    return StepDone<ReceivedCheckResult>();
}

// Only while the check is still received and of the generation shown; the
// receipt voucher of that generation is rewritten in place.
ReceivedCheckResult updateCheck(Database &db, const ReceivedCheck &c, qint64 *voucherId)
{
    *voucherId = ReceiptVoucherOf(db, c.checkId);
    // The condition compares BGN with the generation shown while the same statement raises it. If
    // two windows both loaded generation 3, the first save stores 4 and the second matches no row.
    const DbResult up = Sql::exec(
        db,
        QStringLiteral("UPDATE K_VCheck SET Code_B = ?, ID_TB = ?, Shobe = ?, Serial = ?, Date_S = ?, Price = ?, "
                       "ID_NC = 11, Date_SR = ?, Atf = ?, Matn = ?, ID_H = ?, ID_SFH = ?, BGN = BGN + 1 "
                       "WHERE ID_CV = ? AND ID_NC = 11 AND BGN = ?"),
        storedValues(c) + QVariantList{c.checkId, c.shownGeneration});
    if (!up)
        return failed(up);
    // No row changed means that the check is gone, has left state 11 or was rewritten since it was
    // shown; all three answer StateChanged.
    if (up.rowsAffected != 1)
        return refused(R::StateChanged);
    return StepDone<ReceivedCheckResult>();
}

// Builds the kind-11 voucher request without touching the database. For a new check linkId is
// still 0 here, and insertCheck fills it in; for an edit updateCheck fills in voucherId.
KhazanehEvent receiptOf(const ReceivedCheck &c)
{
    KhazanehEvent e;
    e.treasuryId = c.cashBoxId;
    e.date = c.dateReceived;
    e.amount = c.amount;
    e.kind = 11;
    e.text = c.text;
    e.counter = c.payer;
    e.projectId = c.projectId;
    e.costCentreId = c.costCentreId;
    e.number = c.serial;
    e.linkId = c.checkId;
    // Must equal the BGN that the check row gets: an edit shown at generation 3 is stored as 4 and
    // its voucher carries 4, while a new check starts at 1. Otherwise the lookups joined on BGN
    // would not find the voucher.
    e.generation = c.checkId > 0 ? c.shownGeneration + 1 : 1;
    e.dueDate = c.dueDate;
    e.userId = c.userId;
    e.today = c.today;
    return e;
}

} // namespace

// Checks the input, writes the check row, then writes its voucher. A return before CommitKhazaneh
// leaves the transaction uncommitted, so a refused voucher does not leave a saved check without
// one.
ReceivedCheckResult SaveReceivedCheck(Database &db, const ReceivedCheck &c, const AutoSanadChoice &choice)
{
    ReceivedCheckResult step = checkReceived(db, c, choice);
    if (!step)
        return step;
    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    KhazanehEvent e = receiptOf(c);
    // The request is built first because this step completes it: the old voucher's id for an edit,
    // the new check's key for an insert. CreateKhazanehSanad needs both settled.
    step = c.checkId > 0 ? updateCheck(db, c, &e.voucherId) : insertCheck(db, c, &e.linkId);
    if (!step)
        return step;
    ReceivedCheckResult out;
    out.voucher = CommitKhazaneh(db, t, CreateKhazanehSanad(db, e, choice));
    if (!out.voucher)
        return voucherRefused(out.voucher);
    out.ok = true;
    out.checkId = e.linkId;
    out.generation = e.generation;
    return out;
}

// Moves a check to its next state and writes the matching voucher in one transaction. The
// voucher's figures come from the stored check and from the voucher it stands on, not from the
// window, which supplies the date, the texts and the new parties.
ReceivedCheckResult RecordReceivedCheckEvent(Database &db, const ReceivedCheckEvent &ev, const AutoSanadChoice &choice)
{
    if (!IsReceivedCheckEvent(ev.shownState, ev.newState))
        return refused(R::NoEvent);
    // Only a hand-over needs a receiver and only sending to a bank needs a bank account; other
    // events ignore those fields.
    if (ev.newState == 21 && ev.receiver.ID_H <= 0)
        return refused(R::NoPayer);
    ReceivedCheckResult unlisted;
    if (ev.newState == 31 && !listed(db, "K_Bank", "ID_B", ev.bankAccountId, R::NoBankAccount, unlisted))
        return unlisted;
    if (!choice.post)
        return VoucherNotChosen<ReceivedCheckResult>(choice);

    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    // The state first: a second workstation acting on the same check waits
    // here and then finds nothing to change.
    const bool final = ev.newState != 21 && ev.newState != 31;
    // Final states also record the event date in Date_V; hand-over and sending to a bank leave
    // that column alone, since the check is still open.
    const DbResult up =
        final ? Sql::exec(db,
                          QStringLiteral("UPDATE K_VCheck SET ID_NC = ?, Date_V = ? "
                                         "WHERE ID_CV = ? AND ID_NC = ? AND BGN = ?"),
                          {ev.newState, ev.date, ev.checkId, ev.shownState, ev.shownGeneration})
              : Sql::exec(db, QStringLiteral("UPDATE K_VCheck SET ID_NC = ? WHERE ID_CV = ? AND ID_NC = ? AND BGN = ?"),
                          {ev.newState, ev.checkId, ev.shownState, ev.shownGeneration});
    if (!up)
        return failed(up);
    if (up.rowsAffected != 1)
        return refused(R::StateChanged);
    // Read after the update and inside the same transaction, so the values belong to the row just
    // changed.
    const DbResult check = Sql::first(
        db, QStringLiteral("SELECT Serial, Date_SR, Price, ID_H, ID_SFH FROM K_VCheck WHERE ID_CV = ?"), {ev.checkId});
    if (!check || !check.found)
        return failed(check);
    const QString serial = check.value(0).toString();
    const QString due = check.value(1).toString();
    const TreasuryAccountPair payer{check.toInt(3), check.toInt(4)};

    // The voucher the check stands on now: the receipt in the cash box (a
    // handed-over check's box is the receipt's too), the transfer at a bank.
    const int standsOn = ev.shownState == 31 ? 31 : 11;
    // Events do not raise BGN, so the receipt, the transfer and later vouchers share the
    // generation shown. For a check in state 21 this reads the receipt (11); for one in state 31,
    // the transfer (31).
    const DbResult line = treasuryLine(db, ev.checkId, standsOn, ev.shownGeneration);
    if (!line)
        return failed(line);
    if (!line.found)
        return refused(R::NotFound);

    KhazanehResult k;
    // The last digit names the outcome: 13, 14 and 15 give 3, 4 and 5, while 21 and 31 give 1.
    // Together with state 11 this picks the checks that never left the cash box, whose receipt
    // voucher is reversed as kind 13 for all three outcomes.
    const int event = ev.newState % 10;
    if (ev.shownState == 11 && event >= 3 && event <= 5) {
        const QString text = QStringLiteral("برگشت چك به شماره ") + serial + QStringLiteral(" در تاريخ ") + ev.date;
        k = ReverseKhazanehSanad(db, line.toInt(6), 13, ev.date, text, ev.userId, choice);
    } else {
        KhazanehEvent e;
        e.date = ev.date;
        e.amount = check.toInt(2);
        e.number = serial;
        e.linkId = ev.checkId;
        e.generation = ev.shownGeneration;
        e.dueDate = due;
        e.opName = ReceivedCheckOpName(ev.shownState, ev.newState);
        e.currentState = ev.shownState;
        e.userId = ev.userId;
        e.today = ev.today;
        // Defaults from the voucher line the check stands on; the cases below replace what their
        // event changes. The treasury is thus the cash box for a check in state 11 or 21, and the
        // bank account for one in state 31.
        e.treasuryId = line.toInt(0);
        e.projectId = line.toInt(3);
        e.costCentreId = line.toInt(4);
        switch (ev.newState) {
        case 12:
        case 32:
            // Collected: the account holding the check gives way to cash.
            e.kind = ev.newState;
            e.counter = {line.toInt(1), line.toInt(2)};
            break;
        case 21:
            // The cash box from the receipt line stays as the treasury, the receiver becomes the
            // other party, and the project is the receiver's.
            e.kind = 21;
            e.amount = line.toInt(5);
            e.text = ev.text;
            e.counter = ev.receiver;
            e.projectId = ev.projectId;
            e.costCentreId = 0;
            break;
        case 31:
            e.kind = 31;
            e.amount = line.toInt(5);
            e.text = ev.text;
            // The bank account takes the cash box's place as treasury, and the account on the
            // receipt line becomes the counter side.
            e.treasuryId = ev.bankAccountId;
            e.counter = {line.toInt(1), line.toInt(2)};
            e.projectId = 0;
            e.costCentreId = 0;
            break;
        default:
            // Returned, lost or voided after hand-over or at a bank: the
            // payer owes the check again.
            e.kind = ev.shownState == 21 ? 23 : 33;
            e.counter = payer;
            break;
        }
        k = CreateKhazanehSanad(db, e, choice);
    }
    k = CommitKhazaneh(db, t, k);
    if (!k)
        return voucherRefused(k);
    ReceivedCheckResult r;
    r.ok = true;
    r.checkId = ev.checkId;
    r.generation = ev.shownGeneration;
    r.voucher = k;
    return r;
}

// Undoes the latest event only; repeated calls walk a check back, for example 32 to 31, 31 to 11,
// and then the check itself is removed.
ReceivedCheckResult DeleteReceivedCheckEvent(Database &db, qint64 checkId, int shownState, int shownGeneration)
{
    const int previous = PreviousReceivedCheckState(shownState);
    if (previous < 0)
        return refused(R::NoEvent);
    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    const DbResult now = Sql::first(db, QStringLiteral("SELECT ID_NC, BGN FROM K_VCheck WHERE ID_CV = ?"), {checkId});
    if (!now)
        return failed(now);
    if (!now.found)
        return refused(R::NotFound);
    // Compared before Del_SK_V because that call receives only the check id and cannot tell which
    // state or generation the window showed.
    if (now.toInt(0) != shownState || now.toInt(1) != shownGeneration)
        return refused(R::StateChanged);
    const KhazanehResult k = Del_SK_V(db, checkId);
    if (!k)
        return voucherRefused(k);
    // The condition is repeated in the write and its row count checked, so a change made after the
    // read above still ends in StateChanged.
    const DbResult back =
        previous == 0
            ? Sql::exec(db, QStringLiteral("DELETE FROM K_VCheck WHERE ID_CV = ? AND ID_NC = ? AND BGN = ?"),
                        {checkId, shownState, shownGeneration})
            : Sql::exec(db, QStringLiteral("UPDATE K_VCheck SET ID_NC = ? WHERE ID_CV = ? AND ID_NC = ? AND BGN = ?"),
                        {previous, checkId, shownState, shownGeneration});
    if (!back)
        return failed(back);
    if (back.rowsAffected != 1)
        return refused(R::StateChanged);
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    ReceivedCheckResult r;
    r.ok = true;
    // 0 tells the caller that the check went with its receipt.
    r.checkId = previous == 0 ? 0 : checkId;
    r.generation = shownGeneration;
    r.voucher = k;
    return r;
}

// Takes the highest stored number plus one and reserves nothing. Gaps are not filled: with 1, 2
// and 7 stored the answer is 8, and with no numbers stored it is 1.
qint64 NextReceivedCheckAtf(Database &db)
{
    const DbResult r = Sql::first(db, QStringLiteral("SELECT COALESCE(MAX(Atf), 0) + 1 FROM K_VCheck"));
    return r.toInt(0, 1);
}

DbResult NewestReceivedCheck(Database &db)
{
    return Sql::first(db, QStringLiteral("SELECT ID_CV, Code_B, ID_TB, Shobe, Serial, Date_S, Price, Date_SR, Atf, "
                                         "Matn, ID_H, ID_SFH, BGN FROM K_VCheck ORDER BY ID_CV DESC LIMIT 1"));
}

// Compares the set of voucher kinds each check has with the set its state requires. States 24 and
// 25 expect kind 23, and 34 and 35 expect 33, because RecordReceivedCheckEvent writes those kinds
// for lost and voided checks; a new event or kind must be added to the table too.
QStringList ReceivedCheckMismatches(Database &db)
{
    // The kinds of voucher each state's road passes through, in its generation.
    static const QMap<int, QSet<int>> road{
        {11, {11}},         {12, {11, 12}},     {13, {11, 13}},     {14, {11, 13}},     {15, {11, 13}},
        {21, {11, 21}},     {23, {11, 21, 23}}, {24, {11, 21, 23}}, {25, {11, 21, 23}}, {31, {11, 31}},
        {32, {11, 31, 32}}, {33, {11, 31, 33}}, {34, {11, 31, 33}}, {35, {11, 31, 33}}};
    QStringList out;
    QMap<qint64, QSet<int>> kinds;
    QMap<qint64, int> states;
    // The left join keeps a check without vouchers: its kind is null, so it enters states but not
    // kinds, and its empty set then differs from the road of its state.
    Sql::forEach(db,
                 QStringLiteral("SELECT v.ID_CV, v.ID_NC, h.Noe_SK FROM K_VCheck v "
                                "LEFT JOIN K_Sanad h ON h.ID_CV = v.ID_CV AND h.BGN = v.BGN ORDER BY v.ID_CV"),
                 {}, [&](const QSqlQuery &q) {
                     const qint64 id = q.value(0).toLongLong();
                     states[id] = q.value(1).toInt();
                     if (!q.value(2).isNull())
                         kinds[id].insert(q.value(2).toInt());
                     return true;
                 });
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // Sets ignore order and repeats. A check in state 32 with kinds 11 and 32 is listed
        // because 31 is missing.
        if (kinds.value(it.key()) != road.value(it.value()))
            out << QStringLiteral("check %1 in state %2").arg(it.key()).arg(it.value());
    }
    // A voucher of a check that is gone, of another generation, or not posted.
    Sql::forEach(db,
                 QStringLiteral("SELECT h.ID_SK FROM K_Sanad h LEFT JOIN K_VCheck v ON v.ID_CV = h.ID_CV "
                                "WHERE h.ID_CV IS NOT NULL AND (v.ID_CV IS NULL OR v.BGN <> h.BGN "
                                "OR NOT EXISTS (SELECT 1 FROM SSanad s WHERE s.Source = 10 AND s.ID_SA = h.ID_SK))"),
                 {}, [&](const QSqlQuery &q) {
                     out << QStringLiteral("voucher %1").arg(q.value(0).toLongLong());
                     return true;
                 });
    return out;
}
