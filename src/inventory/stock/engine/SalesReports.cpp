/*
 * Builds the SQL of the profit and invoice reports together with the values for its placeholders,
 * and runs only the profit totals itself. Two base queries do the selecting, saleLines for profit
 * and invoiceLines for invoices; the public functions wrap them to number, sort, group or sum the
 * rows. Placeholders are positional, so each value has to be appended in the order its question
 * mark appears in the text. Line amounts are rounded to rials before they are summed.
 */
#include "inventory/stock/engine/SalesReports.h"

#include "inventory/stock/engine/SalesReportTexts.h"

#include <QHash>
#include <QStringList>

namespace {

// A line's value and cost, each rounded to the rial half away from zero
// (PostgreSQL rounds a numeric so, a double half to even).
const QString LineValue = QStringLiteral("CAST(ROUND(CAST(l.Num_K * l.Price AS NUMERIC)) AS BIGINT)");
const QString LineCost = QStringLiteral("CAST(ROUND(CAST(l.Num_K * l.Price_M AS NUMERIC)) AS BIGINT)");
// The discount comes off the unit price before multiplying: 3 x (1000.5 - 100) = 2701.5, kept as
// 2702.
const QString LineAmount = QStringLiteral("CAST(ROUND(CAST(l.Num_K * (l.Price - l.Takhfif) AS NUMERIC)) AS BIGINT)");

// Sale lines with their invoice, item and unit (inner joins: a line whose
// item or unit is missing is not counted), narrowed to the request: the
// rows "s" the profit reports read.
ReportQuery saleLines(const ProfitRequest &r)
{
    QVariantList values;
    // The joins sit in an inner select so that the range terms can name its output columns through
    // x, whichever table they come from. The condition 1 = 1 lets each further term start with
    // AND.
    QString sql = QStringLiteral("(SELECT * FROM (SELECT l.ID_F, l.ID_FF, l.ID_K, l.Num_K, l.Price, l.Price_M, "
                                 "u.Name_VH, f.Date_F, f.Code_F, k.Name_K, k.Code_K, ") +
                  LineValue + QStringLiteral(" AS Price_Kol, ") + LineCost +
                  QStringLiteral(" AS Price_M_Kol"
                                 " FROM A_FFaktor l"
                                 " JOIN A_Faktor f ON f.ID_F = l.ID_F"
                                 " JOIN A_Kala k ON k.ID_K = l.ID_K"
                                 " JOIN A_T_Vahed u ON u.ID_Vh = k.ID_VH"
                                 " WHERE l.Noe_FF = 2) x WHERE 1 = 1") +
                  r.ranges.sql(&values, QStringLiteral("x."));
    // An item id of 0 stands for all items.
    if (r.itemId != 0) {
        sql += QStringLiteral(" AND x.ID_K = ?");
        values << r.itemId;
    }
    return {sql + QStringLiteral(") s"), values};
}

// Used for both the numbering and the final sort, so RowNo runs 1, 2, 3 down the list. ID_FF gives
// lines of the same invoice a fixed order.
const QString ProfitLineOrder = QStringLiteral("s.Date_F, s.Code_F, s.ID_FF");

ReportQuery profitLines(const ProfitRequest &request, bool forPrint)
{
    const ReportQuery from = saleLines(request);
    QString sql = QStringLiteral("SELECT s.ID_F, s.Price - s.Price_M AS P_Sod, s.Price, s.Price_M, s.Name_VH, s.Num_K, "
                                 "s.Date_F, s.Code_F, s.Name_K, s.Code_K, ROW_NUMBER() OVER (ORDER BY ") +
                  ProfitLineOrder + QStringLiteral(") AS RowNo");
    // The print columns come after RowNo, which leaves the earlier positions alone. P_Sod is the
    // profit on one unit, P_Sod_Kol that on the whole line: 3 units sold at 1000 that cost 800
    // give 200 and 600.
    if (forPrint)
        sql +=
            QStringLiteral(", s.ID_K, s.ID_FF, s.Price_Kol, s.Price_M_Kol, s.Price_Kol - s.Price_M_Kol AS P_Sod_Kol");
    sql += QStringLiteral(" FROM ") + from.sql + QStringLiteral(" ORDER BY ") + ProfitLineOrder;
    return {sql, from.values};
}

// The invoice columns the invoice reports carry.
const QString InvoiceColumns = QStringLiteral("ID_F, Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, Noe_F, ID_U, SN, "
                                              "ID_S, ID_Pr, ID_Hz, ID_HV, Price_Viz, Is_ML, Price_AS, Price_ML");

// The kind's name as a bound CASE over the fixed kinds.
QString kindNameSql(const QString &column, QVariantList *values)
{
    QString sql = QStringLiteral("CASE ") + column;
    // This list has to match the cases of Noe_Faktor; a kind missing here falls to the ELSE value.
    // Each pass adds one placeholder and one value, in step.
    for (const int kind : {0, 1, 2, 6, 7, 10}) {
        sql += QStringLiteral(" WHEN %1 THEN ?").arg(kind);
        *values << Noe_Faktor(kind);
    }
    *values << QString();
    return sql + QStringLiteral(" ELSE ? END");
}

// The selected invoice lines without ordering: the line form.
ReportQuery invoiceLines(const InvoiceReportFilter &filter)
{
    QVariantList values;
    // A statement of its own, because these placeholders stand in the select list, ahead of those
    // of the ranges. Inside the concatenation below, C++ would not fix which of the two calls
    // fills the values first.
    const QString kindName = kindNameSql(QStringLiteral("f.Noe_F"), &values);
    // Unlike in saleLines, a missing unit does not drop the line, though a missing item or party
    // does. Price_AS and Price_ML turn from null to 0, as a null would make the whole total in
    // InvoiceListQuery null.
    QString sql =
        QStringLiteral("SELECT * FROM (SELECT f.ID_F, f.Code_F, f.Date_F, f.SN_F, f.ID_HT, f.Takhfif_Kol, f.Matn, "
                       "f.Noe_F, f.ID_U, f.SN, f.ID_S, f.ID_Pr, f.ID_hz AS ID_Hz, f.ID_HV, f.Price_Viz, f.Is_ML, "
                       "COALESCE(f.Price_AS, 0) AS Price_AS, COALESCE(f.Price_ML, 0) AS Price_ML, "
                       "l.ID_FF, l.ID_K, l.Num_K, l.Price, l.Takhfif, l.Noe_FF, l.Price_M, "
                       "k.Name_K, k.ID_VH, k.Code_K, u.Name_VH, p.Code_HT, p.Name_HT, ") +
        kindName + QStringLiteral(" AS Noe_Faktor, ") + LineAmount +
        QStringLiteral(" AS Price_Kol"
                       " FROM A_FFaktor l"
                       " JOIN A_Faktor f ON f.ID_F = l.ID_F"
                       " JOIN A_Kala k ON k.ID_K = l.ID_K"
                       " JOIN H_T_Norek p ON p.ID_HT = f.ID_HT"
                       " LEFT JOIN A_T_Vahed u ON u.ID_Vh = k.ID_VH"
                       " WHERE l.ID_FF > 0) x WHERE 1 = 1") +
        filter.ranges.sql(&values, QStringLiteral("x."));
    const auto exact = [&](const char *term, const QVariant &v) {
        sql += QLatin1String(term);
        values << v;
    };
    // The test is for presence, so a project, cost centre or kind given as 0 still narrows the
    // rows.
    if (filter.project)
        exact(" AND x.ID_Pr = ?", *filter.project);
    if (filter.costCentre)
        exact(" AND x.ID_Hz = ?", *filter.costCentre);
    if (filter.kind)
        exact(" AND x.Noe_F = ?", *filter.kind);
    return {sql, values};
}

// "caption از from تا to" for each range, captioned by its column.
QString rangeText(const RangeFilter &ranges, const QHash<QString, QString> &captions)
{
    QStringList parts;
    // A column without a caption appears under its own name.
    for (const RangeFilter::Range &r : ranges.ranges())
        parts << captions.value(r.column, r.column) + QLatin1Char(' ') + SalesReportTexts::From + QLatin1Char(' ') +
                     r.from.toString() + QLatin1Char(' ') + SalesReportTexts::To + QLatin1Char(' ') + r.to.toString();
    return parts.join(QStringLiteral("   "));
}

} // namespace

