/*
 * Keeps the rules for the rows of PUser, Sysclient and User_SC and turns the database's answers
 * into result codes for the windows. Saving a user or a workstation judges the typed fields first,
 * then opens a transaction, looks for a clash, writes and commits. Unique keys back up the look
 * for a clash, because another workstation can store the same value in between. The workstation
 * save and the check at work meet only in the enciphered name, so both sides need the form that
 * WorkstationNameKey gives. Shortcuts take a shorter path: one insert that turns into an update
 * when the button has a row.
 */
#include "shell/UserRules.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/InstallSettings.h"
#include "core/PersianText.h"
#include "core/Sql.h"
#include "core/UserSession.h"
#include "platform/TextCipher.h"
#include "shell/ShortcutCatalogue.h"

#include <QUuid>

namespace {

// Width of a rights string. Save_S_BIN cuts whatever goes beyond it, so a thirty-first box would
// not be stored.
constexpr int RightsLength = 30;

// A code is a whole number of at least 1: the login looks users up by it.
int codeValue(const QString &typed)
{
    // Zero stands for every kind of bad input, which works because zero is no valid code. "12"
    // gives 12; "0", "-3", "abc" and a number too large for an int all give 0.
    bool ok = false;
    const int v = NormalizedInput(typed).toInt(&ok);
    return ok && v > 0 ? v : 0;
}

// Whether any user other than `exceptId` may edit users.
bool othersMayEditUsers(Database &main, int exceptId, bool *ok)
{
    // The right is a position inside a string, so the rows are tested here and not in the SQL. A
    // false result means "nobody else" only when `ok` is true; callers must look at `ok` first.
    bool found = false;
    const DbResult r = Sql::forEach(main, QStringLiteral("SELECT ID_U, EN_S FROM PUser"), {}, [&](const QSqlQuery &q) {
        if (q.value(0).toInt() != exceptId && RightAllows(q.value(1).toString(), RightUsers))
            found = true;
        // One other user is enough, so the walk ends at the first hit.
        return !found;
    });
    *ok = r.ok;
    return found;
}

// An update refused by a unique key: the code or name another workstation
// stored meanwhile.
bool repeatedKey(Database &main, const DbResult &r)
{
    return ClassifyDbError(r.error, main.dialect(), r.sql) == DbErrorClass::UniqueKey;
}

// Reads the right as it is stored, not as it is being typed, so that SaveUser can tell a right
// being taken away from one the user never had. An id without a row gives false.
bool mayEditUsers(Database &main, int id)
{
    const DbResult r = Sql::first(main, QStringLiteral("SELECT EN_S FROM PUser WHERE ID_U = ?"), {id});
    return r.found && RightAllows(r.value(0).toString(), RightUsers);
}

} // namespace

QString Save_S_BIN(const QList<bool> &boxes)
{
    QString s;
    for (bool b : boxes)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    // The last argument makes leftJustified cut a longer string as well as pad a shorter one.
    // Boxes on, off, on give "101" and 27 blanks.
    return s.leftJustified(RightsLength, QLatin1Char(' '), true);
}

QList<bool> Load_S_BIN(const QString &rights, int count)
{
    QList<bool> boxes;
    // Boxes count from 0 and rights from 1, so box 0 is right 1. "101" read with a count of 4
    // gives on, off, on, off.
    for (int k = 0; k < count; ++k)
        boxes << RightAllows(rights, k + 1);
    return boxes;
}

