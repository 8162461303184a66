#include "treasury/cash/engine/Deposits.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/Sql.h"
#include "treasury/checks/engine/KhazanehPosting.h"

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

DepositResult voucherRefused(const KhazanehResult &k)
{
    return VoucherRefusedWith<DepositResult>(k);
}

QVariant orNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

qint64 DepositVoucherOf(Database &db, qint64 depositId)
{
    return Sql::first(db,
                      QStringLiteral("SELECT ID_SK FROM K_Sanad WHERE ID_Vr = ? AND Noe_SK = 200 "
                                     "ORDER BY ID_SK DESC LIMIT 1"),
                      {depositId})
        .toInt(0, 0);
}

AutoSanadChoice AskDepositVoucher(Database &db, qint64 depositId, const QString &date, const AutoSanadChooser &chooser)
{
    return AskKhazanehVoucher(db, depositId > 0 ? DepositVoucherOf(db, depositId) : 0, date, false, chooser);
}

DepositResult SaveDeposit(Database &db, const Deposit &d, const AutoSanadChoice &choice)
{
    if (d.depositor.ID_H <= 0)
        return refused(R::NoDepositor);
    if (d.amount < 1)
        return refused(R::NoAmount);
    if (d.slip.trimmed().isEmpty())
        return refused(R::NoSlip);
    const DbResult bank = Sql::first(db, QStringLiteral("SELECT 1 FROM K_Bank WHERE ID_B = ?"), {d.bankAccountId});
    if (!bank)
        return failed(bank);
    if (!bank.found)
        return refused(R::NoBankAccount);
    if (!choice.post)
        return VoucherNotChosen<DepositResult>();

    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    const QVariantList values{d.slip,
                              d.date,
                              d.amount,
                              d.text,
                              d.bankAccountId,
                              d.depositor.ID_H,
                              orNull(d.depositor.ID_SFH),
                              orNull(d.projectId)};
    qint64 id = d.depositId;
    qint64 voucherId = 0;
    if (id <= 0) {
        const DbResult ins =
            Sql::exec(db,
                      QStringLiteral("INSERT INTO K_Variz (SN_Vr, Date_Vr, Price, Matn, ID_B, ID_H, ID_SFH, ID_Pr, "
                                     "ID_Hz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL) RETURNING ID_Vr"),
                      values);
        if (!ins || !ins.found)
            return failed(ins);
        id = ins.toInt();
    } else {
        const DbResult up = Sql::exec(db,
                                      QStringLiteral("UPDATE K_Variz SET SN_Vr = ?, Date_Vr = ?, Price = ?, Matn = ?, "
                                                     "ID_B = ?, ID_H = ?, ID_SFH = ?, ID_Pr = ?, ID_Hz = NULL "
                                                     "WHERE ID_Vr = ?"),
                                      values + QVariantList{id});
        if (!up)
            return failed(up);
        if (up.rowsAffected != 1)
            return refused(R::NotFound);
        voucherId = DepositVoucherOf(db, id);
    }
    KhazanehEvent e;
    e.treasuryId = d.bankAccountId;
    e.date = d.date;
    e.amount = d.amount;
    e.kind = 200;
    e.text = d.text;
    e.voucherId = voucherId;
    e.counter = d.depositor;
    e.projectId = d.projectId;
    e.number = d.slip;
    e.linkId = id;
    e.userId = d.userId;
    e.today = d.today;
    const KhazanehResult k = CreateKhazanehSanad(db, e, choice);
    if (!k)
        return voucherRefused(k);
    if (!t.commit())
        return beginFailed(db);
    DepositResult r;
    r.ok = true;
    r.depositId = id;
    r.voucher = k;
    return r;
}

DepositResult DeleteDeposit(Database &db, qint64 depositId)
{
    Transaction t(db);
    if (!t.isActive())
        return beginFailed(db);
    const qint64 voucher = DepositVoucherOf(db, depositId);
    KhazanehResult k;
    if (voucher > 0) {
        k = DeleteKhazanehSanad(db, voucher);
        if (!k)
            return voucherRefused(k);
    }
    const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM K_Variz WHERE ID_Vr = ?"), {depositId});
    if (!del)
        return failed(del);
    if (del.rowsAffected != 1)
        return refused(R::NotFound);
    if (!t.commit())
        return beginFailed(db);
    DepositResult r;
    r.ok = true;
    r.depositId = depositId;
    r.voucher = k;
    return r;
}
