#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Vouchers.h"

#include <QString>
#include <functional>
#include <optional>

// The posting service: every document that has an accounting effect
// (treasury vouchers, cash documents, invoices, stock notes) reaches the
// ledger through it. The vouchers module does not know the documents; each
// document module registers, from its install, a line writer for its kind:
//
//     RegisterLineWriter(10, [](Database &db, const PostingContext &c) {
//         // read the treasury voucher c.documentId, then for each line:
//         return AddSanadLine(db, c, {accountId, sfh, 0, 0, debit, 0}, text);
//     });
//
// A writer hands its lines over with AddSanadLine (never by inserting into
// SSanad itself): the service keeps them in the writer's order, adds the
// agent pair, checks that the document balances and inserts them all in one
// statement.
//
// A posting runs in two steps, because the program asks the user which
// voucher receives the lines (frmH_A_SelSanad) and nothing may be asked
// while a transaction is open:
//
//  1. ChooseAutoSanad, before the document's transaction: finds the voucher
//     that already holds the document's lines, makes the proposal (the
//     latest voucher of the document's date that is not permanent, else a
//     new voucher with the next free number) and hands it to the chooser.
//     The chooser is injected: the voucher dialog in the program
//     (ProgramAutoSanadChooser), a fixed answer in tests and batch reposts
//     (NewVoucherChooser, IntoVoucherChooser, ProposalChooser).
//  2. PostDocument, inside the caller's transaction (it holds its own
//     nested Transaction guard): writes or updates the voucher header
//     (GetAutoSanad), removes the document's old lines wherever they stand
//     (dissolving their matching groups and tidying the vouchers they
//     leave), calls the kind's line writer with the target voucher, adds the
//     optional agent pair, refuses a document whose lines do not balance,
//     and inserts the lines. Any failure or refusal inside the guard leaves
//     it uncommitted, so the caller's whole transaction (the document
//     included) rolls back: nothing of the posting stays. The refusals that
//     need no write (no voucher chosen, no writer, a permanent voucher, an
//     incomplete agent pair) come before the guard and spoil nothing.
//
// UnpostDocument removes a document's lines (a document deleted), inside the
// caller's transaction, with the same tidying; Del_SND is the same for a
// source code.
//
// A typical save in a document engine:
//
//     const AutoSanadChoice choice = ChooseAutoSanad(db, ask, chooser); // no transaction yet
//     if (!choice.post) return ...;          // nothing posted, old lines stay
//     Transaction tx(db);
//     ... write the document ...
//     PostingRequest req{...};
//     const PostingResult r = PostDocument(db, req, choice);
//     if (!r || !tx.commit()) return ...;    // nothing stored
//     // the window then says ShowSanadSavedMsg (only after the commit) and
//     // names r.reopened, the definitive vouchers that went back to temporary
//
// Rules the service keeps:
//  - a permanent voucher (BGN 3) is never a target, never proposed and never
//    changed: a document whose lines stand in one is neither reposted nor
//    unposted;
//  - the document's lines, the agent pair included, balance (debits equal
//    credits), or the posting is refused (Unbalanced); an agent pair names
//    both its accounts;
//  - a voucher that receives lines goes back to temporary (BGN 1) and takes
//    the posting user in ID_U; an existing voucher keeps its number, date,
//    description and source;
//  - a voucher that loses a document's lines is deleted when nothing is left
//    in it, else goes back to temporary;
//  - every definitive voucher (BGN 2) that goes back to temporary or is
//    deleted that way is named in the result (reopened, removed), so the
//    window can tell the user; nothing changes a voucher's state silently;
//  - a new voucher gets the document's date (not the dialog's), the
//    document's source, the chosen description and the next free number,
//    taken inside the transaction under the unique key (never MAX + 1
//    trusted);
//  - a chooser that answers "no voucher" stops the posting: nothing is
//    written and the document's old lines stay where they are.

// The key of a line writer: the document's source code (SSanad.Source) and,
// where several document kinds share one source (purchase invoice and
// purchase return, both 30), a variant of the module's own choosing.
struct PostingKind
{
    int source = 0;
    int variant = 0;
    bool operator==(const PostingKind &o) const { return source == o.source && variant == o.variant; }
};

