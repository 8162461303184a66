/*
 * Builds the SQL that the voucher prints read, from statement texts kept in one shared
 * VoucherPrintSource. The engine gets two registered callbacks; each reads that shared object when
 * it runs, so the statements may be filled in after registration. The lines source passes its
 * SELECT through unchanged, while the summary source wraps it twice, once per side, and joins
 * account names on. If a statement it needs is empty, the source comes back marked unavailable.
 */
#include "reports/engine/VoucherPrint.h"

#include "platform/NumberToWords.h"
#include "reports/engine/ReportData.h"

// The function-local static gives the installer and the callbacks one object, handed out by
// reference so that what is written there reaches them.
VoucherPrintSource &VoucherPrint()
{
    static VoucherPrintSource source;
    return source;
}

const QStringList &VoucherLineColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID_S"),    QStringLiteral("ID_SS"),   QStringLiteral("Code_S"),  QStringLiteral("Date_S"),
        QStringLiteral("Sharh_S"), QStringLiteral("ID_U"),    QStringLiteral("BGN"),     QStringLiteral("Code_H"),
        QStringLiteral("Name_H"),  QStringLiteral("Sharh"),   QStringLiteral("Bed"),     QStringLiteral("Bes"),
        QStringLiteral("Code_Pr"), QStringLiteral("Code_Hz"), QStringLiteral("Name_Pr"), QStringLiteral("Name_Hz"),
    };
    return columns;
}

const QStringList &VoucherSummaryColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID_S"),    QStringLiteral("Code_S"),  QStringLiteral("Date_S"),  QStringLiteral("Sharh_S"),
        QStringLiteral("ID_U"),    QStringLiteral("BGN"),     QStringLiteral("Bed"),     QStringLiteral("Bes"),
        QStringLiteral("Code_H"),  QStringLiteral("Name_H"),  QStringLiteral("Code_Pr"), QStringLiteral("Code_Hz"),
        QStringLiteral("Name_Pr"), QStringLiteral("Name_Hz"),
    };
    return columns;
}

namespace {
const QString NotAvailable = QStringLiteral("voucher lines");

// One side of the summary: the lines whose `zeroSide` is 0, grouped on the
// account prefix (its length bound as the first value), project and cost
// centre.
QString summarySide(const QString &lines, const QString &zeroSide)
{
    // Each call adds one "?" to the statement, for the prefix length. With zeroSide "Bes", a line
    // of Bed 500 and Bes 0 is summed here; with "Bed" it is left out.
    return QStringLiteral("SELECT ID_S, Code_S, Date_S, Sharh_S, ID_U, BGN, CAST(SUM(Bed) AS BIGINT) AS Bed, "
                          "CAST(SUM(Bes) AS BIGINT) AS Bes, "
                          "Prefix AS Code_H, Code_Pr, Code_Hz, Name_Pr, Name_Hz FROM ("
                          "SELECT L.ID_S, L.Code_S, L.Date_S, L.Sharh_S, L.ID_U, L.BGN, L.Bed, L.Bes, "
                          "SUBSTR(L.Code_H, 1, ?) AS Prefix, L.Code_Pr, L.Code_Hz, L.Name_Pr, L.Name_Hz FROM (") +
           lines + QStringLiteral(") L) P WHERE ") + zeroSide +
           QStringLiteral(" = 0 GROUP BY ID_S, Code_S, Date_S, Sharh_S, ID_U, BGN, Prefix, Code_Pr, Code_Hz, "
                          "Name_Pr, Name_Hz");
}
} // namespace

void RegisterVoucherPrintSources()
{
    RegisterReportSource(VoucherLinesSource, [] {
        ReportSource s;
        s.select = VoucherPrint().linesSelect;
        s.columns = VoucherLineColumns();
        s.key = {QStringLiteral("ID_SS")};
        if (s.select.isEmpty())
            s.unavailable = NotAvailable;
        return s;
    });
    RegisterReportSource(VoucherSummarySource, [] {
        ReportSource s;
        const VoucherPrintSource &v = VoucherPrint();
        s.columns = VoucherSummaryColumns();
        // The union leaves no two rows alike in these.
        s.key = {QStringLiteral("ID_S"),    QStringLiteral("Code_H"), QStringLiteral("Code_Pr"),
                 QStringLiteral("Code_Hz"), QStringLiteral("Bed"),    QStringLiteral("Bes")};
        if (v.linesSelect.isEmpty() || v.accountsSelect.isEmpty()) {
            s.unavailable = NotAvailable;
            return s;
        }
        // Without a callback the length is 0, which makes every prefix empty and leaves only
        // voucher, project and cost centre to group on.
        const int n = v.summaryCodeLength ? v.summaryCodeLength() : 0;
        // UNION rather than UNION ALL drops equal rows, such as a group of lines with both amounts
        // 0, which both sides return. The LEFT JOIN keeps groups whose prefix matches no account;
        // their Name_H is null.
        s.select = QStringLiteral("SELECT G.ID_S, G.Code_S, G.Date_S, G.Sharh_S, G.ID_U, G.BGN, G.Bed, G.Bes, "
                                  "G.Code_H, A.Name_H, G.Code_Pr, G.Code_Hz, G.Name_Pr, G.Name_Hz FROM (") +
                   summarySide(v.linesSelect, QStringLiteral("Bed")) + QStringLiteral(" UNION ") +
                   summarySide(v.linesSelect, QStringLiteral("Bes")) + QStringLiteral(") G LEFT JOIN (") +
                   v.accountsSelect + QStringLiteral(") A ON A.Code_H = G.Code_H");
        // One value per side, in the order of the placeholders. A placeholder inside linesSelect
        // or accountsSelect would shift this binding.
        s.values = {n, n};
        return s;
    });
}

QString VoucherTotalInWords(qint64 total)
{
    // The sign is dropped: -1500 reads the same as 1500.
    return NumberToWords().convert(QString::number(qAbs(total)), 8);
}
