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

QString RoundedValueSql(const QString &quantity, const QString &cost)
{
    const QString product = QStringLiteral("%1 * %2").arg(quantity, cost);
    return QStringLiteral("((CAST(ROUND(%1 * 1000000) AS BIGINT) + CASE WHEN %1 < 0 THEN -500000 ELSE 500000 END) "
                          "/ 1000000)")
        .arg(product);
}

namespace {

// The dates a card reads: from the from-date (when limited) to the to-date.
// False when nothing lies between them.
bool cardDates(const StockCardFilter &filter, QString *from, QString *to)
{
    if (!filter.byDate)
        return true;
    *from = filter.dateFrom;
    *to = filter.dateTo.isEmpty() ? filter.dateFrom : filter.dateTo;
    return *from <= *to;
}

// Each line table read on its own along its (item, date) index and sorted
// within a date only, so both engines merge two ordered reads instead of
// sorting the item's movements. The two reads give every column the same
// type (the costs as NUMERIC(19, 4), which a note's cost is): PostgreSQL
// merges a UNION ALL's ordered arms only then, and otherwise sorts them
// whole. %1 and %2 are the document's number and text, %3 what the line
// table is read with to find them (see documentLookups).
const char *const InvoiceMovements =
    "SELECT l.ID_FF, l.ID_F, CASE l.Noe_FF WHEN 2 THEN 5 ELSE l.Noe_FF END AS Noe_FF, "
    "%1 AS Code_F, l.Date_FF AS Date_F, %2 AS Matn, "
    "CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE 0 END AS Num_S, "
    "CAST(CASE WHEN l.Noe_FF IN (1, 7) THEN l.Price_M ELSE 0 END AS NUMERIC(19, 4)) AS M_S, "
    "CASE WHEN l.Noe_FF IN (2, 6) THEN l.Num_K ELSE 0 END AS Num_B, "
    "CAST(CASE WHEN l.Noe_FF IN (2, 6) THEN l.Price_M ELSE 0 END AS NUMERIC(19, 4)) AS M_B "
    "FROM A_FFaktor l%3 WHERE l.ID_K = ? AND l.Noe_FF IN (1, 2, 6, 7)";
const char *const NoteMovements = "SELECT s.ID_SAH, s.ID_AH, CASE s.Noe_AH WHEN 2 THEN 2 ELSE 3 END, "
                                  "%1, s.Date_SAH, %2, "
                                  "CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE 0 END, "
                                  "CAST(CASE WHEN s.Noe_AH = 2 THEN s.Price_M ELSE 0 END AS NUMERIC(19, 4)), "
                                  "CASE WHEN s.Noe_AH = 1 THEN s.Num_K ELSE 0 END, "
                                  "CAST(CASE WHEN s.Noe_AH = 1 THEN s.Price_M ELSE 0 END AS NUMERIC(19, 4)) "
                                  "FROM A_HavaleS s%3 WHERE s.ID_K = ? AND s.Noe_AH IN (1, 2)";

// The movements of `select` (line table `line`) with their document's
// number and text from `header` by `key`. SQLite joins the line to its
// document, one look-up a line. PostgreSQL looks the number and the text up
// for each line: a join there is planned as a hash of every document and a
// sort of all the item's lines once they are a large part of the table,
// while the look-ups keep it on the ordered index.
QString documentLookups(Dialect dialect, const char *select, const QString &line, const QString &header,
                        const QString &number, const QString &key)
{
    const QString sql = QString::fromLatin1(select);
    if (dialect == Dialect::SQLite)
        return sql.arg(QStringLiteral("d.") + number, QStringLiteral("d.Matn"),
                       QStringLiteral(" LEFT JOIN %1 d ON d.%2 = %3.%2").arg(header, key, line));
    const QString lookup = QStringLiteral("(SELECT d.%1 FROM %2 d WHERE d.%3 = %4.%3)");
    return sql.arg(lookup.arg(number, header, key, line), lookup.arg(QStringLiteral("Matn"), header, key, line),
                   QString());
}

} // namespace

StockCardQuery StockCardStatement(Dialect dialect, qint64 itemId, const StockCardFilter &filter)
{
    QString from, to;
    const bool any = cardDates(filter, &from, &to);
    const auto arm = [&](QString sql, const QString &date) {
        QVariantList values{itemId};
        if (!any) {
            sql += QStringLiteral(" AND 1 = 0");
        } else if (filter.byDate) {
            sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(date);
            values << from << to;
        }
        return std::make_pair(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(" ORDER BY 5, 3, 4, 1)"),
                              values);
    };
    const auto invoices =
        arm(documentLookups(dialect, InvoiceMovements, QStringLiteral("l"), QStringLiteral("A_Faktor"),
                            QStringLiteral("Code_F"), QStringLiteral("ID_F")),
            QStringLiteral("l.Date_FF"));
    const auto notes = arm(documentLookups(dialect, NoteMovements, QStringLiteral("s"), QStringLiteral("A_Havale"),
                                           QStringLiteral("Code_AH"), QStringLiteral("ID_AH")),
                           QStringLiteral("s.Date_SAH"));
    StockCardQuery q;
    q.sql = QStringLiteral("SELECT * FROM (") + invoices.first + QStringLiteral(" a UNION ALL ") + notes.first +
            QStringLiteral(" b) m ORDER BY m.Date_F, m.Noe_FF, m.Code_F, m.ID_FF");
    q.values = invoices.second + notes.second;
    return q;
}

