/*
 * Loads and saves the treasury's print settings and produces the security code of a check. Callers
 * pass in their own record, but the company title is shared state: LoadKSetting replaces
 * CompanyName and remembers the earlier title for the next load, and SaveKSetting writes whatever
 * CompanyName holds. A running counter is first proposed from the record by MakeTSecText and later
 * claimed in the database by TakeSecurityCode, which formats the claimed value through the same
 * securityText.
 */
#include "treasury/checks/engine/TreasurySettings.h"

#include "core/Database.h"
#include "core/Sql.h"
#include "core/WorkingState.h"

#include <QSqlQuery>

namespace {

// The company title the company settings gave, kept while a period's
// treasury title stands in CompanyName; `titleInUse` is what was put there.
QString companyTitle;
QString titleInUse;
// Tells whether there is a title to give back. companyTitle cannot tell this itself, because the
// title it keeps may be empty.
bool titleReplaced = false;

void resetToDefaults(TreasurySettingsRecord *settings)
{
    *settings = TreasurySettingsRecord();
    // The company settings may have changed CompanyName meanwhile; only a
    // title the treasury put there is taken back.
    if (titleReplaced && CompanyName == titleInUse)
        CompanyName = companyTitle;
    // Cleared even when CompanyName was changed elsewhere: the newer title then stands, and the
    // next load keeps that one as the company's.
    titleReplaced = false;
}

QString textOr(const QVariant &v, const QString &fallback)
{
    // Only a null column falls back; an empty string that was stored is kept as the user's choice.
    return v.isNull() ? fallback : v.toString();
}

} // namespace

bool LoadKSetting(Database &db, TreasurySettingsRecord *settings, DbResult *read)
{
    // Comes before the read for two reasons. A failed read or an empty table then leaves defaults
    // instead of the last period's values, and CompanyName is the company's own title again before
    // it is copied to companyTitle below.
    resetToDefaults(settings);
    bool found = false;
    const DbResult r =
        Sql::forEach(db,
                     QStringLiteral("SELECT ID_KS, Company_Name, Skin, FSec, TSec, Tozih, Babat, Adad, Harf, BYad "
                                    "FROM K_Setting ORDER BY ID_KS LIMIT 1"),
                     {}, [&](const QSqlQuery &q) {
                         // Starts with the defaults, which are what a null column falls back to,
                         // and replaces the caller's record in one assignment at the end.
                         TreasurySettingsRecord s;
                         s.row = q.value(0).toLongLong();
                         if (!q.value(1).isNull()) {
                             companyTitle = CompanyName;
                             titleInUse = q.value(1).toString();
                             CompanyName = titleInUse;
                             titleReplaced = true;
                         }
                         s.Skin = textOr(q.value(2), s.Skin);
                         s.FSec = q.value(3).isNull() ? s.FSec : qint16(q.value(3).toInt());
                         s.TSec = q.value(4).isNull() ? s.TSec : qint32(q.value(4).toLongLong());
                         s.Tozih = textOr(q.value(5), s.Tozih);
                         s.Babat = textOr(q.value(6), s.Babat);
                         s.Adad = textOr(q.value(7), s.Adad);
                         s.Harf = textOr(q.value(8), s.Harf);
                         s.BYad = !q.value(9).isNull() && q.value(9).toInt() != 0;
                         *settings = s;
                         found = true;
                         return false;
                     });
    if (read)
        *read = r;
    return r.ok && found;
}

