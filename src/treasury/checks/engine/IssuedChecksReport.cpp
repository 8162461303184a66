/*
 * Turns the ticked filters of the issued-checks report into conditions on the register view, and
 * describes that view to the report engine. The selection looks for gaps first, then adds the
 * conditions of each ticked filter. A column that a filter or a sort uses must also stand in the
 * column list, since the source's select is built from it.
 */
#include "treasury/checks/engine/IssuedChecksReport.h"

namespace {

struct SortEntry
{
    const char16_t *caption;
    const char *column;
};
// A caption's position is the entry number that later picks its column, so keeping both in one row
// keeps them in step.
const SortEntry SortList[] = {{u"شماره حساب", "NNorek"}, {u"شماره چك", "Code_CH"},    {u"مبلغ", "Price"},
                              {u"تاريخ صدور", "Date_S"}, {u"تاريخ سررسيد", "Date_V"}, {u"گيرنده", "ID_SFH"},
                              {u"وضعيت", "Name_Noe"}};

// Adds two terms, so 5 to 9 becomes at least 5 and at most 9, and equal ends pick a single value.
// The ends are not swapped when `from` is the larger.
void range(ReportRows &rows, const QString &column, const QVariant &from, const QVariant &to)
{
    rows.where(column, from, ReportRowTerm::GreaterOrEqual);
    rows.where(column, to, ReportRowTerm::LessOrEqual);
}

} // namespace

IssuedChecksGap IssuedChecksSelection(const IssuedCheckFilters &f, ReportRows *out)
{
    if (f.byAccount && f.accountNumber.trimmed().isEmpty())
        return IssuedChecksGap::AccountNumber;
    if (f.byPayee && f.payeeAccount <= 0)
        return IssuedChecksGap::Payee;
    if (f.byState && f.stateName.isEmpty())
        return IssuedChecksGap::State;

    ReportRows rows;
    rows.headerKind = PrnIssuedChecks;
    // A chosen account id takes precedence over the number, but the number must still be non-blank
    // to get past the gap check.
    if (f.byAccount && f.bankAccountId > 0)
        rows.where(QStringLiteral("ID_B"), f.bankAccountId);
    else if (f.byAccount)
        rows.where(QStringLiteral("NNorek"), f.accountNumber);
    if (f.byNumber)
        range(rows, QStringLiteral("Code_CH"), f.numberFrom, f.numberTo);
    if (f.byAmount)
        range(rows, QStringLiteral("Price"), f.amountFrom, f.amountTo);
    if (f.byIssueDate)
        range(rows, QStringLiteral("Date_S"), f.issueFrom, f.issueTo);
    if (f.byDueDate)
        range(rows, QStringLiteral("Date_V"), f.dueFrom, f.dueTo);
    if (f.byPayee) {
        rows.where(QStringLiteral("ID_H"), f.payeeAccount);
        if (f.payeeSubHeading > 0)
            rows.where(QStringLiteral("ID_SFH"), f.payeeSubHeading);
    }
    if (f.byState)
        rows.where(QStringLiteral("Name_Noe"), f.stateName);
    *out = rows;
    return IssuedChecksGap::None;
}

QStringList IssuedChecksSortCaptions()
{
    QStringList captions;
    for (const SortEntry &e : SortList)
        captions << QString::fromUtf16(e.caption);
    return captions;
}

QString IssuedChecksSortColumn(int entry)
{
    const int count = int(sizeof(SortList) / sizeof(SortList[0]));
    // With seven entries, 6 gives Name_Noe, while -1 and 7 both give NNorek.
    return QString::fromLatin1(SortList[entry >= 0 && entry < count ? entry : 0].column);
}

QStringList IssuedChecksColumns()
{
    return {QStringLiteral("ID_CH"),  QStringLiteral("Code_CH"), QStringLiteral("Name_Noe"), QStringLiteral("Date_S"),
            QStringLiteral("Date_V"), QStringLiteral("Price"),   QStringLiteral("Babat"),    QStringLiteral("Vajh"),
            QStringLiteral("NNorek"), QStringLiteral("Onvan"),   QStringLiteral("ID_H"),     QStringLiteral("ID_SFH"),
            QStringLiteral("ID_B")};
}

ReportSource IssuedChecksReportSource()
{
    ReportSource s;
    s.columns = IssuedChecksColumns();
    s.select = QStringLiteral("SELECT ") + s.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM CH_SMA");
    s.key = {QStringLiteral("ID_CH")};
    return s;
}

void RegisterIssuedChecksSource()
{
    RegisterReportSource(IssuedChecksSource, [] { return IssuedChecksReportSource(); });
}
