#include "inventory/stock/engine/StockReports.h"

#include "inventory/stock/engine/StockCard.h"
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

namespace {

// One item's sum over the lines of one side of its movements.
QString sideSum(const QString &invoiceTerm, const char *invoiceKinds, const QString &noteTerm, int noteKind)
{
    return QStringLiteral("COALESCE((SELECT SUM(%1) FROM A_FFaktor l WHERE l.ID_K = k.ID_K AND l.Noe_FF IN (%2)), 0) "
                          "+ COALESCE((SELECT SUM(%3) FROM A_HavaleS s WHERE s.ID_K = k.ID_K AND s.Noe_AH = %4), 0)")
        .arg(invoiceTerm, QLatin1String(invoiceKinds), noteTerm)
        .arg(noteKind);
}

QString keptQuantity(const QString &expression)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 4) AS DOUBLE PRECISION)").arg(expression);
}

// AN_KALA_RPT_SUM's rows, with `extra` columns of the item, computed item
// by item in code order: each item's lines are read along its item index
// when its row is read, so the grid's first page does not wait for every
// item's sums. The inner statement's LIMIT keeps either engine from
// merging it into the outer one, which would repeat each item's sums once
// per column that uses them; the rows come in its order, so the outer
// statement has none of its own (an ORDER BY there would sort every item
// before the first). The item filter is kept off the key (`k.ID_K + 0`),
// or SQLite serves it as a key range and sorts every item, sums and all,
// by code before the first row.
QString stockRows(const QString &extra, const RangeFilter &codes, QVariantList *values)
{
    const QString value = RoundedValueSql(QStringLiteral("l.Num_K"), QStringLiteral("l.Price_M"));
    const QString noteValue = RoundedValueSql(QStringLiteral("s.Num_K"), QStringLiteral("s.Price_M"));
    const QString sums =
        QStringLiteral("SELECT k.ID_K, k.Code_K, k.Name_K, v.Name_VH%1, %2 AS Num_In, %3 AS Num_Out, %4 AS Value_In, "
                       "%5 AS Value_Out FROM A_Kala k LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH "
                       "WHERE k.ID_K + 0 >= 0%6 ORDER BY k.Code_K LIMIT 9223372036854775807")
            .arg(extra, sideSum(QStringLiteral("l.Num_K"), "1, 7", QStringLiteral("s.Num_K"), 2),
                 sideSum(QStringLiteral("l.Num_K"), "2, 6", QStringLiteral("s.Num_K"), 1),
                 sideSum(value, "1, 7", noteValue, 2), sideSum(value, "2, 6", noteValue, 1),
                 codes.sql(values, QStringLiteral("k.")));
    return QStringLiteral("(SELECT t.ID_K, t.Code_K, t.Name_K, t.Name_VH%1, %2 AS Num_Bed, %3 AS Num_Bes, %4 AS "
                          "Num_Jame, CAST(t.Value_In AS BIGINT) AS Price_Bed, CAST(t.Value_Out AS BIGINT) AS "
                          "Price_Bes, CAST(t.Value_In - t.Value_Out AS BIGINT) AS Price_Jame FROM (%5) t) s")
        .arg(extra.isEmpty() ? QString() : QStringLiteral(", t.Had"), keptQuantity(QStringLiteral("t.Num_In")),
             keptQuantity(QStringLiteral("t.Num_Out")), keptQuantity(QStringLiteral("t.Num_In - t.Num_Out")), sums);
}

// The code ranges go into the read of the items, so that a range of codes
// sums its own items only; the others test the figures.
void splitRanges(const RangeFilter &filter, RangeFilter *codes, RangeFilter *figures)
{
    for (const RangeFilter::Range &r : filter.ranges()) {
        if (r.column == QLatin1String("Code_K"))
            codes->text(r.column, r.from.toString(), r.to.toString());
        else if (r.from.typeId() == QMetaType::QString)
            figures->text(r.column, r.from.toString(), r.to.toString());
        else if (r.from.typeId() == QMetaType::Double)
            figures->number(r.column, r.from.toDouble(), r.to.toDouble());
        else
            figures->amount(r.column, r.from.toLongLong(), r.to.toLongLong());
    }
}

ReportQuery stockQuery(const QString &columns, const QString &extra, const QString &where, const RangeFilter &filter)
{
    RangeFilter codes, figures;
    splitRanges(filter, &codes, &figures);
    ReportQuery q;
    q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + stockRows(extra, codes, &q.values) +
            QStringLiteral(" WHERE ") + where + figures.sql(&q.values, QStringLiteral("s."));
    return q;
}

} // namespace

ReportQuery StockListQuery(const RangeFilter &filter)
{
    return stockQuery(QStringLiteral("s.ID_K, s.Price_Jame, s.Price_Bes, s.Price_Bed, s.Num_Jame, s.Num_Bes, "
                                     "s.Num_Bed, s.Name_VH, s.Name_K, s.Code_K, 1 AS RowNo"),
                      QString(), QStringLiteral("s.ID_K >= 0"), filter);
}

ReportQuery OrderPointQuery(const RangeFilter &filter)
{
    return stockQuery(QStringLiteral("s.ID_K, s.Had, s.Num_Jame, s.Num_Bes, s.Num_Bed, s.Name_VH, s.Name_K, "
                                     "s.Code_K, 1 AS RowNo"),
                      QStringLiteral(", k.Had"), QStringLiteral("s.Num_Jame <= s.Had"), filter);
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
