// Uses what an engine uses of core: transactions, the quiet data path,
// numbers and amounts. It is only linked, never run: check_quiet_path.cmake
// reads its symbols.
#include "core/Amount.h"
#include "core/Database.h"
#include "core/NextNumber.h"
#include "core/Sql.h"

int main()
{
    Database db;
    Transaction tr(db);
    const DbResult r = Sql::first(db, QStringLiteral("SELECT 1"));
    NumberRule rule;
    rule.table = QStringLiteral("Probe");
    rule.column = QStringLiteral("No_P");
    const TakenNumber n = TakeNextNumber(db, rule, [&](const QVariant &candidate) {
        return InsertUnlessTaken(db, QStringLiteral("INSERT INTO Probe (No_P) VALUES (?) ON CONFLICT DO NOTHING"),
                                 {candidate});
    });
    return r.ok && n.ok && tr.commit() && RoundAmount(QVariant(1.5)) == 2 ? 0 : 1;
}
