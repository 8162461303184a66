/*
 * Builds the small tables and views the picker tests read, and gives them helpers to run
 * statements and fetch single values. createTables walks a list of statements and passes each to
 * exec, skipping the objects that exists finds already there, so it works on an empty database and
 * on one with a full schema alike. addHeading relies on those tables and uses value to read back
 * the ids of the rows it inserts.
 */
#include "support/PickerFixture.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace PickerFixture {
bool exec(Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db.sql());
    // Definitions cannot be prepared on PostgreSQL; they carry no values.
    bool ok = false;
    // An empty list selects direct execution, so a statement with placeholders must come with its
    // values.
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        // A failed prepare skips the execution, so lastError below still describes the prepare.
        ok = ok && q.exec();
    }
    if (!ok) {
        qWarning("fixture: %s [%s]", qPrintable(q.lastError().text()), qPrintable(sql));
        return false;
    }
    return true;
}

// An invalid QVariant means either that the statement failed or that it gave no row; unlike exec,
// nothing is logged, so callers cannot tell the two apart.
QVariant value(Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db.sql());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

bool exists(Database &db, const QString &name)
{
    // PostgreSQL folds unquoted names to lower case, so H_Project is stored as h_project and only
    // the argument needs lowering; SQLite keeps the case as written, so both sides are lowered.
    // Both catalogues list views as well as tables.
    const QString sql = db.dialect() == Dialect::SQLite
                            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE lower(name) = lower(?)")
                            : QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_name = lower(?)");
    return value(db, sql, {name}).isValid();
}