QString ProfitRangeText(const RangeFilter &ranges)
{
    return rangeText(ranges, {{ItemCodeColumn, SalesReportTexts::ItemCodeBox},
                              {InvoiceNumberColumn, SalesReportTexts::InvoiceNumberBox},
                              {DateColumn, SalesReportTexts::SaleDateBox}});
}

QString InvoiceRangeText(const InvoiceReportFilter &filter)
{
    QString text = rangeText(filter.ranges, {{ItemCodeColumn, SalesReportTexts::ItemCodeBox},
                                             {InvoiceNumberColumn, SalesReportTexts::InvoiceCodeBox},
                                             {PartyCodeColumn, SalesReportTexts::PartyBox},
                                             {DateColumn, SalesReportTexts::DateBox}});
    // The separator matches the one between ranges and is left out when the kind is the only part.
    if (filter.kind)
        text += (text.isEmpty() ? QString() : QStringLiteral("   ")) + SalesReportTexts::KindBox +
                QStringLiteral(": ") + Noe_Faktor(*filter.kind);
    return text;
}

ReportQuery ProfitPerLineQuery(const ProfitRequest &request)
{
    return profitLines(request, false);
}

ReportQuery ProfitLinesPrintQuery(const ProfitRequest &request)
{
    return profitLines(request, true);
}