UserSaveResult SaveUser(Database &main, UserRecord &user, int periodId)
{
    const int code = codeValue(user.code);
    if (code <= 0)
        return UserSaveResult::BadCode;
    // Trimming serves the test only: the name is stored with the blanks it was typed with.
    if (user.name.trimmed().isEmpty())
        return UserSaveResult::EmptyName;
    if (user.id == 0 && user.password.isEmpty())
        return UserSaveResult::EmptyPassword;
    // Two empty boxes are equal, so an existing user passes here without typing a password.
    if (user.password != user.repeat)
        return UserSaveResult::PasswordMismatch;

    Transaction tx(main);
    // The user's own row is left out; otherwise saving without changing the code would count as a
    // clash.
    const DbResult same =
        Sql::first(main, QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = ? AND ID_U <> ?"), {code, user.id});
    if (!same.ok)
        return UserSaveResult::Failed;
    if (same.found)
        return UserSaveResult::DuplicateCode;

    // Taking the users right from the last one who has it would leave nobody
    // able to give it back.
    if (user.id != 0 && !RightAllows(user.rights[RightsAdmin], RightUsers) && mayEditUsers(main, user.id)) {
        bool ok = false;
        const bool others = othersMayEditUsers(main, user.id, &ok);
        if (!ok)
            return UserSaveResult::Failed;
        if (!others)
            return UserSaveResult::LastAdministrator;
    }

    // The values are bound by position. Their order must stay that of both statements below: code,
    // name, the rights in the order of RightsColumns, ID_Dore, Pass, and ID_S last where it is
    // written.
    QVariantList values{code, user.name};
    for (int f = 0; f < RightsFamilyCount; ++f)
        values << user.rights[f];
    // Without a period the column gets a typed null rather than 0.
    values << (periodId > 0 ? QVariant(periodId) : QVariant(QMetaType(QMetaType::Int)));
    const QString pass = QUuid::createUuid().toString(QUuid::WithoutBraces);
    values << pass;

    const auto &cols = RightsColumns();
    if (user.id == 0) {
        // The thirteen placeholders below are written out by hand: code and name, eight rights
        // columns, then ID_Dore, Pass and ID_S (2 + 8 + 3). Another rights column would need one
        // more here, while the update builds its own list.
        QString sql = QStringLiteral("INSERT INTO PUser (Code_U, Name_U");
        for (const char *c : cols)
            sql += QStringLiteral(", ") + QLatin1String(c);
        // Another workstation may have taken the code since the look above:
        // the key keeps the row out, and no row comes back.
        sql += QStringLiteral(", ID_Dore, Pass, ID_S) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                              "ON CONFLICT (Code_U) DO NOTHING RETURNING ID_U");
        values << HashPassword(user.password);
        const DbResult r = Sql::exec(main, sql, values);
        if (!r.ok)
            return UserSaveResult::Failed;
        if (!r.found)
            return UserSaveResult::DuplicateCode;
        if (!tx.commit())
            return UserSaveResult::Failed;
        // Set only after the commit, so that a save that failed leaves the record a new one and
        // can be tried again.
        user.id = r.value(0).toInt();
        return UserSaveResult::Saved;
    }

    QString sql = QStringLiteral("UPDATE PUser SET Code_U = ?, Name_U = ?");
    for (const char *c : cols)
        sql += QStringLiteral(", ") + QLatin1String(c) + QStringLiteral(" = ?");
    sql += QStringLiteral(", ID_Dore = ?, Pass = ?");
    // The column and its value are added together or not at all. Leaving both out is what keeps
    // the stored password of an existing user.
    if (!user.password.isEmpty()) {
        sql += QStringLiteral(", ID_S = ?");
        values << HashPassword(user.password);
    }
    sql += QStringLiteral(" WHERE ID_U = ?");
    // Bound last because the WHERE clause holds the last placeholder.
    values << user.id;
    const DbResult r = Sql::exec(main, sql, values);
    if (!r.ok)
        return repeatedKey(main, r) ? UserSaveResult::DuplicateCode : UserSaveResult::Failed;
    // No row changed means that the user is gone, perhaps deleted elsewhere meanwhile; that must
    // not be reported as saved.
    if (r.rowsAffected != 1)
        return UserSaveResult::Failed;
    return tx.commit() ? UserSaveResult::Saved : UserSaveResult::Failed;
}

UserDeleteResult DeleteUser(Database &main, int id, int loggedInUserId)
{
    // The test for a positive id keeps two zeros, no row and nobody logged in, from counting as
    // the own row.
    if (id > 0 && id == loggedInUserId)
        return UserDeleteResult::OwnRow;
    Transaction tx(main);
    // Someone without the users right can go without a count of the others, since the number of
    // those who have it stays the same.
    if (mayEditUsers(main, id)) {
        bool ok = false;
        const bool others = othersMayEditUsers(main, id, &ok);
        if (!ok)
            return UserDeleteResult::Failed;
        if (!others)
            return UserDeleteResult::LastAdministrator;
    }
    // The user's shortcut rows go with the user.
    if (!Sql::exec(main, QStringLiteral("DELETE FROM User_SC WHERE ID_U = ?"), {id}).ok)
        return UserDeleteResult::Failed;
    const DbResult r = Sql::exec(main, QStringLiteral("DELETE FROM PUser WHERE ID_U = ?"), {id});
    // Only an error counts as failure: deleting a user who is already gone still ends as Deleted.
    if (!r.ok)
        return UserDeleteResult::Failed;
    return tx.commit() ? UserDeleteResult::Deleted : UserDeleteResult::Failed;
}

bool HasNoUsers(Database &main)
{
    const DbResult r = Sql::first(main, QStringLiteral("SELECT COUNT(*) FROM PUser"));
    return r.ok && r.found && r.toInt(0, -1) == 0;
}

WorkstationSaveResult CheckHours(const QString &timeMin, const QString &timeMax)
{
    bool ok1 = false, ok2 = false;
    const int a = NormalizedInput(timeMin).toInt(&ok1);
    const int b = NormalizedInput(timeMax).toInt(&ok2);
    // Both flags are needed because toInt gives 0 for unreadable text, and 0 is a valid hour.
    if (!ok1 || !ok2 || a < 0 || a > 23 || b < 0 || b > 23)
        return WorkstationSaveResult::BadHour;
    // Equal hours pass: "9" and "9" allow the one hour from 9:00 to 9:59. "22" and "6" are
    // refused, so a span across midnight cannot be stored.
    if (a > b)
        return WorkstationSaveResult::FirstAfterLast;
    // Here Saved only means that the hours are in order; nothing has been written.
    return WorkstationSaveResult::Saved;
}

QString WorkstationNameKey(const QString &hostName)
{
    // Trimming and upper-casing come before the cipher, so "pc-1 " and "PC-1" give the same stored
    // form. Names are compared only in that form, so rows written under another key no longer
    // match.
    return TextCipher::encipher(hostName.trimmed().toUpper(), LoadInstallationSettings().workstationKey);
}

DbResult DeleteWorkstation(Database &main, qint64 id)
{
    return Sql::exec(main, QStringLiteral("DELETE FROM Sysclient WHERE sysid = ?"), {id});
}

WorkstationSaveResult SaveWorkstation(Database &main, WorkstationRecord &row)
{
    if (row.name.trimmed().isEmpty())
        return WorkstationSaveResult::EmptyName;
    if (row.unit.trimmed().isEmpty())
        return WorkstationSaveResult::EmptyUnit;
    const WorkstationSaveResult hours = CheckHours(row.timeMin, row.timeMax);
    if (hours != WorkstationSaveResult::Saved)
        return hours;
    const QString name = WorkstationNameKey(row.name);
    // The hours are converted a second time without a flag because CheckHours has already accepted
    // the same texts.
    const QVariantList values{name, row.unit.trimmed(), NormalizedInput(row.timeMin).toInt(),
                              NormalizedInput(row.timeMax).toInt()};

    Transaction tx(main);
    // One row per computer: a second would never be read by the check.
    const DbResult same =
        Sql::first(main, QStringLiteral("SELECT sysid FROM Sysclient WHERE sysCom = ? AND sysid <> ?"), {name, row.id});
    if (!same.ok)
        return WorkstationSaveResult::Failed;
    if (same.found)
        return WorkstationSaveResult::DuplicateName;
    if (row.id == 0) {
        const DbResult r = Sql::exec(main,
                                     QStringLiteral("INSERT INTO Sysclient (sysCom, Vahed, TimeMin, TimeMax, idsys) "
                                                    "VALUES (?, ?, ?, ?, ?) ON CONFLICT (sysCom) DO NOTHING "
                                                    "RETURNING sysid"),
                                     values + QVariantList{QUuid::createUuid().toString(QUuid::WithoutBraces)});
        if (!r.ok)
            return WorkstationSaveResult::Failed;
        if (!r.found)
            return WorkstationSaveResult::DuplicateName;
        if (!tx.commit())
            return WorkstationSaveResult::Failed;
        // As with users, the record gets its id only once the row is committed.
        row.id = r.value(0).toInt();
        return WorkstationSaveResult::Saved;
    }
    const DbResult r = Sql::exec(
        main, QStringLiteral("UPDATE Sysclient SET sysCom = ?, Vahed = ?, TimeMin = ?, TimeMax = ? WHERE sysid = ?"),
        values + QVariantList{row.id});
    if (!r.ok)
        return repeatedKey(main, r) ? WorkstationSaveResult::DuplicateName : WorkstationSaveResult::Failed;
    // A row removed by someone else since it was loaded ends here as Failed.
    if (r.rowsAffected != 1)
        return WorkstationSaveResult::Failed;
    return tx.commit() ? WorkstationSaveResult::Saved : WorkstationSaveResult::Failed;
}

int ServerHour(Database &main)
{
    // The server's clock, not this computer's: the hours are the server's.
    const QString sql = main.dialect() == Dialect::PostgreSQL
                            ? QStringLiteral("SELECT CAST(EXTRACT(HOUR FROM LOCALTIMESTAMP) AS INTEGER)")
                            : QStringLiteral("SELECT CAST(strftime('%H', 'now', 'localtime') AS INTEGER)");
    // SQLite gives the hour as text such as "09", which the cast turns into 9. The -1 lies outside
    // the valid hours, so callers can tell a failure from midnight.
    const DbResult r = Sql::first(main, sql);
    return r.ok && r.found && !r.isNull(0) ? int(r.toInt(0)) : -1;
}

ClientCheck Check_Client(Database &main, const QString &storedName)
{
    ClientCheck check;
    if (main.dialect() == Dialect::SQLite) {
        check.outcome = ClientCheck::Moot;
        return check;
    }
    const DbResult r = Sql::first(
        main, QStringLiteral("SELECT sysid, TimeMin, TimeMax FROM Sysclient WHERE sysCom = ? ORDER BY sysid"),
        {storedName});
    // A table that cannot be read counts like a missing row: the computer is not let in.
    if (!r.ok || !r.found) {
        check.outcome = ClientCheck::Unregistered;
        return check;
    }
    check.sysid = int(r.toInt(0));
    const int hour = ServerHour(main);
    // Both ends are included and minutes play no part: with 8 and 16 the computer may work until
    // 16:59 and is refused from 17:00. An unreadable clock refuses as well.
    if (hour < 0 || hour < r.toInt(1) || hour > r.toInt(2)) {
        check.outcome = ClientCheck::OutsideHours;
        return check;
    }
    check.outcome = ClientCheck::Allowed;
    return check;
}

QList<ShortcutRecord> Load_SC(Database &main, int userId)
{
    QList<ShortcutRecord> list;
    Sql::forEach(main,
                 QStringLiteral("SELECT Index_Sc, Caption, ToolTip, Name_Form FROM User_SC WHERE ID_U = ? "
                                "ORDER BY Index_Sc"),
                 {userId}, [&](const QSqlQuery &q) {
                     ShortcutRecord s;
                     s.index = q.value(0).toInt();
                     s.caption = q.value(1).toString();
                     s.toolTip = q.value(2).toString();
                     s.formName = q.value(3).toString();
                     // A row whose number fits no button is left out, so callers can use the index
                     // directly as a button position.
                     if (s.index >= 0 && s.index < ShortcutButtonCount)
                         list << s;
                     return true;
                 });
    return list;
}

QString ShortcutButtonCaption(const ShortcutRecord &shortcut)
{
    // The number is the stored one, counted from 0: caption "Report" on button 3 shows "Report-3".
    return shortcut.caption + QLatin1Char('-') + QString::number(shortcut.index);
}

ShortcutSaveResult SaveShortcut(Database &main, int userId, const ShortcutRecord &shortcut)
{
    if (shortcut.index < 0 || shortcut.index >= ShortcutButtonCount)
        return ShortcutSaveResult::BadIndex;
    if (shortcut.caption.trimmed().isEmpty())
        return ShortcutSaveResult::EmptyCaption;
    // The form list is loaded before Form_Title is asked. An empty title is how an unknown form
    // name shows itself.
    Load_Form_List();
    if (shortcut.formName.isEmpty() || Form_Title(shortcut.formName).isEmpty())
        return ShortcutSaveResult::UnknownTarget;
    // Relies on a unique key over ID_U and Index_Sc; `excluded` is the row that the key turned
    // away, so its texts replace the old ones. Caption and tooltip are cut to 50 characters
    // without notice.
    const DbResult r =
        Sql::exec(main,
                  QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption, ToolTip, Name_Form) "
                                 "VALUES (?, ?, ?, ?, ?) ON CONFLICT (ID_U, Index_Sc) DO UPDATE SET "
                                 "Caption = excluded.Caption, ToolTip = excluded.ToolTip, "
                                 "Name_Form = excluded.Name_Form"),
                  {userId, shortcut.index, shortcut.caption.left(50), shortcut.toolTip.left(50), shortcut.formName});
    return r.ok ? ShortcutSaveResult::Saved : ShortcutSaveResult::Failed;
}

bool DeleteShortcut(Database &main, int userId, int index)
{
    // True means that the statement ran, also when the button had no shortcut.
    return Sql::exec(main, QStringLiteral("DELETE FROM User_SC WHERE ID_U = ? AND Index_Sc = ?"), {userId, index}).ok;
}
