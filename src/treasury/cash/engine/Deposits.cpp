/*
 * Stores bank deposits in K_Variz and keeps a deposit's row together with its treasury voucher of
 * kind 200. A save validates first, then opens a transaction, writes the row, and hands its id and
 * any existing voucher id to CreateKhazanehSanad through a KhazanehEvent. The row's ID_Vr is what
 * links the two, so the row has to be written before the voucher. A delete runs the other way,
 * vouchers first and the row last. For an edit, the copy from LoadDeposit is passed back to
 * SaveDeposit, which uses it to detect a change made in between.
 */
#include "treasury/cash/engine/Deposits.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/checks/engine/KhazanehPosting.h"

#include <QSqlQuery>

namespace {

using R = DepositRefusal;

DepositResult refused(R why)
{
    return RefusedWith<DepositResult>(why);
}

DepositResult failed(const DbResult &failure)
{
    return FailedWith<DepositResult>(failure);
}

DepositResult beginFailed(Database &db)
{
    return failed(Sql::stepFailed(db, "BEGIN"));
}

DepositResult commitFailed(Database &db)
{
    return failed(Sql::stepFailed(db, "COMMIT"));
}

DepositResult voucherRefused(const KhazanehResult &k)
{
    return VoucherRefusedWith<DepositResult>(k);
}

// An id of 0 means "none" in the structs, and an empty QVariant is bound as SQL NULL, so no 0 is
// stored as if it were a real link.
QVariant orNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

// Compares the same eight values that storedValues writes; a column added there is needed here and
// in selectDeposit too. The id, userId and today are left out because depositOf does not fill the
// last two. If a window loaded an amount of 500 and the row now holds 600, this returns false and
// the edit ends as Changed.
bool Deposit::sameStored(const Deposit &o) const
{
    return slip == o.slip && date == o.date && amount == o.amount && text == o.text &&
           bankAccountId == o.bankAccountId && depositor.ID_H == o.depositor.ID_H &&
           depositor.ID_SFH == o.depositor.ID_SFH && projectId == o.projectId;
}

// Should several vouchers be linked to the deposit, the one with the highest ID_SK is taken. The
// 200 has to match the kind set in eventOf, or an edit would not find the voucher its own save
// wrote.
DbResult DepositSanad(Database &db, qint64 depositId)
{
    return Sql::first(db,
                      QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_Vr = ? AND Noe_SK = 200 "
                                     "ORDER BY ID_SK DESC LIMIT 1"),
                      {depositId});
}

qint64 DepositVoucherOf(Database &db, qint64 depositId)
{
    return DepositSanad(db, depositId).toInt(0, 0);
}

namespace {

// depositOf reads these columns by position, so their order must change in both places together.
const char selectDeposit[] = "SELECT ID_Vr, SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H, ID_SFH, ID_Pr "
                             "FROM K_Variz WHERE ID_Vr = ?";

Deposit depositOf(const DbResult &row)
{
    // The reverse of orNull: a NULL sub-heading or project reads back as 0, so an untouched
    // deposit still compares equal in sameStored.
    const auto id = [&](int i) { return row.value(i).isNull() ? 0 : row.value(i).toLongLong(); };
    Deposit d;
    d.depositId = id(0);
    d.slip = row.value(1).toString();
    d.date = row.value(2).toString();
    d.amount = id(3);
    d.text = row.value(4).toString();
    d.bankAccountId = id(5);
    d.depositor = {id(6), id(7)};
    d.projectId = id(8);
    return d;
}

} // namespace

LoadedDeposit LoadDeposit(Database &db, qint64 depositId)
{
    LoadedDeposit out;
    const DbResult row = Sql::first(db, QLatin1String(selectDeposit), {depositId});
    // read is replaced after each look-up, so it reports the last one tried, and a failure at a
    // later step is not hidden by an earlier success.
    out.read = row;
    if (!row || !row.found)
        return out;
    out.found = true;
    out.deposit = depositOf(row);
    const DbResult sanad = DepositSanad(db, depositId);
    out.read = sanad;
    // A deposit without a voucher returns here with found true and sanadId 0.
    if (!sanad || !sanad.found)
        return out;
    out.sanadId = sanad.toInt();
    KhazanehVoucherState voucher;
    out.read = ReadKhazanehVoucherState(db, out.sanadId, &voucher);
    out.sanadLines = voucher.lines;
    out.ledgerId = voucher.ledgerId;
    out.ledgerCode = voucher.ledgerCode;
    out.permanent = voucher.permanent;
    return out;
}