// A line a writer hands over, in the order it is to stand.
struct PostedLine
{
    AutoLine line;
    QString description;
};

// What a line writer is handed: the voucher to write into and the document.
struct PostingContext
{
    qint64 voucherId = 0;  // the target voucher (new or existing)
    qint64 documentId = 0; // becomes SSanad.ID_SA of every line
    PostingKind kind;      // kind.source becomes SSanad.Source
    QString lineText;      // the request's line text
    // The description as the chooser handed it back (the treasury posting
    // uses it as its line text).
    QString chosenDescription;
    int userId = 0;
    // Where AddSanadLine collects the lines; the service sets it. Without it
    // AddSanadLine inserts the line at once.
    QList<PostedLine> *lines = nullptr;
};

// Hands the document's lines over with AddSanadLine and answers the failure,
// if any. It runs inside the posting's transaction: it must not show or ask
// anything, and the old lines of the document are already gone.
using LineWriter = std::function<DbResult(Database &db, const PostingContext &context)>;

// Registers (or replaces) the writer of a document kind. Document modules
// call it from their install.
void RegisterLineWriter(int source, LineWriter writer);
void RegisterLineWriter(PostingKind kind, LineWriter writer);
// The registered writer; empty when none is.
LineWriter FindLineWriter(PostingKind kind);
// Removes a kind's writer (tests).
void UnregisterLineWriter(PostingKind kind);

// One line of a document into the posting's voucher, with the document's
// source and id: collected by the service during a posting.
DbResult AddSanadLine(Database &db, const PostingContext &context, const AutoLine &line, const QString &description);

// What the chooser is shown.
struct AutoSanadProposal
{
    int source = 0;
    qint64 documentId = 0;
    QString documentDate;
    QString description;         // the default header text, cut to 150 and trimmed
    qint64 currentVoucherId = 0; // the voucher holding the document's lines now, 0 for none
    // The voucher proposed: 0 for a new one.
    qint64 proposedId = 0;
    qint64 proposedCode = 0; // its number, or the next free number for a new one
    QString proposedDate;
    QString proposedDescription;
};

// The chooser's answer.
struct AutoSanadChoice
{
    bool post = false;    // false: no voucher, the posting stops
    qint64 voucherId = 0; // the existing voucher chosen; 0 for a new voucher
    QString description;  // handed back to the caller (new voucher's header text)
    // A read before the choice failed (post is then false): the save stops
    // and reports `failure`, it does not pass for a choice left unmade.
    bool readFailed = false;
    DbResult failure = {};

    static AutoSanadChoice failedRead(const DbResult &read)
    {
        AutoSanadChoice c;
        c.readFailed = true;
        c.failure = read;
        return c;
    }
};

using AutoSanadChooser = std::function<AutoSanadChoice(const AutoSanadProposal &proposal)>;

// Fixed choosers: always a new voucher; always the given voucher (a new one
// when it is gone); the proposal as it stands.
AutoSanadChooser NewVoucherChooser();
AutoSanadChooser IntoVoucherChooser(qint64 voucherId);
AutoSanadChooser ProposalChooser();
// Keeps a document in the voucher that holds its lines, else takes the
// proposal: for reposting whole books without questions.
AutoSanadChooser KeepVoucherChooser();

// The chooser the program asks with (the vouchers module installs its
// dialog); ProposalChooser until one is installed.
void SetProgramAutoSanadChooser(AutoSanadChooser chooser);
AutoSanadChooser ProgramAutoSanadChooser();

// The header text a posting proposes: the first 150 characters, trimmed.
QString AutoSanadText(const QString &description);

// The input of step 1.
struct AutoSanadAsk
{
    int source = 0;
    qint64 documentId = 0; // 0 for a document not yet stored
    QString documentDate;
    QString description;
    bool lookUpExisting = true; // the treasury may start from no voucher
};

// The proposal alone (the dialog's first look); `ok` false when a read
// failed.
struct ProposalRead
{
    bool ok = false;
    AutoSanadProposal proposal;
    DbResult failure;
};
ProposalRead ProposeAutoSanad(Database &db, const AutoSanadAsk &ask);