DbResult StockCardBroughtForward(Database &db, qint64 itemId, const StockCardFilter &filter, StockCardOpening *opening)
{
    *opening = StockCardOpening();
    QString from, to;
    if (!filter.byDate || !cardDates(filter, &from, &to)) {
        DbResult r;
        r.ok = true;
        return r;
    }
    const QString lineValue = RoundedValueSql(QStringLiteral("l.Num_K"), QStringLiteral("l.Price_M"));
    const QString noteValue = RoundedValueSql(QStringLiteral("s.Num_K"), QStringLiteral("s.Price_M"));
    const QString sql =
        QStringLiteral("SELECT COUNT(*), SUM(q), CAST(SUM(v) AS BIGINT) FROM ("
                       "SELECT CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE -l.Num_K END AS q, "
                       "CASE WHEN l.Noe_FF IN (1, 7) THEN %1 ELSE -%1 END AS v "
                       "FROM A_FFaktor l WHERE l.ID_K = ? AND l.Noe_FF IN (1, 2, 6, 7) AND l.Date_FF < ? "
                       "UNION ALL "
                       "SELECT CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE -s.Num_K END, "
                       "CASE WHEN s.Noe_AH = 2 THEN %2 ELSE -%2 END "
                       "FROM A_HavaleS s WHERE s.ID_K = ? AND s.Noe_AH IN (1, 2) AND s.Date_SAH < ?) m")
            .arg(lineValue, noteValue);
    const DbResult r = Sql::first(db, sql, {itemId, from, itemId, from});
    if (!r || !r.found)
        return r;
    opening->any = r.row.value(0).toLongLong() > 0;
    opening->quantity = keepQuantity(r.row.value(1).toDouble());
    opening->value = r.row.value(2).toLongLong();
    return r;
}

StockCardWalk::StockCardWalk(const StockCardFilter &filter, const StockCardOpening &opening)
    : m_filter(filter)
    , m_quantity(opening.quantity)
    , m_value(opening.value)
    , m_broughtForward(opening.any)
{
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
    StockCardRow row;
    row.lineId = q.value(0).toLongLong();
    row.documentId = q.value(1).toLongLong();
    row.movement = q.value(2).toInt();
    row.number = q.value(3).toLongLong();
    row.date = q.value(4).toString();
    row.text = q.value(5).toString();
    row.inQuantity = q.value(6).toDouble();
    row.inCost = q.value(7).toDouble();
    row.outQuantity = q.value(8).toDouble();
    row.outCost = q.value(9).toDouble();
    row.inValue = RoundRial(row.inQuantity * row.inCost);
    row.outValue = RoundRial(row.outQuantity * row.outCost);
    if (m_filter.byQuantity && !inside(row.inQuantity + row.outQuantity, m_filter.quantityFrom, m_filter.quantityTo))
        return;
    if (m_filter.byAmount &&
        !inside(double(row.inValue + row.outValue), double(m_filter.amountFrom), double(m_filter.amountTo)))
        return;
    if (m_broughtForward && !m_openingShown) {
        out->append(opening());
        m_openingShown = true;
    }
    row.rowNo = ++m_rows;
    m_value += row.inValue - row.outValue;
    m_quantity = keepQuantity(m_quantity + row.inQuantity - row.outQuantity);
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
    StockCardOpening opening;
    DbResult r = StockCardBroughtForward(db, itemId, filter, &opening);
    if (!r)
        return r;
    const StockCardQuery q = StockCardStatement(db.dialect(), itemId, filter);
    StockCardWalk walk(filter, opening);
    StockCard out;
    r = Sql::forEach(db, q.sql, q.values, [&](const QSqlQuery &row) {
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
        // Unit costs show in whole rials; the values come from the stored cost.
        rows.append(QVariantList{r.documentId, r.value, r.average, r.quantity, shown(r.outValue),
                                 shown(RoundRial(r.outCost)), shown(r.outQuantity), shown(r.inValue),
                                 shown(RoundRial(r.inCost)), shown(r.inQuantity), r.text, r.date, shown(r.number),
                                 r.movement, shown(r.rowNo)});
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
