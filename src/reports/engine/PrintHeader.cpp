/*
 * Keeps the texts that a printed report carries in table PRN, one row per pair of workstation and
 * kind. WritePrintHeader replaces that row within a transaction, and ReadPrintHeader later fetches
 * it by the same pair. The caller supplies only its texts and two ids; user, company and date are
 * taken from the working state at the moment of writing, so that state must be filled first. A
 * caller usually fills the captions by passing SignatureCaptions through withCaptions before
 * writing.
 */
#include "reports/engine/PrintHeader.h"

#include "core/Database.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "reports/engine/ReportEngineTexts.h"

PrintHeaderTexts &PrintHeaderTexts::withCaptions(const QStringList &captions)
{
    // value() gives an empty text past the end of the list, so a set of three captions also clears
    // an emza4 left from an earlier call.
    emza1 = captions.value(0);
    emza2 = captions.value(1);
    emza3 = captions.value(2);
    emza4 = captions.value(3);
    return *this;
}

QStringList SignatureCaptions(CaptionSet set)
{
    using namespace ReportEngineText;
    switch (set) {
    case CaptionSet::A: return {ManagingDirector, FinanceManager, Accountant, Purchaser};
    case CaptionSet::B: return {ManagingDirector, FinanceManager, Storekeeper, Purchaser};
    case CaptionSet::C: return {ManagingDirector, FinanceManager, Accountant};
    }
    return {};
}

const QStringList &PrintHeaderColumns()
{
    // ReadPrintHeader selects in this order and pairs each name with the value at the same index,
    // so a column added here is read without further change.
    static const QStringList columns = {
        QStringLiteral("Noe_PRN"), QStringLiteral("ID_Str"),  QStringLiteral("id"),    QStringLiteral("Code_User"),
        QStringLiteral("Name_User"), QStringLiteral("Company"), QStringLiteral("Add_Co"), QStringLiteral("Date_P"),
        QStringLiteral("Titr"),    QStringLiteral("Name_P"),  QStringLiteral("Matn"),  QStringLiteral("Matn1"),
        QStringLiteral("Matn2"),   QStringLiteral("Emza1"),   QStringLiteral("Emza2"), QStringLiteral("Emza3"),
        QStringLiteral("Emza4"),
    };
    return columns;
}

namespace {
QVariant orNull(int v)
{
    // The null keeps the int type, so the parameter is still bound as an integer: 0 becomes a
    // typed NULL, 7 stays 7.
    return v ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

// A write of the quiet path that asks nothing afterwards: the driver's
// question for the last inserted id fails on PostgreSQL when no sequence
// was used yet, and that failure would spoil the open transaction.
DbResult write(Database &db, const QString &sql, const QVariantList &values)
{
    DbResult r;
    r.sql = sql;
    QSqlQuery q;
    r.ok = Sql::run(db, sql, values, q);
    if (!r.ok)
        r.error = q.lastError();
    else
        r.rowsAffected = q.numRowsAffected();
    return r;
}
} // namespace

DbResult WritePrintHeader(Database &db, int workstation, int kind, const PrintHeaderTexts &texts, int idStr, int id)
{
    Transaction t(db);
    if (!t.isActive()) {
        DbResult r;
        r.error = db.lastError();
        r.sql = QStringLiteral("BEGIN");
        return r;
    }
    // Deleting nothing is no failure, as on the first print of a kind: write() takes ok from the
    // statement having run, not from the rows affected.
    DbResult r = write(db, QStringLiteral("DELETE FROM PRN WHERE WorkstationNo = ? AND Noe_PRN = ?"),
                           {workstation, kind});
    if (!r)
        return r;
    // The values are bound by position: the 18 columns, the 18 placeholders and the list below
    // must keep the same order.
    r = write(db,
                  QStringLiteral("INSERT INTO PRN (WorkstationNo, Noe_PRN, ID_Str, id, Code_User, Name_User, Company, "
                                 "Add_Co, Date_P, Titr, Name_P, Matn, Matn1, Matn2, Emza1, Emza2, Emza3, Emza4) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {workstation, kind, orNull(idStr), orNull(id), UserId, UserName, CompanyName, CompanyAddress, Today,
                   texts.titr, texts.nameP, texts.matn, texts.matn1, texts.matn2, texts.emza1, texts.emza2,
                   texts.emza3, texts.emza4});
    if (!r)
        return r;
    // Until here r holds the success of the insert, so a failed commit has to overwrite it or the
    // caller would believe the row was stored.
    if (!t.commit()) {
        r.ok = false;
        r.error = db.lastError();
        r.sql = QStringLiteral("COMMIT");
    }
    return r;
}

DbResult ReadPrintHeader(Database &db, int workstation, int kind, QVariantMap *fields)
{
    const QStringList &columns = PrintHeaderColumns();
    const DbResult r = Sql::first(db,
                                  QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM PRN WHERE WorkstationNo = ? AND Noe_PRN = ?"),
                                  {workstation, kind});
    // When no row is found the result is still ok and `fields` keeps its former content, so
    // callers must look at `found` before using the map.
    if (r.ok && r.found) {
        fields->clear();
        for (int i = 0; i < columns.size(); ++i)
            fields->insert(columns.at(i), r.value(i));
    }
    return r;
}
