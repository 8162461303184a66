#pragma once

#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/KhazanehSanad.h"

#include <QString>

class Database;

// Received checks (K_VCheck) and their events. Every event writes the
// check's state and its treasury voucher (with the voucher's ledger lines)
// in one transaction, starting from the state and generation the window
// showed: the state is changed by a conditional update whose row count is
// checked, so two workstations acting on one check give one voucher. The
// ledger voucher is chosen before (AskReceivedCheckVoucher); nothing here
// shows or asks anything.

// Why an event wrote nothing.
enum class ReceivedCheckRefusal {
    None,
    NoBankName,    // the bank name is not in K_TBank
    NoCashBox,     // the cash box is not in K_Sandogh
    NoBankAccount, // the bank account is not in K_Bank
    NoPayer,       // no payer (or receiver) account
    NoAmount,      // an amount below one rial
    NoEvent,       // the event does not follow from the state shown
    StateChanged,  // the check is no longer in the state (or generation) shown
    NotFound,      // the check, or the voucher the event stands on, is gone
    Voucher,       // the treasury voucher was refused: see voucher.refusal
    DatabaseError
};

struct ReceivedCheckResult
{
    bool ok = false;
    ReceivedCheckRefusal refusal = ReceivedCheckRefusal::None;
    qint64 checkId = 0;
    int generation = 0;
    KhazanehResult voucher; // the voucher written (or its refusal)
    DbResult failure;       // set on DatabaseError
    explicit operator bool() const { return ok; }
};

// A check as the receiving window hands it over.
struct ReceivedCheck
{
    qint64 checkId = 0;      // 0 for a new check; else a check in state 11 to rewrite
    int shownGeneration = 0; // the BGN the window loaded (edits only)
    QString accountNumber;   // Code_B
    qint64 bankNameId = 0;   // ID_TB, from the list
    QString branch;
    QString serial;
    QString dateReceived; // Date_S
    qint64 amount = 0;
    QString dueDate; // Date_SR
    qint64 atf = 0;  // reference number; 0 stores none
    QString text;    // Matn, and the voucher's text
    TreasuryAccountPair payer;
    qint64 projectId = 0;
    qint64 costCentreId = 0;
    qint64 cashBoxId = 0; // ID_SB, from the list
    int userId = 0;
    QString today;
};

// One event on a check after its receipt.
struct ReceivedCheckEvent
{
    qint64 checkId = 0;
    int shownState = 0;           // 11, 21 or 31
    int shownGeneration = 0;      // the check's BGN as shown
    int newState = 0;             // 12..15, 21, 31 from 11; 23..25 from 21; 32..35 from 31
    QString date;                 // the event's date (Date_V, the ledger voucher)
    QString text;                 // hand-over and bank transfer: the description
    TreasuryAccountPair receiver; // hand-over: the party receiving the check
    qint64 projectId = 0;         // hand-over: the receiver's project
    qint64 bankAccountId = 0;     // sending to a bank: ID_B of K_Bank, from the list
    int userId = 0;
    QString today;
};

// The operation word of an event ("وصول", "برگشت", "مفقودي", "ابطال"),
// from the difference of the new state and the state it starts from.
QString ReceivedCheckOpName(int fromState, int newState);
// Whether `newState` follows from `fromState`.
bool IsReceivedCheckEvent(int fromState, int newState);
// The state a check goes back to when the voucher of `state` is deleted;
// 0 for the receipt, which takes the check with it.
int PreviousReceivedCheckState(int state);

// The receipt voucher of a check (kind 11 of its generation), 0 when none.
qint64 ReceiptVoucherOf(Database &db, qint64 checkId);

// The ledger voucher choice for a receipt (its voucher when editing) or an
// event (always a fresh choice).
AutoSanadChoice AskReceivedCheckVoucher(Database &db, qint64 checkId, const QString &date, bool event,
                                        const AutoSanadChooser &chooser);

// Writes a new check in state 11 (generation 1) or rewrites a check still in
// state 11 at the generation shown (generation + 1), with its kind-11
// voucher rewritten in place, all in one transaction.
ReceivedCheckResult SaveReceivedCheck(Database &db, const ReceivedCheck &check, const AutoSanadChoice &choice);

// Collect, return, lose, void, hand over or send to a bank.
ReceivedCheckResult RecordReceivedCheckEvent(Database &db, const ReceivedCheckEvent &event,
                                             const AutoSanadChoice &choice);

// Deletes the voucher of the check's current state (behind the
// permanent-voucher guard) and puts the check back in the state before
// that event; deleting the receipt removes the check. From the state and
// generation shown; NotFound when there was nothing to delete.
ReceivedCheckResult DeleteReceivedCheckEvent(Database &db, qint64 checkId, int shownState, int shownGeneration);

// The next free reference number of the documents-receivable book.
qint64 NextReceivedCheckAtf(Database &db);
// The newest check (by key), for the instalment copy; found false when none.
DbResult NewestReceivedCheck(Database &db);

// The checks whose vouchers do not match their state: a check without the
// voucher of its state, or with a voucher its road does not pass through,
// or a voucher whose check is gone. Empty when everything is in step.
QStringList ReceivedCheckMismatches(Database &db);
