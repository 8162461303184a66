#pragma once

#include "core/Database.h"
#include "core/Sql.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;
class QWidget;

// The document browser (frm_A_SH_Faktor) shows the documents of one kind
// and knows nothing of the kinds themselves: each module registers what its
// kinds need from its own install (invoices here, service invoices and stock
// notes from theirs, since they link after the invoices).

// How a search field compares the typed text with its column.
enum class BrowserMatch {
    Number,   // the text's leading whole number, equal
    Exact,    // the text as typed (digits read as 0-9), equal
    Contains, // the text anywhere, folded the way every name search is
};

struct BrowserSearchField
{
    QString caption;
    // The SQL expression compared: from the provider's fixed text, never
    // from input. It is the expression the list shows in that column.
    QString expression;
    BrowserMatch match = BrowserMatch::Contains;
};

struct BrowserColumn
{
    QString header;
    double share = 0;        // of the grid's width; 0 hides the column
    bool amount = false;     // grouped as an amount
    bool reportFont = false; // drawn in the report font
};

// The outcome of a delete: done, refused because the document's voucher is
// permanent (nothing removed), gone already, or a failed statement.
struct BrowserDeletion
{
    enum Outcome { Deleted, Permanent, NotFound, Refused, Failed } outcome = Failed;
    QString message; // why it was Refused
    // Definitive vouchers the delete sent back to temporary, and deleted.
    QList<qint64> reopened;
    QList<qint64> removed;
    DbResult failure;
};

struct DocumentBrowserKind
{
    int kind = 0;
    // The list: `listSql(where)` is the whole statement, with `where` (a
    // text of " AND <condition>" terms, bound by the caller's values)
    // added to its own conditions, ordered by the document number. Its
    // first column is the document id; the grid adds the row number after
    // the last.
    std::function<QString(const QString &where)> listSql;
    QVariantList listValues; // bound before the search's values
    QList<BrowserColumn> columns;
    int numberColumn = 0;  // the document number (delete question)
    int amountColumn = -1; // the amount printed; -1 none
    QList<BrowserSearchField> searchFields;
    // The delete question's name of the document ("فاكتور خريد شماره ").
    QString deleteName;
    // The voucher source of its automatic voucher; 0: never posted.
    int source = 0;
    // Removes the document and its voucher lines in one transaction,
    // refusing it while its voucher is permanent.
    std::function<BrowserDeletion(Database &db, qint64 id)> remove;
    // Opens the kind's document window on `id` (0 for a new document) over
    // `owner`, modally; true when the window saved a document.
    std::function<bool(QWidget *owner, qint64 id)> edit;
    // Prints document `id`; empty: the kind has no print.
    std::function<void(QWidget *owner, qint64 id, qint64 amount)> print;
    // The party of document `id` for its statement (0 for none); empty:
    // the kind has no party and no statement.
    std::function<DbResult(Database &db, qint64 id)> party;
};

void RegisterDocumentBrowserKind(const DocumentBrowserKind &kind);
// The registered kind; null when no module registered it.
const DocumentBrowserKind *FindDocumentBrowserKind(int kind);

// The condition of one search: " AND <expression> ..." with the typed text
// as bound values; empty for an empty text.
void DocumentSearchCondition(const BrowserSearchField &field, const QString &typed, Dialect dialect, QString *where,
                             QVariantList *values);

// The voucher holding the lines of document `id` of `source`: its id,
// number and state, a permanent one first; found false when none.
DbResult DocumentVoucher(Database &db, int source, qint64 id);

// The list's voucher number column of a document (`documentId` names the
// statement's id column; the voucher source is bound at the "?"): a
// subquery of the row, so that a list reads its vouchers for the rows it
// shows. A join on it made PostgreSQL work out every document's voucher
// before the first row.
QString DocumentVoucherNumberSql(const QString &documentId);

// What invoices and service invoices share: the nine columns (id, voucher,
// description, serial, amount, party, date, number, row) and the six search
// fields, over the expressions of the kind's own statement.
struct InvoiceLikeExpressions
{
    QString number, description, date, amount, party, serial;
};
QList<BrowserColumn> InvoiceLikeColumns(const QString &partyLabel, double descriptionShare);
QList<BrowserSearchField> InvoiceLikeSearchFields(const InvoiceLikeExpressions &e);
constexpr int InvoiceLikeNumberColumn = 7;
constexpr int InvoiceLikeAmountColumn = 4;

// The opener of the browser: the window of `kind`, modal over `owner`.
void OpenDocumentBrowser(QWidget *owner, int kind);
