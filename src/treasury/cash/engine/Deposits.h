#pragma once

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
};

// The deposit's treasury voucher (kind 200), 0 when none.
qint64 DepositVoucherOf(Database &db, qint64 depositId);

// The ledger voucher choice: the one holding the deposit's lines is offered
// when editing.
AutoSanadChoice AskDepositVoucher(Database &db, qint64 depositId, const QString &date, const AutoSanadChooser &chooser);

DepositResult SaveDeposit(Database &db, const Deposit &deposit, const AutoSanadChoice &choice);

// Deletes a deposit with its voucher and ledger lines, behind the
// permanent-voucher guard; NotFound when there was nothing to delete.
DepositResult DeleteDeposit(Database &db, qint64 depositId);