bool createTables(Database &db)
{
    // The key column's definition differs by engine; it fills %1 in the tables that number their
    // own rows.
    const QString id = db.identityKey();
    // The order matters: a table comes before the views and foreign keys that name it, and the
    // placeholder rows come after all the tables. H_Sarfasl_H, for example, needs H_Sarfasl, and
    // Doc_Use needs both H_Project and H_Sarfasl_H.
    const QStringList statements = {
        QStringLiteral(
            "CREATE TABLE H_Norek_Name (ID_H INTEGER PRIMARY KEY, Code_H VARCHAR(20), Name_Kol VARCHAR(200))"),
        QStringLiteral("CREATE TABLE H_Norek_Load (ID_H INTEGER PRIMARY KEY, Code_H VARCHAR(20), Code_GH VARCHAR(20))"),
        QStringLiteral("CREATE TABLE H_Sarfasl (ID_SF %1, Code_SF VARCHAR(5) NOT NULL UNIQUE, Name_SF VARCHAR(50), "
                       "Sharh_SF VARCHAR(100))")
            .arg(id),
        QStringLiteral("CREATE TABLE H_Sarfasl_H (ID_SFH %1, ID_SF BIGINT NOT NULL REFERENCES H_Sarfasl(ID_SF), "
                       "ID_H BIGINT NOT NULL)")
            .arg(id),
        QStringLiteral("CREATE VIEW H_Sarfasl_Norek AS SELECT L.ID_SFH, S.Code_SF, S.Name_SF, L.ID_SF, L.ID_H "
                       "FROM H_Sarfasl_H L JOIN H_Sarfasl S ON S.ID_SF = L.ID_SF"),
        QStringLiteral("CREATE TABLE H_Project (ID_Pr %1, Code_Pr INTEGER NOT NULL UNIQUE, Name_Pr VARCHAR(50), "
                       "Sharh_Pr VARCHAR(100))")
            .arg(id),
        QStringLiteral("CREATE TABLE H_Hazine (ID_Hz %1, Code_Hz INTEGER NOT NULL UNIQUE, Name_Hz VARCHAR(50), "
                       "Sharh_Hz VARCHAR(100))")
            .arg(id),
        QStringLiteral("CREATE TABLE A_Hazine (Code_HF SMALLINT PRIMARY KEY, Name_HF VARCHAR(50))"),
        QStringLiteral("CREATE TABLE KH_SHarh (Code_KHS INTEGER PRIMARY KEY, Name_KHS VARCHAR(50))"),
        QStringLiteral("CREATE TABLE H_TNorek (ID_HT %1, Code_HT INTEGER NOT NULL UNIQUE, Name_HT VARCHAR(50), "
                       "ID_H BIGINT, ID_SFH BIGINT)")
            .arg(id),
        QStringLiteral("CREATE VIEW H_T_Norek AS SELECT ID_HT, Code_HT, Name_HT, ID_H, ID_SFH FROM H_TNorek"),
        QStringLiteral("CREATE TABLE A_Vizitor (ID_HV %1, Code_HV INTEGER NOT NULL UNIQUE, Name_HV VARCHAR(50), "
                       "ID_H BIGINT, ID_SFH BIGINT, ID_H2 BIGINT, ID_SFH2 BIGINT)")
            .arg(id),
        QStringLiteral("CREATE TABLE AN_Kala (ID_K INTEGER PRIMARY KEY, Code_K INTEGER NOT NULL, Name_K VARCHAR(50), "
                       "Name_VH VARCHAR(20), Num_K DOUBLE PRECISION, Vazn DOUBLE PRECISION, Num_J DOUBLE PRECISION, "
                       "Name_VH_J VARCHAR(20))"),
        QStringLiteral("CREATE TABLE Doc_Use (ID INTEGER PRIMARY KEY, ID_Pr BIGINT REFERENCES H_Project(ID_Pr), "
                       "ID_SFH BIGINT REFERENCES H_Sarfasl_H(ID_SFH))"),
        QStringLiteral("INSERT INTO H_Sarfasl (ID_SF, Code_SF, Name_SF) VALUES (0, '0', '')"),
        QStringLiteral("INSERT INTO H_Project (ID_Pr, Code_Pr, Name_Pr) VALUES (0, 0, '')"),
        QStringLiteral("INSERT INTO H_Hazine (ID_Hz, Code_Hz, Name_Hz) VALUES (0, 0, '')"),
        QStringLiteral("INSERT INTO H_TNorek (ID_HT, Code_HT, Name_HT) VALUES (0, 0, '')"),
        QStringLiteral("INSERT INTO A_Vizitor (ID_HV, Code_HV, Name_HV) VALUES (0, 0, '')"),
    };
    // Where the real schema has the table or view already (a period built
    // from schema/), it stays as it is, with its own rows.
    static const QRegularExpression object(QStringLiteral("^(?:CREATE (?:TABLE|VIEW)|INSERT INTO) (\\w+)"));
    // Names found to exist before their CREATE was reached. If H_Project is there, its CREATE puts
    // the name here, and the later INSERT INTO H_Project is skipped by the same name, so no second
    // row 0 is tried.
    QStringList kept;
    for (const QString &s : statements) {
        const QString name = object.match(s).captured(1);
        // Only CREATE statements are checked: by the time an INSERT is reached its table exists in
        // either case, and a check there would drop the placeholder rows of tables made just now.
        if (s.startsWith(QLatin1String("CREATE")) && exists(db, name))
            kept << name;
        if (kept.contains(name))
            continue;
        // Stops at the first failure; what was created before it stays in the database.
        if (!exec(db, s))
            return false;
    }
    return true;
}

// Calling this with code "12" for two accounts makes one H_Sarfasl row and two links. The name
// counts only on the first call for a code.
qint64 addHeading(Database &db, const QString &code, const QString &name, qint64 accountId)
{
    QVariant sf = value(db, QStringLiteral("SELECT ID_SF FROM H_Sarfasl WHERE Code_SF = ?"), {code});
    if (!sf.isValid()) {
        exec(db, QStringLiteral("INSERT INTO H_Sarfasl (Code_SF, Name_SF) VALUES (?, ?)"), {code, name});
        sf = value(db, QStringLiteral("SELECT ID_SF FROM H_Sarfasl WHERE Code_SF = ?"), {code});
    }
    exec(db, QStringLiteral("INSERT INTO H_Sarfasl_H (ID_SF, ID_H) VALUES (?, ?)"), {sf, accountId});
    // Ids grow with each insert, so the highest one for this pair is the link just added, even
    // when the pair was linked before. With no link at all MAX gives NULL, which becomes 0.
    return value(db, QStringLiteral("SELECT MAX(ID_SFH) FROM H_Sarfasl_H WHERE ID_SF = ? AND ID_H = ?"),
                 {sf, accountId})
        .toLongLong();
}
} // namespace PickerFixture
