/*
 * Validates, saves and deletes cash boxes, answering with result codes instead of messages. A save
 * checks the typed texts first, then the three account pairs inside the transaction, and writes
 * one K_Sandogh row. A delete first looks for treasury lines and registered references, and still
 * lets the database refuse. The reference functions share one target name, so tables registered
 * here are the ones DeleteCashBox asks about.
 */
#include "treasury/cash/engine/CashBoxes.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/References.h"
#include "core/Sql.h"

namespace {

// Both arrays are indexed by CashBoxPair and run in parallel: entry i of each belongs to the same
// pair, so they must keep the enum's order and length.
const char *const accountColumns[] = {"ID_H", "ID_H_D", "ID_H_E"};
const char *const sarfaslColumns[] = {"ID_SFH", "ID_SFH_D", "ID_SFH_E"};

const QString CashBoxTarget = QStringLiteral("cash box");

// An id of zero or less becomes a typed null, so "none" is not written as a row id.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

const char *CashBoxAccountColumn(int index)
{
    // An index outside the pairs gives an empty name rather than a read past the array.
    return index >= 0 && index < BoxPairCount ? accountColumns[index] : "";
}

const char *CashBoxSarfaslColumn(int index)
{
    return index >= 0 && index < BoxPairCount ? sarfaslColumns[index] : "";
}

// Spaces around the code are dropped, so " 2.5 " gives 2.5. "1.2.3" has two points and is refused,
// as are signs, letters and an empty text. A refused code gives 0, so a caller has to read `ok` to
// tell it from a real 0.
double CashBoxCodeValue(const QString &code, bool *ok)
{
    const QString c = code.trimmed();
    bool good = !c.isEmpty() && c.count(QLatin1Char('.')) <= 1;
    for (const QChar ch : c) {
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.'))
            good = false;
    }
    if (ok)
        *ok = good;
    if (!good || c == QLatin1String("."))
        return 0;
    return c.toDouble();
}

TreasurySaveResult SaveCashBox(Database &db, const CashBoxInput &b, qint64 *savedId, int *pairIndex, QString *error)
{
    bool codeOk = false;
    const double code = CashBoxCodeValue(b.code, &codeOk);
    const QString title = b.title.trimmed();
    const QString cashier = b.cashier.trimmed();
    if (!codeOk || title.isEmpty() || cashier.isEmpty())
        return TreasurySaveResult::Invalid;

    Transaction t(db);
    if (!t.isActive())
        return TreasurySaveResult::Failed;
    for (int i = 0; i < BoxPairCount; ++i) {
        // Three answers: negative when the check itself failed, zero for an unsound pair, positive
        // for a sound one. The failure must be tested first, or it would pass as sound.
        const int sound = TreasuryPairIsSound(db, b.pairs[size_t(i)], true);
        if (sound < 0)
            return TreasurySaveResult::Failed;
        if (!sound) {
            // Names the first unsound pair, so a window can point to the field concerned.
            if (pairIndex)
                *pairIndex = i;
            return TreasurySaveResult::BadAccount;
        }
    }
    QStringList columns{QStringLiteral("Code_SB"), QStringLiteral("Onvan_SB"), QStringLiteral("Name_SB"),
                        QStringLiteral("Min_SB"), QStringLiteral("Max_SB")};
    // Values line up with `columns` by position; the loop adds to both lists in step.
    QVariantList values{code, title, cashier, b.minimum, b.maximum};
    for (int i = 0; i < BoxPairCount; ++i) {
        columns << QLatin1String(accountColumns[i]) << QLatin1String(sarfaslColumns[i]);
        values << idOrNull(b.pairs[size_t(i)].ID_H) << idOrNull(b.pairs[size_t(i)].ID_SFH);
    }
    const DbResult r = WriteTreasuryRow(db, QStringLiteral("K_Sandogh"), QStringLiteral("ID_SB"), b.id, QString(),
                                        QStringLiteral("BGN"), columns, values);
    // An update that succeeds but touches no row means the box is gone. A new box has id 0 and
    // skips this test.
    if (b.id > 0 && r && r.rowsAffected == 0)
        return TreasurySaveResult::NotFound;
    if (!r) {
        Sql::TellError(error, r);
        return TreasurySaveResult::Failed;
    }
    if (!t.commit())
        return TreasurySaveResult::Failed;
    // Written only after the commit, so the caller does not receive the id of a box that was not
    // stored.
    if (savedId)
        *savedId = b.id > 0 ? b.id : r.toInt();
    return TreasurySaveResult::Saved;
}

TreasuryDeleteResult DeleteCashBox(Database &db, qint64 id, QString *error)
{
    Transaction t(db);
    if (!t.isActive())
        return TreasuryDeleteResult::Failed;
    const int lines = TreasuryLineUses(db, id, true);
    if (lines < 0)
        return TreasuryDeleteResult::Failed;
    if (lines)
        return TreasuryDeleteResult::InUse;
    // A failed look-up is not taken for "no references": it ends the delete as Failed.
    const Referenced used = IsReferenced(db, CashBoxTarget, id);
    if (used != Referenced::No)
        return used == Referenced::Yes ? TreasuryDeleteResult::InUse : TreasuryDeleteResult::Failed;
    const DbResult r = Sql::exec(db, QStringLiteral("DELETE FROM K_Sandogh WHERE ID_SB = ?"), {id});
    if (!r) {
        Sql::TellError(error, r);
        // Catches a use that the two checks above did not see but a database constraint did; it is
        // answered as InUse, like the others.
        return ClassifyDbError(r.error, db.dialect(), r.sql) == DbErrorClass::RowInUse ? TreasuryDeleteResult::InUse
                                                                                       : TreasuryDeleteResult::Failed;
    }
    if (r.rowsAffected == 0)
        return TreasuryDeleteResult::NotFound;
    return t.commit() ? TreasuryDeleteResult::Deleted : TreasuryDeleteResult::Failed;
}

void RegisterCashBoxReference(const QString &table, const QString &column)
{
    RegisterReference(CashBoxTarget, table, column);
}

QStringList CashBoxReferences()
{
    return References(CashBoxTarget);
}
