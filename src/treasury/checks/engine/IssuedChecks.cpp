/*
 * Keeps the life of issued checks: it creates a book with its blank leaves, issues a leaf, moves
 * an issued leaf to a later state, and lists and cross-checks the result. A change of state and
 * its treasury voucher share one transaction, which CommitKhazaneh finishes. A leaf's BGN counts
 * its issues, and vouchers carry the same number, so the pair of leaf and BGN names one life of
 * the leaf. Refusals are tested before the transaction where possible, and the guarded UPDATE
 * inside it decides when two workstations compete.
 */
#include "treasury/checks/engine/IssuedChecks.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/ErrorHandling.h"
#include "core/SearchTerms.h"
#include "treasury/checks/engine/KhazanehKinds.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/engine/TreasurySettings.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

namespace {

IssuedCheckResult refused(IssuedCheckRefusal why)
{
    return RefusedWith<IssuedCheckResult>(why);
}

IssuedCheckResult failed(const DbResult &failure)
{
    return FailedWith<IssuedCheckResult>(failure);
}

IssuedCheckResult failedStep(Database &db, const char *step)
{
    return failed(Sql::stepFailed(db, step));
}

// Translates the posting service's refusals into this module's own. A missing kind is reported
// like a missing treasury account, and anything not named here is passed on as a database failure.
IssuedCheckResult fromKhazaneh(const KhazanehResult &k)
{
    switch (k.refusal) {
    case KhazanehRefusal::NoTreasuryAccount:
    case KhazanehRefusal::NoKind:
        return refused(IssuedCheckRefusal::NoTreasuryAccount);
    case KhazanehRefusal::NoCounterAccount:
        return refused(IssuedCheckRefusal::NoCounterAccount);
    case KhazanehRefusal::NotChosen:
        return refused(IssuedCheckRefusal::NotChosen);
    case KhazanehRefusal::Permanent:
        return refused(IssuedCheckRefusal::Permanent);
    case KhazanehRefusal::NotFound:
        return refused(IssuedCheckRefusal::NotFound);
    default:
        return failed(k.failure);
    }
}

// Turns an id of zero or less into a NULL of integer type, for links that may be absent, such as a
// book without a layout.
QVariant nullable(qint64 v)
{
    return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Replaces a null string by an empty one, so that a check without a memo stores an empty text and
// not NULL.
QVariant text(const QString &s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// The account the kind's treasury line takes from the bank account; 0 when
// the bank account has none (or is gone).
qint64 bankAccountOfKind(Database &db, qint64 bankId, int kind, DbResult *read)
{
    // For an unknown kind, or one that is not on the bank side, *read stays untouched. Callers
    // recognise this by its empty sql and report a missing account rather than a failed read.
    const KhazanehKind *k = FindKhazanehKind(kind);
    if (!k || k->side != KhazanehSide::Bank)
        return 0;
    *read = Sql::first(db, QStringLiteral("SELECT %1 FROM K_Bank WHERE ID_B = ?").arg(QLatin1String(k->accountColumn)),
                       {bankId});
    return read->toInt(0);
}

// The first serial of the book's range that is a leaf of its bank account
// (the book's account is the one that counts).
DbResult firstTakenSerial(Database &db, const CheckBook &book)
{
    // BETWEEN includes both ends. For a new book 101 to 125 on an account that already has leaves
    // 120 to 144, the answer is 120. A result that is ok but not found means the whole range is
    // free.
    return Sql::first(db,
                      QStringLiteral("SELECT c.Code_CH FROM K_Checks c JOIN K_Daste d ON d.ID_D = c.ID_D "
                                     "WHERE d.ID_B = ? AND c.Code_CH BETWEEN ? AND ? "
                                     "ORDER BY c.Code_CH LIMIT 1"),
                      {book.bankId, book.first, book.last});
}

IssuedCheckResult overlapAt(qint64 serial)
{
    IssuedCheckResult r = refused(IssuedCheckRefusal::Overlap);
    r.serial = serial;
    return r;
}

} // namespace

// Validates the book, locks its bank account, looks for serials already in use, then writes the
// book's row and one blank leaf for each serial. Leaves and book become visible together at the
// commit.
IssuedCheckResult CreateCheckBook(Database &db, const CheckBook &book)
{
    if (book.name.trimmed().isEmpty())
        return refused(IssuedCheckRefusal::NoName);
    if (book.first < 1 || book.last < book.first)
        return refused(IssuedCheckRefusal::BadRange);
    // The number of leaves is last - first + 1, so a difference equal to the maximum is already
    // one leaf too many. Serials 101 to 125 differ by 24 and make 25 leaves.
    if (book.last - book.first >= MaxLeavesPerBook)
        return refused(IssuedCheckRefusal::TooManyLeaves);
    // An early answer before any transaction is opened. The account can still disappear after this
    // read, which is why the locking UPDATE below tests for it again.
    const DbResult bank = Sql::first(db, QStringLiteral("SELECT 1 FROM K_Bank WHERE ID_B = ?"), {book.bankId});
    if (!bank)
        return failed(bank);
    if (!bank.found)
        return refused(IssuedCheckRefusal::NoBank);
    Transaction t(db);
    if (!t.isActive())
        return failedStep(db, "BEGIN");
    // The bank account's row is held until the commit: a second workstation
    // making a book of the same account waits here, and then sees this
    // book's leaves (on PostgreSQL it could not see them uncommitted).
    const DbResult held = Sql::exec(db, QStringLiteral("UPDATE K_Bank SET ID_B = ID_B WHERE ID_B = ?"), {book.bankId});
    if (!held)
        return failed(held);
    if (held.rowsAffected == 0)
        return refused(IssuedCheckRefusal::NoBank);
    // Inside the transaction, so a book written meanwhile is seen.
    const DbResult overlap = firstTakenSerial(db, book);
    if (!overlap)
        return failed(overlap);
    if (overlap.found)
        return overlapAt(overlap.toInt(0));
    const DbResult head = Sql::exec(db,
                                    QStringLiteral("INSERT INTO K_Daste (Name_D, ID_B, ID_Ds, BGN) VALUES (?, ?, ?, 0) "
                                                   "RETURNING ID_D"),
                                    {book.name.trimmed(), book.bankId, nullable(book.layoutId)});
    if (!head || !head.found)
        return failed(head);
    // The key that RETURNING gave back; the leaves need it as their ID_D.
    const qint64 id = head.toInt(0);
    // The recursive query counts from the first serial to the last, so a single statement writes
    // all the leaves: 101 to 103 gives three rows, and equal ends give one. Each leaf starts in
    // state 0 (blank) with price 0. The casts give the bound values a definite type, which
    // PostgreSQL cannot always infer inside such a query.
    const DbResult leaves = Sql::exec(db,
                                      QStringLiteral("WITH RECURSIVE s (n) AS (SELECT CAST(? AS BIGINT) UNION ALL "
                                                     "SELECT n + 1 FROM s WHERE n < CAST(? AS BIGINT)) "
                                                     "INSERT INTO K_Checks (ID_D, ID_B, Code_CH, ID_NC, Price) "
                                                     "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), n, 0, 0 FROM s"),
                                      {book.first, book.last, id, book.bankId});
    if (!leaves && ClassifyDbError(leaves.error, db.dialect(), leaves.sql) == DbErrorClass::UniqueKey) {
        // A leaf the check above could not see (one written without the
        // bank account's lock) took a serial first; the key refused ours.
        t.rollback();
        // The rollback has to come before this read, because PostgreSQL refuses further statements
        // in a transaction after one has failed. If the competing leaf is no longer found, the
        // book's first serial is reported instead.
        const DbResult taken = firstTakenSerial(db, book);
        return overlapAt(taken.found ? taken.toInt(0) : book.first);
    }
    if (!leaves)
        return failed(leaves);
    // A negative count says nothing about the rows written, so it is not compared. Any other count
    // must match the size of the range, or the function leaves before the commit.
    if (leaves.rowsAffected >= 0 && leaves.rowsAffected != book.last - book.first + 1)
        return failed(leaves);
    if (!t.commit())
        return failedStep(db, "COMMIT");
    IssuedCheckResult r;
    r.ok = true;
    r.id = id;
    return r;
}

// Maps the position in the list of check kinds to a leaf state: 0 gives 1, 2 gives 250, and any
// other index, including 1, gives 9 (issued and cleared at once).
int StateOfCheckKind(int index)
{
    switch (index) {
    case 0:
        return LeafIssued;
    case 2:
        return LeafMemorandum;
    default:
        return LeafIssuedCleared;
    }
}

QString IssueOpName(int state)
{
    switch (state) {
    case LeafIssued:
        return QStringLiteral("صدور");
    case LeafIssuedCleared:
        return QStringLiteral("صدور و پاس");
    default:
        return QString(); // the memorandum's text does not use it
    }
}

namespace {

// The refusals of an issue, before anything is written: answers the leaf's
// serial and bank account in `leaf`.
IssuedCheckResult checkIssue(Database &db, const CheckIssue &issue, const AutoSanadChoice &choice, int state,
                             DbResult *leaf)
{
    // The caller's input is tested first, as that needs no database; then the leaf, the bank
    // account, and last the posting choice.
    if (issue.payee.trimmed().isEmpty())
        return refused(IssuedCheckRefusal::NoPayee);
    if (issue.amount <= 0)
        return refused(IssuedCheckRefusal::NoAmount);
    if (issue.counter.ID_H <= 0)
        return refused(IssuedCheckRefusal::NoCounterAccount);
    *leaf = Sql::first(db, QStringLiteral("SELECT ID_NC, Code_CH, ID_B FROM CH_Onvan WHERE ID_CH = ?"), {issue.leafId});
    if (!*leaf)
        return failed(*leaf);
    if (!leaf->found)
        return refused(IssuedCheckRefusal::NotFound);
    // This read is outside the transaction, so it serves to refuse early. The UPDATE in writeLeaf
    // repeats the test and is the one that counts.
    if (leaf->toInt(0) != LeafBlank)
        return refused(IssuedCheckRefusal::NotBlank);
    DbResult read;
    // An empty sql means that no query ran because the kind takes no bank account; this is a
    // refusal. A query that ran and went wrong is reported as a failure.
    if (bankAccountOfKind(db, leaf->toInt(2), state, &read) <= 0)
        return read.ok || read.sql.isEmpty() ? refused(IssuedCheckRefusal::NoTreasuryAccount) : failed(read);
    // An unset post flag has two causes: the setting could not be read, which is a failure, or no
    // choice was made, which is a refusal.
    if (!choice.post)
        return choice.readFailed ? failed(choice.failure) : refused(IssuedCheckRefusal::NotChosen);
    return StepDone<IssuedCheckResult>();
}

// The leaf takes the check, only while it is blank: a leaf another
// workstation issued meanwhile changes no row here. Answers the leaf's new
// generation and the security code taken.
IssuedCheckResult writeLeaf(Database &db, const CheckIssue &issue, int state, IssuedCheckResult *out)
{
    // An undated check stores NULL as its due date, typed as text like the dates it stands in for.
    const QVariant due = issue.undated ? QVariant(QMetaType(QMetaType::QString)) : QVariant(issue.dueDate);
    // Raising BGN starts a new life of the leaf, so vouchers of an earlier life no longer count as
    // its own. The state test in the WHERE clause and the write are one statement, which leaves no
    // gap between them.
    const DbResult update =
        Sql::exec(db,
                  QStringLiteral("UPDATE K_Checks SET BGN = BGN + 1, ID_NC = ?, Vajh = ?, Babat = ?, "
                                 "Price = ?, Date_S = ?, Date_V = ? WHERE ID_CH = ? AND ID_NC = 0"),
                  {state, issue.payee.trimmed(), text(issue.memo), issue.amount, issue.issueDate, due, issue.leafId});
    if (!update)
        return failed(update);
    if (update.rowsAffected != 1)
        return refused(IssuedCheckRefusal::NotBlank);
    // Taken after the leaf has been won, so an issue that loses the leaf to another workstation
    // does not use up a code.
    if (issue.security) {
        DbResult failure;
        if (!TakeSecurityCode(db, issue.security, QString::number(issue.leafId), &out->securityCode, &failure))
            return failed(failure);
    }
    // The UPDATE does not hand back the raised BGN, so it is read again in the same transaction.
    // The voucher must carry exactly this value.
    const DbResult generation =
        Sql::first(db, QStringLiteral("SELECT BGN FROM K_Checks WHERE ID_CH = ?"), {issue.leafId});
    if (!generation || !generation.found)
        return failed(generation);
    out->generation = int(generation.toInt(0));
    return StepDone<IssuedCheckResult>();
}

// Builds the posting event from the issue and the row that checkIssue read, where column 1 is the
// serial and column 2 the bank account. The leaf's id goes in as the link and its BGN as the
// generation, which is how the voucher is found again later.
KhazanehEvent issueEventOf(const CheckIssue &issue, int state, const DbResult &leaf, int generation)
{
    KhazanehEvent e;
    e.treasuryId = leaf.toInt(2);
    e.date = issue.issueDate;
    e.amount = issue.amount;
    e.kind = state;
    e.text = issue.memo;
    e.counter = issue.counter;
    e.projectId = issue.projectId;
    e.costCentreId = issue.costCentreId;
    e.number = QString::number(leaf.toInt(1));
    e.linkId = issue.leafId;
    e.generation = generation;
    e.dueDate = issue.undated ? QString() : issue.dueDate;
    e.opName = IssueOpName(state);
    e.userId = issue.userId;
    e.today = issue.today;
    return e;
}

} // namespace

// Runs in a fixed order: the refusals, the transaction, the leaf, then the voucher. The leaf comes
// before the voucher because the voucher needs the generation that the leaf's update produces.
IssuedCheckResult IssueCheck(Database &db, const CheckIssue &issue, const AutoSanadChoice &choice)
{
    // An undated check can only be a security check.
    const int state = issue.undated ? LeafMemorandum : StateOfCheckKind(issue.kindIndex);
    DbResult leaf;
    IssuedCheckResult step = checkIssue(db, issue, choice, state, &leaf);
    if (!step)
        return step;
    Transaction t(db);
    if (!t.isActive())
        return failedStep(db, "BEGIN");
    IssuedCheckResult out;
    if (!(step = writeLeaf(db, issue, state, &out)))
        return step;
    // CommitKhazaneh receives the transaction together with the voucher's result and ends it.
    // There is no other commit on this path, so the leaf's new state depends on the voucher being
    // written.
    out.voucher =
        CommitKhazaneh(db, t, CreateKhazanehSanad(db, issueEventOf(issue, state, leaf, out.generation), choice));
    if (!out.voucher)
        return fromKhazaneh(out.voucher);
    out.ok = true;
    out.id = issue.leafId;
    return out;
}

// Gives the operation's name with a trailing blank, ready for more words to follow; a value
// outside the four operations gives a null string.
QString CheckOpNameOf(int operation)
{
    switch (operation) {
    case LeafCleared:
        return QStringLiteral("پاس ");
    case LeafReturned:
        return QStringLiteral("برگشت ");
    case LeafLost:
        return QStringLiteral("مفقودي ");
    case LeafVoid:
        return QStringLiteral("ابطال ");
    default:
        return QString();
    }
}

// Moves an issued leaf to cleared, returned, lost or void. Clearing writes a new voucher of its
// own, while the other three reverse the issue voucher if there is one. The leaf keeps its BGN, so
// the new voucher belongs to the same life as the issue.
IssuedCheckResult ChangeIssuedCheckState(Database &db, const CheckOperation &op, const AutoSanadChoice &choice)
{
    // Relies on the four operations having the consecutive values 2 to 5. The states 9 and 250
    // fall outside and are refused.
    if (op.operation < LeafCleared || op.operation > LeafVoid)
        return refused(IssuedCheckRefusal::BadOperation);
    if (op.shownState != LeafIssued)
        return refused(IssuedCheckRefusal::NotIssued);
    const DbResult leaf = Sql::first(
        db, QStringLiteral("SELECT ID_NC, BGN, Code_CH, Price, ID_B, Date_V FROM CH_SMA WHERE ID_CH = ?"), {op.leafId});
    if (!leaf)
        return failed(leaf);
    if (!leaf.found)
        return refused(IssuedCheckRefusal::NotFound);
    // The caller passes the state its user was looking at. If the database now holds a different
    // one, the operation was chosen on outdated data and is refused.
    if (leaf.toInt(0) != op.shownState)
        return refused(IssuedCheckRefusal::StateChanged);
    const int generation = int(leaf.toInt(1));
    const QString serial = QString::number(leaf.toInt(2));
    const QString opName = CheckOpNameOf(op.operation);

    // The issue voucher of this life of the leaf and its treasury line.
    const DbResult issue =
        Sql::first(db,
                   QStringLiteral("SELECT h.ID_SK, l.Bes, l.ID_B, l.ID_H, l.ID_SFH, l.ID_Pr, l.ID_Hz "
                                  "FROM K_Sanad h LEFT JOIN K_SSanad l ON l.ID_SK = h.ID_SK "
                                  "AND l.ID_B IS NOT NULL "
                                  "WHERE h.ID_CH = ? AND h.BGN = ? AND h.Noe_SK = ? "
                                  "ORDER BY h.ID_SK DESC, l.ID_SSK LIMIT 1"),
                   {op.leafId, generation, int(LeafIssued)});
    // The LEFT JOIN keeps a voucher that has no bank line; its line columns are then NULL. If
    // several vouchers match, the newest counts, with its first bank line.
    if (!issue)
        return failed(issue);

    // Filled for a clearing and left unused by the other operations, which take their figures from
    // the voucher they reverse.
    KhazanehEvent clearing;
    if (op.operation == LeafCleared) {
        clearing.date = op.date;
        clearing.kind = LeafCleared;
        clearing.number = serial;
        clearing.linkId = op.leafId;
        clearing.generation = generation;
        clearing.dueDate = leaf.value(5).toString();
        clearing.opName = opName;
        clearing.userId = op.userId;
        clearing.today = op.today;
        // Amount, accounts, project and cost centre come from the line actually posted at the
        // issue. The account on that line becomes the counter account here, so the clearing
        // settles what the issue booked even if the bank account's settings have changed since.
        if (issue.found && !issue.isNull(2)) {
            clearing.amount = issue.toInt(1);
            clearing.treasuryId = issue.toInt(2);
            clearing.counter = {issue.toInt(3), issue.toInt(4)};
            clearing.projectId = issue.toInt(5);
            clearing.costCentreId = issue.toInt(6);
        } else {
            // Issued without a voucher: the leaf's amount, and the checks
            // payable of its own bank account.
            clearing.amount = leaf.toInt(3);
            clearing.treasuryId = leaf.toInt(4);
            const DbResult payable = Sql::first(
                db, QStringLiteral("SELECT ID_H_P, ID_SFH_P FROM K_Bank WHERE ID_B = ?"), {clearing.treasuryId});
            if (!payable)
                return failed(payable);
            clearing.counter = {payable.toInt(0), payable.toInt(1)};
        }
        if (clearing.counter.ID_H <= 0)
            return refused(IssuedCheckRefusal::NoCounterAccount);
        DbResult read;
        // Looked up under the cleared kind, because the treasury account of a clearing may be a
        // different column from that of the issue.
        if (bankAccountOfKind(db, clearing.treasuryId, LeafCleared, &read) <= 0)
            return read.ok || read.sql.isEmpty() ? refused(IssuedCheckRefusal::NoTreasuryAccount) : failed(read);
    }
    // Returning, losing or voiding a leaf that was issued without a voucher changes its state
    // alone, so it needs no posting choice.
    const bool writesVoucher = op.operation == LeafCleared || issue.found;
    if (writesVoucher && !choice.post)
        return choice.readFailed ? failed(choice.failure) : refused(IssuedCheckRefusal::NotChosen);

    Transaction t(db);
    if (!t.isActive())
        return failedStep(db, "BEGIN");
    // State and BGN are both tested in the statement that writes. If another workstation changed
    // the leaf after the read above, no row matches and the caller gets StateChanged.
    const DbResult update = Sql::exec(db,
                                      QStringLiteral("UPDATE K_Checks SET ID_NC = ? WHERE ID_CH = ? AND ID_NC = ? "
                                                     "AND BGN = ?"),
                                      {op.operation, op.leafId, op.shownState, generation});
    if (!update)
        return failed(update);
    if (update.rowsAffected != 1)
        return refused(IssuedCheckRefusal::StateChanged);
    // Starts out as a success so that an operation without a voucher still passes through
    // CommitKhazaneh, which ends the transaction for all the paths.
    KhazanehResult voucher;
    voucher.ok = true;
    if (op.operation == LeafCleared)
        voucher = CreateKhazanehSanad(db, clearing, choice);
    else if (issue.found)
        voucher = ReverseKhazanehSanad(db, issue.toInt(0), op.operation, op.date,
                                       opName + QStringLiteral(" چك به شماره ") + serial, op.userId, choice);
    voucher = CommitKhazaneh(db, t, voucher);
    if (!voucher)
        return fromKhazaneh(voucher);
    IssuedCheckResult r;
    r.ok = true;
    r.id = op.leafId;
    r.generation = generation;
    r.voucher = voucher;
    return r;
}

// Follows the leaf's present state and BGN to its current treasury voucher, and from there to the
// ledger voucher whose lines name it in ID_SA. If a step finds nothing, its result is returned as
// it is, so the caller must test found as well as success.
DbResult IssuedCheckLedgerVoucher(Database &db, qint64 leafId)
{
    const DbResult leaf = Sql::first(db, QStringLiteral("SELECT ID_NC, BGN FROM K_Checks WHERE ID_CH = ?"), {leafId});
    if (!leaf || !leaf.found)
        return leaf;
    const DbResult current =
        CurrentKhazanehSanad(db, KhazanehLink::IssuedCheck, leafId, int(leaf.toInt(0)), int(leaf.toInt(1)));
    if (!current || !current.found)
        return current;
    // Just the voucher's id is wanted, so one of its lines is enough.
    return Sql::first(db, QStringLiteral("SELECT ID_S FROM SSanad WHERE Source = ? AND ID_SA = ? LIMIT 1"),
                      {SourceKhazaneh, current.toInt(0)});
}

qint64 LeadingAmount(const QString &text)
{
    return SearchNumber(text);
}

// Reads the register in pages. The caller passes the last row it holds as `after`, and the page
// goes on behind it, which stays correct when rows are added or removed before that point. An
// offset would shift in that case.
DbResult IssuedCheckRegister(Database &db, bool filtered, RegisterField field, const QString &text,
                             QList<RegisterRow> *rows, const RegisterRow *after, int limit)
{
    QString condition;
    QVariantList values;
    if (after) {
        // Spelled out rather than as a row comparison, so that both engines
        // walk IX_K_Checks_Order from the key on.
        condition = QStringLiteral(" AND (cv.Code_CH > ? OR (cv.Code_CH = ? AND cv.ID_CH > ?))");
        // After serial 120 with leaf 7, the page goes on with leaves above 7 that share serial
        // 120, and then with higher serials. These three values must come first in the list,
        // because the search term is appended behind them in the SQL as well.
        values = {after->serial, after->serial, after->leafId};
    }
    if (filtered && !text.isEmpty()) {
        // Indexed by the numeric value of the field, so the entries must keep the order of
        // RegisterField. An empty text skips the filter altogether.
        static const SearchColumn columns[RegisterFieldCount] = {
            {"CAST(cv.Code_CH AS VARCHAR(20))", SearchMatch::Contains},
            {"cv.NNorek", SearchMatch::Contains},
            {"cv.Vajh", SearchMatch::Contains},
            {"cv.Babat", SearchMatch::Contains},
            {"cv.Price", SearchMatch::Number},
            {"cv.Date_S", SearchMatch::Exact},
            {"cv.Date_V", SearchMatch::Exact},
            {"cv.Name_Noe", SearchMatch::Exact}};
        // A field value outside the table adds no condition, and the register comes back
        // unfiltered.
        if (int(field) >= 0 && int(field) < RegisterFieldCount)
            AddSearchTerm(columns[int(field)], text, db.dialect(), &condition, &values);
    }
    rows->clear();
    // The sort order must stay the same as the key used in the paging condition, or pages would
    // skip or repeat rows. The test ID_CH > 0 also gives the appended conditions something to
    // follow with their AND. A limit of zero or less reads everything.
    return Sql::forEach(
        db,
        QStringLiteral("SELECT (SELECT MAX(s.Code_S) FROM K_Sanad ks JOIN SSanad ss ON ss.ID_SA = ks.ID_SK "
                       "AND ss.Source = 10 JOIN Sanad s ON s.ID_S = ss.ID_S WHERE ks.ID_CH = cv.ID_CH), "
                       "cv.Name_Noe, cv.Date_V, cv.Date_S, cv.Price, cv.Babat, cv.Vajh, cv.NNorek, cv.Code_CH, "
                       "cv.ID_CH, cv.ID_NC FROM CH_SMA cv WHERE cv.ID_CH > 0%1 ORDER BY cv.Code_CH, cv.ID_CH%2")
            .arg(condition, limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString()),
        values, [&](const QSqlQuery &q) {
            RegisterRow r;
            // Columns are read by position, so the select list and these indexes have to change
            // together. A leaf with no ledger voucher has NULL here, which becomes 0.
            r.ledgerCode = q.value(0).toLongLong();
            r.stateName = q.value(1).toString();
            r.dueDate = q.value(2).toString();
            r.issueDate = q.value(3).toString();
            r.amount = q.value(4).toLongLong();
            r.memo = q.value(5).toString();
            r.payee = q.value(6).toString();
            r.accountNumber = q.value(7).toString();
            r.serial = q.value(8).toLongLong();
            r.leafId = q.value(9).toLongLong();
            r.state = q.value(10).toInt();
            rows->append(r);
            return true;
        });
}

// Lists the movements of one check through its treasury vouchers, for received and issued checks
// alike. The ledger side is joined with LEFT JOIN, so a voucher without ledger lines still
// appears, with zero amounts and an empty text.
DbResult SMA_K_Gardesh(Database &db, KhazanehLink link, qint64 checkId, QList<MovementRow> *rows)
{
    rows->clear();
    // A column name cannot be bound as a value, so it is put into the SQL text; it is one of these
    // two fixed names.
    const QLatin1String column(link == KhazanehLink::ReceivedCheck ? "ID_CV" : "ID_CH");
    return Sql::forEach(db,
                        QStringLiteral("SELECT DISTINCT n.Name_Kol, ss.Bes, ss.Bed, ss.Sharh, sf.Name_SF, n.Code_H, "
                                       "s.Code_S, ks.ID_SK, ss.ID_SS, kss.ID_SSK "
                                       "FROM K_Sanad ks "
                                       "JOIN K_SSanad kss ON kss.ID_SK = ks.ID_SK "
                                       "JOIN H_Norek_Name n ON n.ID_H = kss.ID_H "
                                       "LEFT JOIN H_Sarfasl_H sfh ON sfh.ID_SFH = kss.ID_SFH "
                                       "LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sfh.ID_SF "
                                       "LEFT JOIN SSanad ss ON ss.ID_SA = ks.ID_SK AND ss.Source = 10 "
                                       "LEFT JOIN Sanad s ON s.ID_S = ss.ID_S "
                                       "WHERE ks.%1 = ? ORDER BY ks.ID_SK, kss.ID_SSK, ss.ID_SS")
                            .arg(column),
                        {checkId}, [&](const QSqlQuery &q) {
                            MovementRow r;
                            r.accountName = q.value(0).toString();
                            r.credit = q.value(1).toLongLong();
                            r.debit = q.value(2).toLongLong();
                            r.text = q.value(3).toString();
                            r.sarfaslName = q.value(4).toString();
                            r.accountCode = q.value(5).toString();
                            r.ledgerCode = q.value(6).toLongLong();
                            r.sanadId = q.value(7).toLongLong();
                            // The last selected column, ID_SSK, is not read. It is in the list
                            // because PostgreSQL requires the sort columns of a SELECT DISTINCT to
                            // be selected.
                            r.ledgerLineId = q.value(8).toLongLong();
                            rows->append(r);
                            return true;
                        });
}

// Compares leaves, treasury vouchers and ledger lines in three passes and returns one text for
// each disagreement found. The first pass sets each leaf's state against the kinds of voucher in
// its present life.
QStringList IssuedCheckMismatches(Database &db)
{
    // The kinds of voucher each state's road passes through, in its life.
    static const QMap<int, QSet<int>> road{{LeafBlank, {}},
                                           {LeafIssued, {LeafIssued}},
                                           {LeafIssuedCleared, {LeafIssuedCleared}},
                                           {LeafMemorandum, {LeafMemorandum}},
                                           {LeafCleared, {LeafIssued, LeafCleared}},
                                           {LeafReturned, {LeafIssued, LeafReturned}},
                                           {LeafLost, {LeafIssued, LeafLost}},
                                           {LeafVoid, {LeafIssued, LeafVoid}}};
    QStringList out;
    QMap<qint64, QSet<int>> kinds;
    QMap<qint64, int> states;
    const DbResult read =
        Sql::forEach(db,
                     QStringLiteral("SELECT c.ID_CH, c.ID_NC, h.Noe_SK FROM K_Checks c "
                                    "LEFT JOIN K_Sanad h ON h.ID_CH = c.ID_CH AND h.BGN = c.BGN ORDER BY c.ID_CH"),
                     {}, [&](const QSqlQuery &q) {
                         const qint64 id = q.value(0).toLongLong();
                         states[id] = q.value(1).toInt();
                         // A NULL kind comes from the LEFT JOIN and means the leaf has no voucher
                         // in its present life. It then has no entry in `kinds` and counts as an
                         // empty set, which agrees with a blank leaf.
                         if (!q.value(2).isNull())
                             kinds[id].insert(q.value(2).toInt());
                         return true;
                     });
    // The error text takes the place of the findings, so a failed read does not look like an empty
    // list.
    if (!read)
        return {read.error.text()};
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // The sets must be equal, not merely overlap. A leaf in state 2 needs the kinds 1 and 2;
        // with kind 1 alone it is listed, and so is a leaf whose state is not in the table.
        if (!road.contains(it.value()) || kinds.value(it.key()) != road.value(it.value()))
            out << QStringLiteral("leaf %1 in state %2").arg(it.key()).arg(it.value());
    }
    // Lists vouchers whose leaf is gone, whose BGN differs from the leaf's present one, or which
    // have no ledger line.
    Sql::forEach(db,
                 QStringLiteral("SELECT h.ID_SK FROM K_Sanad h LEFT JOIN K_Checks c ON c.ID_CH = h.ID_CH "
                                "WHERE h.ID_CH IS NOT NULL AND (c.ID_CH IS NULL OR c.BGN <> h.BGN "
                                "OR NOT EXISTS (SELECT 1 FROM SSanad s WHERE s.Source = 10 AND s.ID_SA = h.ID_SK))"),
                 {}, [&](const QSqlQuery &q) {
                     out << QStringLiteral("voucher %1").arg(q.value(0).toLongLong());
                     return true;
                 });
    // The opposite direction: ledger lines that name a treasury voucher which does not exist.
    Sql::forEach(db,
                 QStringLiteral("SELECT s.ID_SS FROM SSanad s WHERE s.Source = 10 "
                                "AND NOT EXISTS (SELECT 1 FROM K_Sanad h WHERE h.ID_SK = s.ID_SA)"),
                 {}, [&](const QSqlQuery &q) {
                     out << QStringLiteral("ledger line %1").arg(q.value(0).toLongLong());
                     return true;
                 });
    return out;
}