// Adds up lines already rounded, so two lines of 10.5 count 11 + 11 = 22 and not 21. Price,
// Price_M and P_Sod are totals per item here, not unit figures. The grouping is a select of its
// own so that the outer one can subtract the sums.
ReportQuery ProfitPerItemQuery(const RangeFilter &ranges)
{
    const ReportQuery from = saleLines({ranges, 0});
    const QString sql =
        QStringLiteral(
            "SELECT g.ID_K, g.Price - g.Price_M AS P_Sod, g.Price, g.Price_M, g.Name_VH, g.Num_K, g.Name_K, "
            "g.Code_K, ROW_NUMBER() OVER (ORDER BY g.Code_K, g.ID_K) AS RowNo FROM ("
            "SELECT s.ID_K, s.Code_K, s.Name_K, s.Name_VH, SUM(s.Num_K) AS Num_K, "
            "CAST(SUM(s.Price_Kol) AS BIGINT) AS Price, CAST(SUM(s.Price_M_Kol) AS BIGINT) AS Price_M FROM ") +
        from.sql + QStringLiteral(" GROUP BY s.ID_K, s.Code_K, s.Name_K, s.Name_VH) g ORDER BY g.Code_K, g.ID_K");
    return {sql, from.values};
}

// Sums the same rounded lines as ProfitPerItemQuery, so the two agree for the same selection. No
// matching line gives 0 through COALESCE, and a failed read leaves the totals cleared instead of
// showing old figures.
DbResult SumProfit(Database &db, const ProfitRequest &request, ProfitTotals *out)
{
    const ReportQuery from = saleLines(request);
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT CAST(COALESCE(SUM(s.Price_Kol), 0) AS BIGINT), "
                                                 "CAST(COALESCE(SUM(s.Price_M_Kol), 0) AS BIGINT) FROM ") +
                                      from.sql,
                                  from.values);
    *out = {};
    if (r.ok) {
        out->sales = r.toInt(0);
        out->cost = r.toInt(1);
    }
    return r;
}

