/*
 * Stores a formula as one A_Sabad header with its item lines in A_SSabad, reads it back, and
 * scales it to a produced quantity. SaveFormula checks the input before it opens a transaction,
 * then writes the header and after it the lines. Saving and deleting commit only after their last
 * step has succeeded, so an early return leaves the work uncommitted. Broken rules come back
 * through refused and database errors through failed, which lets the caller tell them apart.
 */
#include "inventory/stock/engine/Formulas.h"

#include "core/Database.h"
#include "core/EngineResult.h"
#include "core/NextNumber.h"
#include "inventory/stock/engine/NoteMath.h"

#include <QSqlQuery>

namespace {

FormulaResult refused(FormulaRefusal why, qint64 item = 0)
{
    // The item id tells the caller which line caused the refusal; it stays 0 when the formula as a
    // whole is refused.
    FormulaResult r = RefusedWith<FormulaResult>(why);
    r.itemId = item;
    return r;
}

FormulaResult failed(const DbResult &failure)
{
    return FailedWith<FormulaResult>(failure);
}

NumberRule formulaRule()
{
    return NumberRule{QStringLiteral("A_Sabad"), QStringLiteral("Code_Sb"), QString(), {}};
}

// Formula quantities are money-precise: four decimals.
qint64 fourPlaces(double v)
{
    return NoteMath::RoundToFourPlaces(NoteMath::Micro(v));
}

} // namespace

QVariant ProposeFormulaCode(Database &db)
{
    return ProposeNextNumber(db, formulaRule());
}

DbResult FormulaRows(Database &db, qint64 code, QList<FormulaItemRow> *rows)
{
    // The inner joins return only lines whose item and unit both exist, and ID_SS keeps them in
    // stored order. Rows are appended, so the caller passes an empty list if it wants this formula
    // alone.
    return Sql::forEach(db,
                        QStringLiteral("SELECT s.ID_K, k.Code_K, k.Name_K, v.Name_VH, s.Num_K FROM A_SSabad s "
                                       "JOIN A_Kala k ON k.ID_K = s.ID_K JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH "
                                       "WHERE s.Code_Sb = ? ORDER BY s.ID_SS"),
                        {code}, [&](const QSqlQuery &q) {
                            FormulaItemRow r;
                            r.itemId = q.value(0).toLongLong();
                            r.code = q.value(1).toString();
                            r.name = q.value(2).toString();
                            r.unit = q.value(3).toString();
                            r.quantity = q.value(4).toDouble();
                            rows->append(r);
                            return true;
                        });
}

LoadedFormula LoadFormula(Database &db, qint64 code)
{
    LoadedFormula out;
    out.read = Sql::first(
        db, QStringLiteral("SELECT Code_Sb, Date_Sb, Name_Sb, Matn, ID_U FROM A_Sabad WHERE Code_Sb = ?"), {code});
    // Two outcomes leave here with `found` unset: a failed read, where `read` is false, and an
    // unknown code, where `read` is fine.
    if (!out.read || !out.read.found)
        return out;
    out.found = true;
    out.formula.code = out.read.toInt(0);
    out.formula.date = out.read.value(1).toString();
    out.formula.name = out.read.value(2).toString();
    out.formula.matn = out.read.value(3).toString();
    out.formula.userId = int(out.read.toInt(4));
    const DbResult rows = FormulaRows(db, code, &out.rows);
    // `found` is already true at this point, so a caller must look at `read` before it relies on
    // the lines.
    if (!rows) {
        out.read = rows;
        return out;
    }
    for (const FormulaItemRow &r : std::as_const(out.rows))
        out.formula.lines.append({r.itemId, r.quantity});
    return out;
}

