/*
 * Turns the report's ticked filters into a selection, and the selection into a bound SQL source
 * for the report runner. SelectReceivedChecks puts conditions on the check's own columns into row
 * terms and keeps the bank account and payer apart, because those are tested on voucher lines
 * inside the statement that ReceivedChecksReportSource builds. The caption, sort and column lists
 * must agree with that statement's column names.
 */
#include "treasury/cash/engine/ReceivedChecksReport.h"

namespace {

struct SortEntry
{
    const char16_t *caption;
    const char *column;
};
// A caption's position is the entry number passed to ReceivedChecksSortColumn, so caption and
// column stay paired in one row. The payer entry sorts by the ID_SFH key, not by name.
const SortEntry SortList[] = {{u"شماره حساب", "Code_B"}, {u"شماره چك", "Serial"}, {u"مبلغ", "Price"},
                              {u"تاريخ صدور", "Date_S"}, {u"سررسيد", "Date_SR"},  {u"دهنده", "ID_SFH"},
                              {u"وضعيت", "Name_Noe"}};

// Two terms on one column, both ends included. Serials are texts, so a range from 1 to 2 also
// takes in 10.
void range(ReportRows &rows, const QString &column, const QVariant &from, const QVariant &to)
{
    rows.where(column, from, ReportRowTerm::GreaterOrEqual);
    rows.where(column, to, ReportRowTerm::LessOrEqual);
}

} // namespace

// Builds the selection in a local copy, so on a gap the caller's *out keeps what it held. Gaps are
// tested in the order bank account, payer, state, and only the first is named.
ReceivedChecksGap SelectReceivedChecks(const ReceivedCheckFilters &f, ReceivedChecksSelection *out)
{
    if (f.byBankAccount && f.bankAccountId <= 0)
        return ReceivedChecksGap::BankAccount;
    if (f.byPayer && f.payerAccount <= 0)
        return ReceivedChecksGap::Payer;
    if (f.byState && f.stateName.isEmpty())
        return ReceivedChecksGap::State;
    ReceivedChecksSelection s;
    s.rows.headerKind = PrnReceivedChecks;
    if (f.bySerial)
        range(s.rows, QStringLiteral("Serial"), f.serialFrom, f.serialTo);
    if (f.byAmount)
        range(s.rows, QStringLiteral("Price"), f.amountFrom, f.amountTo);
    if (f.byReceiptDate)
        range(s.rows, QStringLiteral("Date_S"), f.receiptFrom, f.receiptTo);
    if (f.byDueDate)
        range(s.rows, QStringLiteral("Date_SR"), f.dueFrom, f.dueTo);
    if (f.byState)
        s.rows.where(QStringLiteral("Name_Noe"), f.stateName);
    if (f.byBankAccount)
        s.bankAccountId = f.bankAccountId;
    if (f.byPayer) {
        s.payerAccount = f.payerAccount;
        s.payerSubHeading = f.payerSubHeading;
    }
    *out = s;
    return ReceivedChecksGap::None;
}

// EXISTS keeps one row per check however many vouchers match, as the ID_CV key requires. With both
// filters on, one debit line must satisfy both.
ReportSource ReceivedChecksReportSource(const ReceivedChecksSelection &sel)
{
    const bool bank = sel.bankAccountId >= 0;
    const bool payer = sel.payerAccount >= 0;
    ReportSource s;
    s.select = QStringLiteral(
        "SELECT V.ID_CV, V.Code_B, V.Serial, V.ID_TB, V.ID_NC, V.Atf, V.Date_S, V.Price, V.Date_SR, V.Shobe, "
        "V.Matn, V.Date_V, V.ID_H, V.ID_SFH, V.BGN, N.Name_Noe, T.Name_TB || ' شعبه ' || V.Shobe AS Bank, "
        "H.Code_H, COALESCE(NULLIF(SF.Name_SF, ''), H.Name_H) AS Name_SH "
        "FROM K_VCheck V JOIN K_Noe_Check N ON N.ID_NC = V.ID_NC "
        "LEFT JOIN K_TBank T ON T.ID_TB = V.ID_TB LEFT JOIN H_Norek_Name H ON H.ID_H = V.ID_H "
        "LEFT JOIN H_Sarfasl_H SH ON SH.ID_SFH = V.ID_SFH LEFT JOIN H_Sarfasl SF ON SF.ID_SF = SH.ID_SF "
        "WHERE (V.ID_NC < 19 AND ? = 0) "
        "OR (V.ID_NC > 19 AND EXISTS (SELECT 1 FROM K_Sanad S JOIN K_SSanad SS ON SS.ID_SK = S.ID_SK "
        "WHERE S.ID_CV = V.ID_CV AND SS.Bed > 0 AND S.Noe_SK > 19 "
        "AND (? = 0 OR (S.Noe_SK > 30 AND SS.ID_B = ?)) "
        "AND (? = 0 OR (SS.ID_H = ? AND (? = 0 OR SS.ID_SFH = ?)))))");
    // One value per placeholder, in the statement's order; each flag of 0 switches its condition
    // off. Bank account 5 alone gives 1, 1, 5, 0, 0, 0, 0: checks in states below 19 drop out, and
    // the rest need a debit line on account 5 in a voucher of a kind above 30.
    s.values = {bank || payer ? 1 : 0,        bank ? 1 : 0,
                bank ? sel.bankAccountId : 0, payer ? 1 : 0,
                payer ? sel.payerAccount : 0, sel.payerSubHeading > 0 ? 1 : 0,
                sel.payerSubHeading};
    s.columns = ReceivedChecksColumns();
    s.key = {QStringLiteral("ID_CV")};
    return s;
}

// The chosen name is compared with Name_Noe, so the spelling here must match the stored state
// names exactly.
QStringList ReceivedCheckStateNames()
{
    return {QStringLiteral("دريافتي"), QStringLiteral("وصولي"),   QStringLiteral("برگشتي"),  QStringLiteral("مفقودي"),
            QStringLiteral("ابطالي"),  QStringLiteral("انتقالي"), QStringLiteral("نزد بانك")};
}

QStringList ReceivedChecksSortCaptions()
{
    QStringList captions;
    for (const SortEntry &e : SortList)
        captions << QString::fromUtf16(e.caption);
    return captions;
}

// An entry outside the list, such as -1 when nothing is chosen, falls back to the first column,
// Code_B.
QString ReceivedChecksSortColumn(int entry)
{
    const int count = int(sizeof(SortList) / sizeof(SortList[0]));
    return QString::fromLatin1(SortList[entry >= 0 && entry < count ? entry : 0].column);
}

// The same names in the same order as the SELECT list above; change both together.
QStringList ReceivedChecksColumns()
{
    return {QStringLiteral("ID_CV"),   QStringLiteral("Code_B"), QStringLiteral("Serial"), QStringLiteral("ID_TB"),
            QStringLiteral("ID_NC"),   QStringLiteral("Atf"),    QStringLiteral("Date_S"), QStringLiteral("Price"),
            QStringLiteral("Date_SR"), QStringLiteral("Shobe"),  QStringLiteral("Matn"),   QStringLiteral("Date_V"),
            QStringLiteral("ID_H"),    QStringLiteral("ID_SFH"), QStringLiteral("BGN"),    QStringLiteral("Name_Noe"),
            QStringLiteral("Bank"),    QStringLiteral("Code_H"), QStringLiteral("Name_SH")};
}
