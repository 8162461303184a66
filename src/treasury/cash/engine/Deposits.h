#pragma once

#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/KhazanehSanad.h"

#include <QString>

class Database;

// Cash deposits (K_Variz): the row and its kind-200 treasury voucher, with
// the voucher's ledger lines, are written in one transaction. An edit
// rewrites its own row and voucher in place. Nothing here shows or asks.

enum class DepositRefusal {
    None,
    NoBankAccount, // the bank account is not in K_Bank
    NoDepositor,   // no depositor account
    NoAmount,      // an amount below one rial
    NoSlip,        // no slip number
    NotFound,      // the deposit to edit is gone
    Changed,       // the deposit was changed on another workstation since it was loaded
    Voucher,       // the treasury voucher was refused: see voucher.refusal
    DatabaseError
};

struct DepositResult
{
    bool ok = false;
    DepositRefusal refusal = DepositRefusal::None;
    qint64 depositId = 0;
    KhazanehResult voucher;
    DbResult failure;
    explicit operator bool() const { return ok; }
};

struct Deposit
{
    qint64 depositId = 0; // 0 for a new deposit
    QString slip;         // SN_Vr
    QString date;
    qint64 amount = 0;
    QString text;
    qint64 bankAccountId = 0; // ID_B, from the list
    TreasuryAccountPair depositor;
    qint64 projectId = 0;
    int userId = 0;
    QString today;

    // The fields a save writes, for telling whether the stored row is still
    // the one a window loaded.
    bool sameStored(const Deposit &o) const;
};

// A deposit as stored, with its treasury voucher, that voucher's line
// count, the ledger voucher holding its lines (0 when none) and whether
// that one is permanent. found false when the deposit is gone; read not ok
// when a look-up failed.
struct LoadedDeposit
{
    DbResult read;
    bool found = false;
    Deposit deposit;
    qint64 sanadId = 0;
    int sanadLines = 0;
    qint64 ledgerId = 0;
    qint64 ledgerCode = 0;
    bool permanent = false;
};
LoadedDeposit LoadDeposit(Database &db, qint64 depositId);

// The deposit list: per deposit its id, treasury voucher, ledger voucher
// number (looked up for the rows read only), memo, amount, date, slip
// number, bank account number and an empty column the grid numbers, in
// date order along IX_K_Variz_Date_Vr. `where` adds terms on the view
// CH_Variz as `c` from fixed column names, their values bound.
QString DepositListSql(const QString &where);
inline constexpr int DepositListRowColumn = 8;

// The deposit's treasury voucher (kind 200), 0 when none.
qint64 DepositVoucherOf(Database &db, qint64 depositId);
// The same as a look-up whose failure the caller can tell from "none".
DbResult DepositSanad(Database &db, qint64 depositId);

// The ledger voucher choice: the one holding the deposit's lines is offered
// when editing.
AutoSanadChoice AskDepositVoucher(Database &db, qint64 depositId, const QString &date, const AutoSanadChooser &chooser);

// Saves `deposit` (new when its id is 0) with its voucher, posted into the
// chosen ledger voucher, in one transaction. For an edit `loaded` is the
// deposit as the window read it: a stored row that differs is refused
// (Changed).
DepositResult SaveDeposit(Database &db, const Deposit &deposit, const AutoSanadChoice &choice,
                          const Deposit *loaded = nullptr);

// Del_SK_Z: deletes deposit `depositId` with its treasury vouchers, their
// ledger lines and a ledger voucher left empty, in one transaction; refused
// while those lines stand in a permanent voucher (checked inside the same
// transaction). A failed look-up stops it; NotFound when there was nothing
// to delete.
DepositResult Del_SK_Z(Database &db, qint64 depositId);
// The same as Del_SK_Z.
DepositResult DeleteDeposit(Database &db, qint64 depositId);
