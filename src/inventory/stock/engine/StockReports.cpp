#include "inventory/stock/engine/StockReports.h"

#include "reports/engine/ReportData.h"

namespace {

const QString ListColumns = QStringLiteral("s.ID_K, s.Code_K, s.Name_K, s.Name_VH, s.Num_Bed, s.Num_Bes, s.Num_Jame, "
                                           "s.Price_Bed, s.Price_Bes, s.Price_Jame");

} // namespace

RangeFilter StockListFilter(const StockListRanges &r)
{
    RangeFilter f;
    if (r.byCode)
        f.text(QStringLiteral("Code_K"), r.codeFrom.trimmed(), r.codeTo.trimmed());
    if (r.byQuantity)
        f.number(QStringLiteral("Num_Jame"), RangeBoxNumber(r.quantityFrom), RangeBoxNumber(r.quantityTo));
    if (r.byValue)
        f.amount(QStringLiteral("Price_Jame"), qint64(RangeBoxNumber(r.valueFrom)), qint64(RangeBoxNumber(r.valueTo)));
    return f;
}

ReportQuery StockListQuery(const RangeFilter &filter)
{
    ReportQuery q;
    q.sql = QStringLiteral("SELECT s.ID_K, s.Price_Jame, s.Price_Bes, s.Price_Bed, s.Num_Jame, s.Num_Bes, s.Num_Bed, "
                           "s.Name_VH, s.Name_K, s.Code_K, 1 AS RowNo FROM AN_KALA_RPT_SUM s WHERE s.ID_K >= 0") +
            filter.sql(&q.values, QStringLiteral("s.")) + QStringLiteral(" ORDER BY s.Code_K");
    return q;
}

ReportQuery OrderPointQuery(const RangeFilter &filter)
{
    ReportQuery q;
    q.sql = QStringLiteral("SELECT s.ID_K, k.Had, s.Num_Jame, s.Num_Bes, s.Num_Bed, s.Name_VH, s.Name_K, s.Code_K, "
                           "1 AS RowNo FROM AN_KALA_RPT_SUM s JOIN A_Kala k ON k.ID_K = s.ID_K "
                           "WHERE s.Num_Jame <= k.Had") +
            filter.sql(&q.values, QStringLiteral("s.")) + QStringLiteral(" ORDER BY s.Code_K");
    return q;
}

void RegisterStockReportSources()
{
    const QStringList columns{QStringLiteral("ID_K"), QStringLiteral("Code_K"), QStringLiteral("Num_Jame"),
                              QStringLiteral("Price_Jame")};
    RegisterReportSource(QLatin1String(StockListSource), [columns] {
        ReportSource s;
        s.select =
            QStringLiteral("SELECT ") + ListColumns + QStringLiteral(" FROM AN_KALA_RPT_SUM s WHERE s.ID_K >= 0");
        s.columns = columns;
        s.key = {QStringLiteral("ID_K")};
        return s;
    });
    RegisterReportSource(QLatin1String(OrderPointSource), [columns] {
        ReportSource s;
        s.select = QStringLiteral("SELECT ") + ListColumns +
                   QStringLiteral(", k.Had FROM AN_KALA_RPT_SUM s JOIN A_Kala k ON k.ID_K = s.ID_K "
                                  "WHERE s.Num_Jame <= k.Had");
        s.columns = columns;
        s.key = {QStringLiteral("ID_K")};
        return s;
    });
}
