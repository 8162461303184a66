#include "inventory/stock/engine/StockCard.h"

#include "core/Database.h"
#include "inventory/stock/engine/StockTexts.h"
#include "reports/engine/ReportData.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Quantities are kept to four decimals, so that 0.1 + 0.2 leaves 0.3.
double keepQuantity(double q)
{
    return std::round(q * 10000.0) / 10000.0;
}

bool inside(double v, double from, double to)
{
    return v >= from && v <= to;
}

} // namespace

qint64 RoundRial(double value)
{
    // Six decimals first, as RoundAmount reads a double: 1.15 x 10 is
    // 11.5 rials, not the 11.4999... the product holds.
    return std::llround(std::round(value * 1e6) / 1e6);
}

StockCardQuery StockCardStatement(qint64 itemId, const StockCardFilter &filter)
{
    StockCardQuery q;
    q.sql = QStringLiteral("SELECT ID_FF, ID_F, Noe_FF, Code_F, Date_F, Matn, Num_S, M_S, Num_B, M_B "
                           "FROM AN_Kartex_Pish WHERE ID_K = ?");
    q.values << itemId;
    if (filter.byDate) {
        const QString dateTo = filter.dateTo.isEmpty() ? filter.dateFrom : filter.dateTo;
        // Nothing lies between a from-date after the to-date.
        q.sql += filter.dateFrom > dateTo ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND Date_F <= ?");
        if (filter.dateFrom <= dateTo)
            q.values << dateTo;
    }
    q.sql += QStringLiteral(" ORDER BY Date_F, Noe_FF, Code_F, ID_FF");
    return q;
}

qint64 StockCardWalk::average() const
{
    return m_quantity > 0 ? RoundRial(double(m_value) / m_quantity) : qint64(0);
}

StockCardRow StockCardWalk::opening() const
{
    StockCardRow o;
    o.date = m_filter.dateFrom;
    o.text = StockReportTexts::Opening;
    o.quantity = m_quantity;
    o.value = m_value;
    o.average = average();
    return o;
}

void StockCardWalk::take(const QSqlQuery &q, QList<StockCardRow> *out)
{
    const double inQuantity = q.value(6).toDouble();
    const qint64 inCost = q.value(7).toLongLong();
    const double outQuantity = q.value(8).toDouble();
    const qint64 outCost = q.value(9).toLongLong();
    const qint64 inValue = RoundRial(inQuantity * inCost);
    const qint64 outValue = RoundRial(outQuantity * outCost);
    const QString date = q.value(4).toString();
    if (m_filter.byDate && date < m_filter.dateFrom) {
        // Brought forward: every earlier movement, whatever the ranges.
        m_value += inValue - outValue;
        m_quantity = keepQuantity(m_quantity + inQuantity - outQuantity);
        m_broughtForward = true;
        return;
    }
    if (m_filter.byQuantity && !inside(inQuantity + outQuantity, m_filter.quantityFrom, m_filter.quantityTo))
        return;
    if (m_filter.byAmount &&
        !inside(double(inValue + outValue), double(m_filter.amountFrom), double(m_filter.amountTo)))
        return;
    if (m_broughtForward && !m_openingShown) {
        out->append(opening());
        m_openingShown = true;
    }
    StockCardRow row;
    row.rowNo = ++m_rows;
    row.lineId = q.value(0).toLongLong();
    row.documentId = q.value(1).toLongLong();
    row.movement = q.value(2).toInt();
    row.number = q.value(3).toLongLong();
    row.date = date;
    row.text = q.value(5).toString();
    row.inQuantity = inQuantity;
    row.inCost = inCost;
    row.inValue = inValue;
    row.outQuantity = outQuantity;
    row.outCost = outCost;
    row.outValue = outValue;
    m_value += inValue - outValue;
    m_quantity = keepQuantity(m_quantity + inQuantity - outQuantity);
    row.quantity = m_quantity;
    row.value = m_value;
    row.average = average();
    out->append(row);
}

void StockCardWalk::finish(QList<StockCardRow> *out)
{
    // Only earlier movements: the card is the balance brought forward.
    if (m_broughtForward && !m_openingShown) {
        out->append(opening());
        m_openingShown = true;
    }
}

DbResult BuildStockCard(Database &db, qint64 itemId, const StockCardFilter &filter, StockCard *card)
{
    const StockCardQuery q = StockCardStatement(itemId, filter);
    StockCardWalk walk(filter);
    StockCard out;
    const DbResult r = Sql::forEach(db, q.sql, q.values, [&](const QSqlQuery &row) {
        walk.take(row, &out.rows);
        return true;
    });
    if (!r)
        return r;
    walk.finish(&out.rows);
    out.hasOpening = !out.rows.isEmpty() && out.rows.first().movement == 0;
    *card = out;
    return r;
}

QStringList StockCardGridColumns()
{
    return {QStringLiteral("ID_F"),    QStringLiteral("M_Price"), QStringLiteral("M_AVG"), QStringLiteral("M_Num"),
            QStringLiteral("S_Jame"),  QStringLiteral("S_Price"), QStringLiteral("S_Num"), QStringLiteral("V_Jame"),
            QStringLiteral("V_Price"), QStringLiteral("V_Num"),   QStringLiteral("Matn"),  QStringLiteral("Date_F"),
            QStringLiteral("Code_F"),  QStringLiteral("Noe_F"),   QStringLiteral("ID_KX")};
}

QList<QVariantList> StockCardGridRows(const QList<StockCardRow> &cardRows)
{
    QList<QVariantList> rows;
    rows.reserve(cardRows.size());
    for (const StockCardRow &r : cardRows) {
        const bool movement = r.movement != 0;
        const auto shown = [movement](const QVariant &v) { return movement ? v : QVariant(); };
        rows.append(QVariantList{r.documentId, r.value, r.average, r.quantity, shown(r.outValue), shown(r.outCost),
                                 shown(r.outQuantity), shown(r.inValue), shown(r.inCost), shown(r.inQuantity), r.text,
                                 r.date, shown(r.number), r.movement, shown(r.rowNo)});
    }
    return rows;
}

ReportDataset StockCardDataset(const StockCard &card)
{
    ReportDataset data;
    data.columns = StockCardGridColumns();
    data.rows = StockCardGridRows(card);
    return data;
}