AutoSanadChoice AskDepositVoucher(Database &db, qint64 depositId, const QString &date, const AutoSanadChooser &chooser)
{
    // A new deposit has no voucher to look up, so 0 is passed as its voucher id.
    if (depositId <= 0)
        return AskKhazanehVoucher(db, 0, date, false, chooser);
    const DbResult sanad = DepositSanad(db, depositId);
    // Falling through with 0 would make a failed read look like a deposit without a voucher.
    if (!sanad)
        return AutoSanadChoice::failedRead(sanad);
    return AskKhazanehVoucher(db, sanad.toInt(0, 0), date, false, chooser);
}

namespace {

// Runs before the transaction opens. The checks on the fields come before the one that queries
// K_Bank, and the first that fails decides the refusal.
DepositResult checkDeposit(Database &db, const Deposit &d, const AutoSanadChoice &choice)
{
    if (d.depositor.ID_H <= 0)
        return refused(R::NoDepositor);
    if (d.amount < 1)
        return refused(R::NoAmount);
    // A slip of spaces alone counts as empty; otherwise the text is stored as typed, since
    // trimming is used only for this test.
    if (d.slip.trimmed().isEmpty())
        return refused(R::NoSlip);
    const DbResult bank = Sql::first(db, QStringLiteral("SELECT 1 FROM K_Bank WHERE ID_B = ?"), {d.bankAccountId});
    if (!bank)
        return failed(bank);
    if (!bank.found)
        return refused(R::NoBankAccount);
    if (!choice.post)
        return VoucherNotChosen<DepositResult>(choice);
    return StepDone<DepositResult>();
}

// The order follows the placeholders of both the INSERT and the UPDATE; the UPDATE appends the row
// id for its WHERE. ID_H needs no orNull because checkDeposit has already refused a value of 0 or
// below.
QVariantList storedValues(const Deposit &d)
{
    return {d.slip,
            d.date,
            d.amount,
            d.text,
            d.bankAccountId,
            d.depositor.ID_H,
            orNull(d.depositor.ID_SFH),
            orNull(d.projectId)};
}

DepositResult insertDeposit(Database &db, const Deposit &d, qint64 *id)
{
    const DbResult ins =
        Sql::exec(db,
                  QStringLiteral("INSERT INTO K_Variz (SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H, ID_SFH, "
                                 "ID_Pr, ID_Hz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL) RETURNING ID_Vr"),
                  storedValues(d));
    // Without a returned row there is no id to link the voucher to, so that counts as a failure as
    // well.
    if (!ins || !ins.found)
        return failed(ins);
    *id = ins.toInt();
    return StepDone<DepositResult>();
}

// An edit writes over the row only while it is still the one the window
// loaded; its treasury voucher is rewritten in place.
DepositResult updateDeposit(Database &db, const Deposit &d, const Deposit *loaded, qint64 *voucherId)
{
    // The row is read again inside the save's transaction, just before it is overwritten. When
    // loaded is null the comparison is skipped, and a missing row is noticed only by the
    // affected-row count below.
    if (loaded) {
        const DbResult now = Sql::first(db, QLatin1String(selectDeposit), {d.depositId});
        if (!now)
            return failed(now);
        if (!now.found)
            return refused(R::NotFound);
        if (!depositOf(now).sameStored(*loaded))
            return refused(R::Changed);
    }
    const DbResult up = Sql::exec(db,
                                  QStringLiteral("UPDATE K_Variz SET SN_Vr = ?, Date_Vr = ?, Price = ?, Matn = ?, "
                                                 "ID_B = ?, ID_H = ?, ID_SFH = ?, ID_Pr = ?, ID_Hz = NULL "
                                                 "WHERE ID_Vr = ?"),
                                  storedValues(d) + QVariantList{d.depositId});
    if (!up)
        return failed(up);
    if (up.rowsAffected != 1)
        return refused(R::NotFound);
    // A failed look-up must not pass for "no voucher yet": that would
    // write a second voucher beside the first.
    const DbResult sanad = DepositSanad(db, d.depositId);
    if (!sanad)
        return failed(sanad);
    *voucherId = sanad.toInt(0, 0);
    return StepDone<DepositResult>();
}

// The bank account is the treasury side and the depositor the counter side. linkId and voucherId
// are left for SaveDeposit, which knows them only once the row is written.
KhazanehEvent eventOf(const Deposit &d)
{
    KhazanehEvent e;
    e.treasuryId = d.bankAccountId;
    e.date = d.date;
    e.amount = d.amount;
    e.kind = 200;
    e.text = d.text;
    e.counter = d.depositor;
    e.projectId = d.projectId;
    e.number = d.slip;
    e.userId = d.userId;
    e.today = d.today;
    return e;
}

} // namespace