// A kind without a case gives an empty text. The names in query rows and in InvoiceRangeText both
// come from here.
QString Noe_Faktor(int kind)
{
    switch (kind) {
    case 0:
        return SalesReportTexts::KindUnknown;
    case 1:
        return SalesReportTexts::KindPurchase;
    case 2:
        return SalesReportTexts::KindSale;
    case 6:
        return SalesReportTexts::KindPurchaseReturn;
    case 7:
        return SalesReportTexts::KindSalesReturn;
    case 10:
        return SalesReportTexts::KindProForma;
    default:
        return {};
    }
}

ReportQuery InvoiceLinesQuery(const InvoiceReportFilter &filter)
{
    const ReportQuery lines = invoiceLines(filter);
    // ID_F precedes ID_FF so that two invoices with the same date and number do not get their
    // lines mixed.
    return {QStringLiteral("SELECT s.*, ROW_NUMBER() OVER (ORDER BY s.Date_F, s.Code_F, s.ID_F, s.ID_FF) AS RowNo "
                           "FROM (") +
                lines.sql + QStringLiteral(") s ORDER BY s.Date_F, s.Code_F, s.ID_F, s.ID_FF"),
            lines.values};
}

// Folds the lines of an invoice into one row: lines of 1000 and 500, discount 100, costs 50,
// Price_AS 30 and Price_ML 60 make 1540. The costs are summed in a subquery; joined to the lines,
// they would be counted once per line.
ReportQuery InvoiceListQuery(const InvoiceReportFilter &filter)
{
    const ReportQuery lines = invoiceLines(filter);
    QString grouped;
    // The result serves both SELECT and GROUP BY, so the plain columns stay grouped. The split
    // relies on a comma and one space between the names in InvoiceColumns; otherwise a name would
    // miss its prefix.
    for (const QString &c : InvoiceColumns.split(QStringLiteral(", ")))
        grouped += QStringLiteral("s.") + c + QStringLiteral(", ");
    grouped += QStringLiteral("s.Noe_Faktor, s.Code_HT, s.Name_HT");
    // The selected lines of each invoice, less the whole invoice discount,
    // plus all its costs, tax and duty.
    const QString sql = QStringLiteral("SELECT ") + grouped +
                        QStringLiteral(", CAST(SUM(s.Price_Kol) - s.Takhfif_Kol"
                                       " + COALESCE((SELECT SUM(h.Price) FROM A_FHazine h WHERE h.ID_F = s.ID_F), 0)"
                                       " + s.Price_AS + s.Price_ML AS BIGINT) AS Price_Kol,"
                                       " ROW_NUMBER() OVER (ORDER BY s.Date_F, s.Code_F, s.ID_F) AS RowNo FROM (") +
                        lines.sql + QStringLiteral(") s GROUP BY ") + grouped +
                        QStringLiteral(" ORDER BY s.Date_F, s.Code_F, s.ID_F");
    return {sql, lines.values};
}

ReportQuery InvoiceReportQuery(const InvoiceReportFilter &filter, InvoiceReportType type)
{
    // The types other than Invoices read the same rows and differ by layout and group column.
    return type == InvoiceReportType::Invoices ? InvoiceListQuery(filter) : InvoiceLinesQuery(filter);
}

QString InvoiceReportLayout(InvoiceReportType type)
{
    switch (type) {
    case InvoiceReportType::Lines:
        return QStringLiteral("A_Forosh");
    case InvoiceReportType::ByParty:
        return QStringLiteral("A_Forosh2");
    case InvoiceReportType::ByItem:
        return QStringLiteral("A_Forosh3");
    case InvoiceReportType::Invoices:
        return QStringLiteral("A_Forosh4");
    }
    return {};
}

QString InvoiceReportGroupColumn(InvoiceReportType type)
{
    // The names are output columns of InvoiceLinesQuery, so a renaming there has to be followed
    // here. An empty answer means no group column.
    switch (type) {
    case InvoiceReportType::ByParty:
        return QStringLiteral("Code_HT");
    case InvoiceReportType::ByItem:
        return QStringLiteral("Code_K");
    default:
        return {};
    }
}
