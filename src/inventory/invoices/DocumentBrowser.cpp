/*
 * Keeps the program-wide table of document kinds and builds the SQL parts, columns and search
 * fields that those kinds share. A module fills a DocumentBrowserKind and registers it under its
 * number; a browser is then opened with that number alone. Registration has to come first, since a
 * lookup of an unknown number gives null. Search conditions grow as a pair, SQL text and bound
 * values, which must stay in step.
 */
#include "inventory/invoices/DocumentBrowser.h"

#include "core/SearchTerms.h"
#include "inventory/invoices/DocumentBrowserTexts.h"
#include "inventory/invoices/frm_A_SH_Faktor.h"
#include "ui/PersianText.h"

#include <QHash>

namespace {

QHash<int, DocumentBrowserKind> &kinds()
{
    // Built on the first call, so a module may register during static initialisation, whatever the
    // order of the source files.
    static QHash<int, DocumentBrowserKind> registered;
    return registered;
}

} // namespace

void RegisterDocumentBrowserKind(const DocumentBrowserKind &kind)
{
    // A second registration under the same number replaces the first.
    kinds().insert(kind.kind, kind);
}

const DocumentBrowserKind *FindDocumentBrowserKind(int kind)
{
    const auto it = kinds().constFind(kind);
    // Points into the table itself, so the pointer is good only until the next registration, which
    // may move the entries.
    return it == kinds().constEnd() ? nullptr : &it.value();
}

void DocumentSearchCondition(const BrowserSearchField &field, const QString &typed, Dialect dialect, QString *where,
                             QVariantList *values)
{
    const QString text = typed.trimmed();
    // Blank text leaves both outputs untouched, so the list stays unfiltered.
    if (text.isEmpty())
        return;
    switch (field.match) {
    case BrowserMatch::Number:
        AddSearchTerm(field.expression, SearchMatch::Number, text, where, values);
        break;
    case BrowserMatch::Exact:
        AddSearchTerm(field.expression, SearchMatch::Exact, text, where, values);
        break;
    // The placeholder and its value are added together to keep the values in the order of the
    // question marks. ESCAPE makes '!' the mark before a literal % or _ in the pattern.
    case BrowserMatch::Contains:
        *where +=
            QStringLiteral(" AND ") + FoldedColumnSql(field.expression, dialect) + QStringLiteral(" LIKE ? ESCAPE '!'");
        *values << ContainsPattern(text);
        break;
    }
}

DbResult DocumentVoucher(Database &db, int source, qint64 id)
{
    // The highest BGN comes first and the lowest id settles a tie, so repeated calls give the same
    // voucher.
    return Sql::first(db,
                      QStringLiteral("SELECT s.ID_S, s.Code_S, s.BGN FROM SSanad l JOIN Sanad s ON s.ID_S = l.ID_S "
                                     "WHERE l.Source = ? AND l.ID_SA = ? ORDER BY s.BGN DESC, s.ID_S LIMIT 1"),
                      {source, id});
}

QString DocumentVoucherNumberSql(const QString &documentId)
{
    // MIN keeps the subquery to one value when the lines lie in several vouchers; without lines
    // the column is NULL. documentId is pasted into the statement, so it must be a column name and
    // never input.
    return QStringLiteral("(SELECT s.Code_S FROM Sanad s WHERE s.ID_S = (SELECT MIN(l.ID_S) FROM SSanad l WHERE "
                          "l.ID_SA = %1 AND l.Source = ?))")
        .arg(documentId);
}

QList<BrowserColumn> InvoiceLikeColumns(const QString &partyLabel, double descriptionShare)
{
    using namespace BrowserTexts;
    const auto t = [](const char *text) { return QString::fromUtf8(text); };
    // The order must match the SELECT list, and InvoiceLikeNumberColumn (7) and
    // InvoiceLikeAmountColumn (4) index it. With a description share of 0.45 the shares add up to
    // 0.96 of the width.
    return {{t(ColId), 0},
            {t(ColVoucher), 0.05, false, true},
            {t(ColDescription), descriptionShare},
            {t(ColSerial), 0.05, false, true},
            {t(ColAmount), 0.10, true},
            {partyLabel, 0.14},
            {t(ColDate), 0.09},
            {t(ColNumber), 0.04},
            {t(ColRow), 0.04}};
}

QList<BrowserSearchField> InvoiceLikeSearchFields(const InvoiceLikeExpressions &e)
{
    using namespace BrowserTexts;
    const auto t = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {t(FieldNumber), e.number, BrowserMatch::Number}, {t(FieldDescription), e.description, BrowserMatch::Contains},
        {t(FieldDate), e.date, BrowserMatch::Exact},      {t(FieldAmount), e.amount, BrowserMatch::Number},
        {t(FieldParty), e.party, BrowserMatch::Contains}, {t(FieldSerial), e.serial, BrowserMatch::Exact}};
}

void OpenDocumentBrowser(QWidget *owner, int kind)
{
    // The window lives on the stack, so it has to be shown modally: it is destroyed as soon as
    // this function returns.
    frm_A_SH_Faktor browser(kind, owner);
    ShowForm(&browser, true);
}
