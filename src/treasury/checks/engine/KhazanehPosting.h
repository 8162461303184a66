#pragma once

#include "ledger/vouchers/engine/Posting.h"
#include "treasury/checks/engine/KhazanehSanad.h"

// Posting treasury vouchers into the ledger (source 10): the lines of a
// treasury voucher go into a ledger voucher through the posting service,
// each with the treasury voucher's id as ID_SA.
//
// The ledger voucher is chosen first, before any transaction opens
// (AskKhazanehVoucher); then the event runs in one transaction: the
// document row (the caller's), the treasury voucher with its lines and the
// ledger lines commit together or not at all. A choice of no voucher stops
// the event before anything is written.
//
//     const AutoSanadChoice choice = AskKhazanehVoucher(db, sanadId, date, false, chooser);
//     Transaction tx(db);
//     ... the document row ...
//     const KhazanehResult r = CommitKhazaneh(db, tx, CreateKhazanehSanad(db, event, choice));
//     if (!r) ...nothing was stored

// The chooser's question for a treasury voucher (`sanadId` 0 for a new
// one). `fresh` starts from no voucher instead of the one that holds the
// voucher's lines now (a reversal chooses afresh).
AutoSanadChoice AskKhazanehVoucher(Database &db, qint64 sanadId, const QString &date, bool fresh,
                                   const AutoSanadChooser &chooser);

// Posts treasury voucher `sanadId` with the choice made before: its old
// ledger lines give way to the new ones in the chosen voucher, inside the
// caller's transaction.
KhazanehResult PostKhazanehSanad(Database &db, qint64 sanadId, const QString &date, const AutoSanadChoice &choice,
                                 bool fresh, int userId);

// Writes (or rewrites) the event's treasury voucher and posts it, in one
// transaction. A choice of no voucher writes nothing.
KhazanehResult CreateKhazanehSanad(Database &db, const KhazanehEvent &event, const AutoSanadChoice &choice);

// The common end of a save that writes a treasury voucher, inside the
// transaction `tx` the save opened (for the event's document row, or for the
// voucher alone): takes the outcome of the voucher (CreateKhazanehSanad,
// ReverseKhazanehSanad, its posting) and commits. On a refusal or a failure
// nothing is committed; a commit that did not go through is a DatabaseError
// naming its step.
KhazanehResult CommitKhazaneh(Database &db, Transaction &tx, const KhazanehResult &written);

// Writes the reversal of voucher `sanadId` (KS_Back) and posts it into the
// voucher chosen afresh, in one transaction.
KhazanehResult ReverseKhazanehSanad(Database &db, qint64 sanadId, int kind, const QString &date, const QString &text,
                                    int userId, const AutoSanadChoice &choice);

// The treasury line writer: one ledger line for each line of the treasury
// voucher context.documentId (account, sub-heading, project, cost centre,
// debit, credit, its own text), into context.voucherId. The posting
// service has removed the old lines already. Registered for source 10.
DbResult KS_Sanad(Database &db, const PostingContext &context);

// What a document window shows of its treasury voucher: how many lines it
// has (more than two lock the amount) and the ledger voucher its lines were
// posted to, with whether that one is permanent (the window turns read-only).
struct KhazanehVoucherState
{
    int lines = 0;
    qint64 ledgerId = 0;
    qint64 ledgerCode = 0;
    bool permanent = false;
};

// Reads that state of voucher `sanadId`; the answer is the failing read, if any.
DbResult ReadKhazanehVoucherState(Database &db, qint64 sanadId, KhazanehVoucherState *state);