// A voucher the chooser may name by its number: found false when none has
// that number; `permanent` true when it may not take lines.
struct AutoSanadTarget
{
    bool ok = false;
    bool found = false;
    bool permanent = false;
    qint64 id = 0;
    qint64 code = 0;
    QString date;
    QString description;
};
AutoSanadTarget FindAutoSanadTarget(Database &db, qint64 code);

// Step 1: the proposal handed to the chooser. A failed read answers
// post = false with readFailed (nothing is posted; the save reports it).
AutoSanadChoice ChooseAutoSanad(Database &db, const AutoSanadAsk &ask, const AutoSanadChooser &chooser);

// The input of step 2.
struct PostingRequest
{
    PostingKind kind;
    qint64 documentId = 0;
    QString documentDate;
    QString headerText; // the default header text of the kind, for the chooser
    bool lookUpExisting = true;
    QString lineText;
    int userId = 0;
    // The writer of this posting when the save hands over what it has just
    // written (captured, typed) rather than have the kind's registered writer
    // read it back; empty: the registered one. The kind must have a
    // registered writer either way.
    LineWriter writer;
    // The agent's commission pair (sales invoices, sales returns, service
    // invoices), written into the same voucher with the document's source
    // and id; the second line when its account is above 0.
    struct AgentPair
    {
        QString description;
        AutoLine first;
        AutoLine second;
    };
    std::optional<AgentPair> agentPair;
};

enum class PostingRefusal {
    None,
    NotChosen,           // the chooser gave no voucher: nothing posted
    NoWriter,            // no line writer is registered for the kind
    PermanentTarget,     // the chosen voucher became permanent
    PermanentDocument,   // the document's lines stand in a permanent voucher
    NoDocument,          // document id 0
    Unbalanced,          // the document's lines do not balance: nothing posted
    IncompleteAgentPair, // an agent pair without both accounts
    DatabaseError        // a statement (or the writer) failed
};

struct PostingResult
{
    bool ok = false;
    PostingRefusal refusal = PostingRefusal::None;
    qint64 voucherId = 0;
    qint64 voucherCode = 0;
    bool newVoucher = false;
    QString description; // the chosen description, as handed back
    // Numbers of the definitive vouchers the posting sent back to temporary
    // (the target, or one that lost the document's lines and keeps others),
    // and of those it deleted because the document's lines were all they held.
    QList<qint64> reopened;
    QList<qint64> removed;
    qint64 difference = 0; // debit less credit of the lines, on Unbalanced
    DbResult failure;      // set on DatabaseError

    explicit operator bool() const { return ok; }
};

// Step 2, inside the caller's transaction.
PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChoice &choice);

// Removes the document's lines from the ledger, inside the caller's
// transaction: dissolves their matching groups, deletes the lines, deletes
// each voucher left empty and sends the others back to temporary. Refused
// (PermanentDocument, nothing changed) when any line stands in a permanent
// voucher. A document without lines is no failure.
PostingResult UnpostDocument(Database &db, PostingKind kind, qint64 documentId);
// The same for a source code (the document kinds of one source share it).
PostingResult Del_SND(Database &db, qint64 documentId, int source);

// Both steps with one chooser, for callers outside any transaction or with
// a fixed chooser (tests, batch reposting): the chooser is asked first,
// then the posting runs under its own guard.
PostingResult PostDocument(Database &db, const PostingRequest &request, const AutoSanadChooser &chooser);

// The chooser's question for a request.
AutoSanadAsk AskFor(const PostingRequest &request);

// The header step alone, inside a transaction: the existing voucher chosen
// goes back to temporary with the user, or a new voucher is made. Answers
// the voucher's id and number.
struct AutoSanadHeader
{
    bool ok = false;
    PostingRefusal refusal = PostingRefusal::None;
    qint64 id = 0;
    qint64 code = 0;
    bool isNew = false;
    bool reopened = false; // the voucher was definitive and is temporary now
    QString date;          // the voucher's date
    // The voucher was not temporary before: its older lines must take the
    // state it has now (SyncLineState).
    bool stateChanged = false;
    DbResult failure;
};
AutoSanadHeader GetAutoSanad(Database &db, int source, const QString &documentDate, const AutoSanadChoice &choice,
                             int userId);