bool SaveKSetting(Database &db, TreasurySettingsRecord *settings, QString *error)
{
    const TreasurySettingsRecord &s = *settings;
    // The lookup and the write share one transaction, since the id found decides between update
    // and insert.
    Transaction t(db);
    if (!t.isActive()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    const DbResult row = Sql::first(db, QStringLiteral("SELECT ID_KS FROM K_Setting ORDER BY ID_KS LIMIT 1"));
    // Only a failed read ends here. An empty table is no failure; `found` tells it apart below and
    // leads to the insert.
    if (!row) {
        Sql::TellError(error, row);
        return false;
    }
    // The order must match the first eight columns of both statements. TSec and the id are
    // appended separately, because their presence depends on the statement.
    const QVariantList values{CompanyName, s.Tozih, s.Babat, s.Adad, s.Harf, s.Skin, int(s.FSec), s.BYad ? 1 : 0};
    DbResult r;
    qint64 id = row.toInt();
    const bool counter = s.FSec == SecCounter || s.FSec == SecCounterAndTime;
    // The column put in for %1 and the bound list must change together: nine values for a counter,
    // ten when TSec is written as well.
    if (row.found) {
        // The counter moves only through IncrementTSec, which may have moved
        // it on another workstation since this one read it.
        r = Sql::exec(db,
                      QStringLiteral("UPDATE K_Setting SET Company_Name = ?, Tozih = ?, Babat = ?, Adad = ?, Harf = ?, "
                                     "Skin = ?, FSec = ?, BYad = ?%1 WHERE ID_KS = ?")
                          .arg(counter ? QString() : QStringLiteral(", TSec = ?")),
                      counter ? values + QVariantList{id} : values + QVariantList{s.TSec, id});
    } else {
        // A new row has no counter that another workstation could have moved, so TSec is stored
        // here for every kind.
        r = Sql::first(db,
                       QStringLiteral("INSERT INTO K_Setting (Company_Name, Tozih, Babat, Adad, Harf, Skin, FSec, "
                                      "BYad, TSec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID_KS"),
                       values + QVariantList{s.TSec});
        id = r.toInt();
    }
    if (!r) {
        Sql::TellError(error, r);
        return false;
    }
    if (!t.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Set only after the commit, so a failed save leaves the record pointing at the row it had.
    settings->row = id;
    return true;
}

namespace {

// Formats a code without touching any state. SecFixedAndTime with 57 at five past nine gives "57
// 09:05:00"; the fixed and counter kinds look alike and differ only in where the value comes from.
QString securityText(qint16 kind, qint32 value, const QString &checkCode, const QTime &now)
{
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    const QString code = QString::number(value);
    switch (kind) {
    case SecTime:
        return time;
    case SecCodeAndTime:
        return checkCode + QLatin1Char(' ') + time;
    case SecFixed:
    case SecCounter:
        return code;
    case SecFixedAndTime:
    case SecCounterAndTime:
        return code + QLatin1Char(' ') + time;
    default:
        // SecAmount ends here too: its code depends on the amount, which this function is not
        // given.
        return QString();
    }
}

bool counterKind(const TreasurySettingsRecord &settings)
{
    return settings.FSec == SecCounter || settings.FSec == SecCounterAndTime;
}

// Advances the stored counter by one and reads the new value, in the
// caller's transaction when one is open; `failure` says why not.
bool advanceCounter(Database &db, TreasurySettingsRecord *settings, DbResult *failure)
{
    Transaction t(db);
    if (!t.isActive()) {
        failure->error = db.lastError();
        return false;
    }
    // The row the settings came from; the first row when none was read yet.
    const qint64 settingsRow = settings->row;
    DbResult row = settingsRow > 0 ? DbResult{}
                                   : Sql::first(db, QStringLiteral("SELECT ID_KS FROM K_Setting "
                                                                   "ORDER BY ID_KS LIMIT 1"));
    if (settingsRow <= 0 && (!row || !row.found)) {
        *failure = row;
        return false;
    }
    const qint64 id = settingsRow > 0 ? settingsRow : row.toInt();
    // Step and read are one statement. Reading the value, adding one here and writing it back
    // would let two workstations take the same number.
    const DbResult r =
        Sql::first(db, QStringLiteral("UPDATE K_Setting SET TSec = TSec + 1 WHERE ID_KS = ? RETURNING TSec"), {id});
    // A row that has gone is a failure too: the update then succeeds but returns nothing, and
    // there is no value to hand out.
    if (!r || !r.found) {
        *failure = r;
        return false;
    }
    if (!t.commit()) {
        failure->error = db.lastError();
        return false;
    }
    // The record changes only once the step is committed, so after a failure it still holds the
    // old counter.
    settings->row = id;
    settings->TSec = qint32(r.toInt());
    return true;
}

} // namespace

QString MakeTSecText(const TreasurySettingsRecord &settings, const QString &checkCode, const QTime &now)
{
    // Works from the record alone and advances nothing, so repeated calls show the same counter
    // value.
    return securityText(settings.FSec, settings.TSec, checkCode, now);
}

bool IncrementTSec(Database &db, TreasurySettingsRecord *settings, QString *error)
{
    if (!counterKind(*settings))
        return true;
    DbResult failure;
    if (advanceCounter(db, settings, &failure))
        return true;
    Sql::TellError(error, failure);
    return false;
}

bool TakeSecurityCode(Database &db, TreasurySettingsRecord *settings, const QString &checkCode, QString *code,
                      DbResult *failure, const QTime &now)
{
    if (!counterKind(*settings))
        return true;
    // advanceCounter writes to its failure argument without testing it, so a caller who passes
    // none gets this one.
    DbResult unused;
    // With 41 stored, this makes it 42 in the database and in `settings`, and the check prints 41.
    if (!advanceCounter(db, settings, failure ? failure : &unused))
        return false;
    // The code is the value before the step, as proposed while it was the
    // stored one.
    *code = securityText(settings->FSec, settings->TSec - 1, checkCode, now);
    return true;
}

DbResult CountCheckBooks(Database &db)
{
    // COUNT yields a row even for an empty table, so having no books reads as 0 and not as a
    // missing row.
    return Sql::first(db, QStringLiteral("SELECT COUNT(*) FROM K_Daste"));
}