FormulaResult SaveFormula(Database &db, const Formula &f, qint64 storedCode)
{
    if (f.lines.isEmpty())
        return refused(FormulaRefusal::NoLines);
    if (f.code < 1)
        return refused(FormulaRefusal::BadCode);
    if (f.name.trimmed().isEmpty())
        return refused(FormulaRefusal::NoName);
    for (const FormulaLine &l : f.lines) {
        // The comparison uses the rounded quantity, the one that gets stored: 0.00096 rounds to
        // 0.001 and passes, while 0.00094 rounds to 0.0009 and is refused.
        if (fourPlaces(l.quantity) < NoteMath::Micro(0.001))
            return refused(FormulaRefusal::NoQuantity, l.itemId);
    }

    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    for (const FormulaLine &l : f.lines) {
        const DbResult item = Sql::first(db, QStringLiteral("SELECT ID_K FROM A_Kala WHERE ID_K = ?"), {l.itemId});
        if (!item)
            return failed(item);
        if (!item.found)
            return refused(FormulaRefusal::NoItem, l.itemId);
    }
    // Empty texts are stored empty, never null (the columns are required).
    const auto text = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t; };
    // Both the insert and the update bind this list right after the code, so its order must match
    // the columns Date_Sb, Name_Sb, Matn, ID_U in each.
    const QVariantList header{text(f.date), text(f.name), text(f.matn), f.userId};
    // A storedCode of 0 or less means a new formula. Above that it names the row to change, and
    // f.code may differ: storedCode 7 with code 9 renumbers formula 7 to 9, provided 9 is free.
    if (storedCode <= 0) {
        DbResult insert;
        QVariantList v{f.code};
        v += header;
        // With ON CONFLICT DO NOTHING a number already in use adds no row instead of raising an
        // error, so it can be reported as taken.
        const NumberInsert in =
            InsertUnlessTaken(db,
                              QStringLiteral("INSERT INTO A_Sabad (Code_Sb, Date_Sb, Name_Sb, Matn, "
                                             "ID_U, BGN) VALUES (?, ?, ?, ?, ?, 1) "
                                             "ON CONFLICT DO NOTHING"),
                              v, &insert);
        if (in == NumberInsert::Failed)
            return failed(insert);
        if (in == NumberInsert::Taken)
            return refused(FormulaRefusal::CodeTaken);
    } else {
        const DbResult there =
            Sql::first(db, QStringLiteral("SELECT Code_Sb FROM A_Sabad WHERE Code_Sb = ?"), {storedCode});
        if (!there)
            return failed(there);
        if (!there.found)
            return refused(FormulaRefusal::NotFound);
        if (f.code != storedCode) {
            // Asked first: a refused update would end the transaction on
            // PostgreSQL. The save holds the write lock on SQLite.
            const DbResult other =
                Sql::first(db, QStringLiteral("SELECT Code_Sb FROM A_Sabad WHERE Code_Sb = ?"), {f.code});
            if (!other)
                return failed(other);
            if (other.found)
                return refused(FormulaRefusal::CodeTaken);
        }
        QVariantList v{f.code};
        v += header;
        v << storedCode;
        const DbResult upd = Sql::exec(db,
                                       QStringLiteral("UPDATE A_Sabad SET Code_Sb = ?, Date_Sb = ?, Name_Sb = ?, "
                                                      "Matn = ?, ID_U = ?, BGN = 1 WHERE Code_Sb = ?"),
                                       v);
        if (!upd)
            return failed(upd);
        // The lines follow the number through the key's cascade.
    }

    // The lines overwrite the stored rows in order; extra rows go.
    QList<qint64> stored;
    // The rows are looked up under f.code, the new number, because a renumbering has already moved
    // them there.
    const DbResult ids = Sql::forEach(db, QStringLiteral("SELECT ID_SS FROM A_SSabad WHERE Code_Sb = ? ORDER BY ID_SS"),
                                      {f.code}, [&](const QSqlQuery &q) {
                                          stored << q.value(0).toLongLong();
                                          return true;
                                      });
    if (!ids)
        return failed(ids);
    // With three stored rows and two new lines, the first two rows are overwritten and the loop
    // below deletes the third. With two stored rows and three lines, the third is inserted.
    for (int i = 0; i < f.lines.size(); ++i) {
        const FormulaLine &l = f.lines.at(i);
        const double quantity = NoteMath::ToDouble(fourPlaces(l.quantity));
        const DbResult w =
            i < stored.size()
                ? Sql::exec(db, QStringLiteral("UPDATE A_SSabad SET ID_K = ?, Num_K = ? WHERE ID_SS = ?"),
                            {l.itemId, quantity, stored.at(i)})
                : Sql::exec(db, QStringLiteral("INSERT INTO A_SSabad (Code_Sb, ID_K, Num_K) VALUES (?, ?, ?)"),
                            {f.code, l.itemId, quantity});
        if (!w)
            return failed(w);
    }
    for (int i = f.lines.size(); i < stored.size(); ++i) {
        const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM A_SSabad WHERE ID_SS = ?"), {stored.at(i)});
        if (!del)
            return failed(del);
    }
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    FormulaResult out;
    out.ok = true;
    out.code = f.code;
    return out;
}

FormulaResult DeleteFormula(Database &db, qint64 code)
{
    Transaction t(db);
    if (!t.isActive())
        return failed(Sql::stepFailed(db, "BEGIN"));
    // The lines go first because they refer to the header by its code.
    const DbResult lines = Sql::exec(db, QStringLiteral("DELETE FROM A_SSabad WHERE Code_Sb = ?"), {code});
    if (!lines)
        return failed(lines);
    const DbResult del = Sql::exec(db, QStringLiteral("DELETE FROM A_Sabad WHERE Code_Sb = ?"), {code});
    if (!del)
        return failed(del);
    // The affected row count shows whether the formula existed. This return comes before the
    // commit, so the line deletion is not committed either.
    if (del.rowsAffected == 0)
        return refused(FormulaRefusal::NotFound);
    if (!t.commit())
        return failed(Sql::stepFailed(db, "COMMIT"));
    FormulaResult out;
    out.ok = true;
    out.code = code;
    return out;
}

QList<FormulaItemRow> ExpandFormula(const QList<FormulaItemRow> &rows, double produced)
{
    QList<FormulaItemRow> out;
    out.reserve(rows.size());
    const qint64 q = NoteMath::Micro(produced);
    for (FormulaItemRow r : rows) {
        // The line quantity is rounded before it is multiplied, to match what SaveFormula stores,
        // and the product is rounded again. A quantity of 0.33333 counts as 0.3333, so producing 3
        // needs 0.9999 and not 1.
        r.quantity = NoteMath::ToDouble(NoteMath::RoundToFourPlaces(NoteMath::MulMicro(fourPlaces(r.quantity), q)));
        out.append(r);
    }
    return out;
}
