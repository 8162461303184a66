/*
 * Finds the party behind a document and builds the reads for a short statement of that party's
 * account. The document's kind picks the table that gives the party id, the party's row then gives
 * the account codes, and both statement reads filter on those codes through one shared condition.
 * Values are bound by position, so each append to a value list has to follow the order of the
 * question marks in the SQL text.
 */
#include "inventory/invoices/engine/PartyLedger.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"

bool KindHasParty(int kind)
{
    return IsInvoiceKind(kind) || kind == KindServices;
}

DbResult DocumentParty(Database &db, int kind, qint64 documentId)
{
    // Each kind keeps its documents in its own table, and ids of two tables
    // may coincide: the kind decides which table is read.
    if (IsInvoiceKind(kind))
        return Sql::first(db, QStringLiteral("SELECT ID_HT FROM A_Faktor WHERE ID_F = ? AND Noe_F = ?"),
                          {documentId, kind});
    if (kind == KindServices)
        return Sql::first(db, QStringLiteral("SELECT ID_HT FROM KH_Khadamat WHERE ID_KH = ?"), {documentId});
    // A kind without a party is an answer and not a failure: ok is set and no row comes with it.
    DbResult none;
    none.ok = true;
    return none;
}

DbResult ReadStatementParty(Database &db, qint64 partyId, StatementParty *out)
{
    *out = StatementParty();
    // The id asked for stays here even when no row is found; the codes and the name are then left
    // as the reset made them.
    out->partyId = partyId;
    const DbResult r =
        Sql::first(db, QStringLiteral("SELECT Code_H, Code_SF, Name_HT FROM H_T_Norek WHERE ID_HT = ?"), {partyId});
    if (r.found) {
        out->accountCode = r.value(0).toString();
        out->subHeadingCode = r.value(1).toString();
        out->name = r.value(2).toString();
    }
    return r;
}

namespace {

// The condition on the party's lines, over rows that have Code_H and Code_SF.
QString partyLines(const StatementParty &party, QVariantList &values)
{
    // An empty sub-heading code adds no condition, so the account's lines match under whatever
    // sub-heading they stand.
    QString match = QStringLiteral("Code_H = ?");
    values << party.accountCode;
    if (!party.subHeadingCode.isEmpty()) {
        match += QStringLiteral(" AND Code_SF = ?");
        values << party.subHeadingCode;
    }
    return match;
}

} // namespace

DbResult PartyTemporaryVouchers(Database &db, const StatementParty &party)
{
    // The 1 belongs to s.BGN = ?, which stands before the party's condition in the text, so it
    // goes in first.
    QVariantList values{1};
    const QString match = partyLines(party, values);
    return Sql::first(db,
                      QStringLiteral("SELECT COUNT(DISTINCT s.ID_S) FROM Sanad s JOIN SSanad ss ON ss.ID_S = s.ID_S "
                                     "JOIN Norek h ON h.ID_H = ss.ID_H "
                                     "LEFT JOIN H_Sarfasl_Name sn ON sn.ID_SFH = ss.ID_SFH "
                                     "WHERE s.BGN = ? AND ") +
                          match,
                      values);
}

ReportQuery PartyStatementQuery(const StatementParty &party, int lines)
{
    // Lines moving +100, -30, +50 and -20, oldest first, leave 100 in all. With three lines shown,
    // ID_R 1, 2 and 3 carry 100, 100 + 20 = 120 and 120 - 50 = 70, and the brought-forward row
    // carries 100 - (-20 + 50 - 30) = 100.
    ReportQuery q;
    const QString match = partyLines(party, q.values);
    q.values << lines << QString::fromUtf8(InvoiceTexts::BroughtForward);
    const QString debit = QString::fromUtf8(InvoiceTexts::DebitSide);
    const QString credit = QString::fromUtf8(InvoiceTexts::CreditSide);
    // One pair of sides is for the brought-forward row, the other for the lines; a balance of
    // exactly zero takes the credit side.
    q.values << debit << credit << debit << credit;
    // N numbers the party's lines newest first; a line's balance is the
    // whole balance less what the newer lines moved, and the brought-forward
    // balance the whole balance less the lines shown.
    q.sql = QStringLiteral(
                "WITH L AS (SELECT ID_S, Code_S, Date_S, Sharh, Bed, Bes, ID_SS FROM RH_Norek WHERE %1), "
                "N AS (SELECT ID_S, Code_S, Date_S, Sharh, Bed, Bes, ID_SS, "
                "ROW_NUMBER() OVER (ORDER BY Date_S DESC, Code_S DESC, ID_S DESC, ID_SS DESC) AS ID_R FROM L), "
                "T AS (SELECT CAST(COALESCE(SUM(Bed - Bes), 0) AS BIGINT) AS Bal FROM L), "
                "S AS (SELECT N.ID_R, N.ID_S, N.Code_S, N.Date_S, N.Sharh, N.Bed, N.Bes, N.ID_SS, "
                "T.Bal - CAST(COALESCE((SELECT SUM(M.Bed - M.Bes) FROM N M WHERE M.ID_R < N.ID_R), 0) AS BIGINT) "
                "AS Bal FROM N CROSS JOIN T WHERE N.ID_R <= ?), "
                "O AS (SELECT T.Bal - CAST(COALESCE((SELECT SUM(S.Bed - S.Bes) FROM S), 0) AS BIGINT) AS Bal FROM T) "
                "SELECT CAST(999 AS BIGINT) AS ID_R, 0 AS ID_S, 0 AS Code_S, CAST('' AS VARCHAR(10)) AS Date_S, "
                "CAST(? AS VARCHAR(200)) AS Sharh, CASE WHEN O.Bal > 0 THEN O.Bal ELSE 0 END AS Bed, "
                "CASE WHEN O.Bal < 0 THEN -O.Bal ELSE 0 END AS Bes, ABS(O.Bal) AS Mandeh, "
                "CASE WHEN O.Bal > 0 THEN CAST(? AS VARCHAR(2)) ELSE CAST(? AS VARCHAR(2)) END AS Tash, "
                "0 AS ID_SS FROM O "
                "UNION ALL "
                "SELECT S.ID_R, S.ID_S, S.Code_S, S.Date_S, S.Sharh, S.Bed, S.Bes, ABS(S.Bal), "
                "CASE WHEN S.Bal > 0 THEN CAST(? AS VARCHAR(2)) ELSE CAST(? AS VARCHAR(2)) END, S.ID_SS FROM S")
                .arg(match);
    // The final rows are not sorted by the SQL: a reader that needs an order has to take it from
    // ID_R.
    return q;
}