DepositResult SaveDeposit(Database &db, const Deposit &d, const AutoSanadChoice &choice, const Deposit *loaded)
{
    DepositResult step = checkDeposit(db, d, choice);
    if (!step)
        return step;
    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    KhazanehEvent e = eventOf(d);
    e.linkId = d.depositId;
    // An update fills voucherId with the existing voucher, or 0 when there is none, while linkId
    // keeps the deposit's id. An insert replaces the 0 in linkId with the new row's id.
    step = d.depositId > 0 ? updateDeposit(db, d, loaded, &e.voucherId) : insertDeposit(db, d, &e.linkId);
    if (!step)
        return step;
    DepositResult out;
    // The transaction is handed over together with the voucher's result, so ok is set below only
    // after CommitKhazaneh has reported success.
    out.voucher = CommitKhazaneh(db, t, CreateKhazanehSanad(db, e, choice));
    if (!out.voucher)
        return voucherRefused(out.voucher);
    out.ok = true;
    out.depositId = e.linkId;
    return out;
}

DepositResult Del_SK_Z(Database &db, qint64 depositId)
{
    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    // Checked first, so a deposit that is already gone ends as NotFound before any voucher is
    // touched.
    const DbResult there = Sql::first(db, QStringLiteral("SELECT 1 FROM K_Variz WHERE ID_Vr = ?"), {depositId});
    if (!there)
        return failed(there);
    if (!there.found)
        return refused(R::NotFound);
    // Every voucher linked to the deposit goes, each refused while its
    // ledger lines stand in a permanent voucher.
    const KhazanehResult vouchers = DeleteLinkedKhazanehSanads(db, KhazanehLink::Deposit, depositId, 200);
    if (!vouchers)
        return voucherRefused(vouchers);
    const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM K_Variz WHERE ID_Vr = ?"), {depositId});
    if (!del)
        return failed(del);
    if (del.rowsAffected != 1)
        return refused(R::NotFound);
    if (!t.commit())
        return commitFailed(db);
    DepositResult r;
    r.ok = true;
    r.depositId = depositId;
    // Passes on what the voucher removal reported, so the caller can see its effect on the ledger.
    r.voucher = vouchers;
    return r;
}

DepositResult DeleteDeposit(Database &db, qint64 depositId)
{
    return Del_SK_Z(db, depositId);
}

// `where` is inserted straight after "c.ID_Vr > 0", so it must be empty or start with " AND ", as
// in " AND c.Price = ?". MIN reduces the ledger numbers to one per row and gives NULL when no line
// is posted. Radif is the ninth column, index 8, which DepositListRowColumn must match. ID_Vr
// settles the order of deposits with the same date.
QString DepositListSql(const QString &where)
{
    return QStringLiteral("SELECT c.ID_Vr, c.ID_SK, (SELECT MIN(s.Code_S) FROM SSanad ss JOIN Sanad s ON s.ID_S = "
                          "ss.ID_S WHERE ss.ID_SA = c.ID_SK AND ss.Source = 10), c.Matn, c.Price, c.Date_Vr, "
                          "c.SN_Vr, c.NNorek, NULL AS Radif FROM CH_Variz c WHERE c.ID_Vr > 0%1 "
                          "ORDER BY c.Date_Vr, c.ID_Vr")
        .arg(where);
}
