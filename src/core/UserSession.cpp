/*
 * Checks a typed code and password and turns a match into the program's logged-in user. TryLogin
 * compares the master pair first, then looks for a PUser row with that code whose stored hash
 * matches, and Load_User copies that row into the globals of UserRights and WorkingState. Hashing
 * and checking share one derivation, with the salt and iteration count read back from the stored
 * text. The caller supplies the master setting, which can be loaded with or without asking the
 * database about its users.
 */
#include "core/UserSession.h"

#include "core/PersianText.h"

#include "core/DataAccess.h"
#include "core/InstallSettings.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>

std::function<void(int kind, const QString &text)> LoginNoticeSender;

namespace {
// The count is written into each stored value, so a change affects new hashes only and old ones
// still verify.
constexpr int HashIterations = 100000;
constexpr int SaltBytes = 16;
// Unlike the salt length, this is checked against stored hashes: changing it makes every existing
// password fail.
constexpr int KeyBytes = 32;
const QLatin1String Scheme("pbkdf2-sha256");

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Each differing pair of bytes leaves bits set in diff, for example 0x41 ^ 0x43 = 2, and later
    // equal bytes cannot clear them.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
} // namespace

QString HashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // Hex digits never contain "$", so splitting gives exactly four parts. With the present
    // constants the text is 13 + 6 + 32 + 64 characters plus three separators, 118 in all, which
    // the column must hold.
    return Scheme + QLatin1Char('$') + QString::number(HashIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(derive(password, salt, HashIterations).toHex());
}

bool VerifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // The upper bound keeps a damaged row from holding up the login with an enormous derivation.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // fromHex skips characters that are not hex digits, so a damaged value shows up here as a
    // wrong length; 32 bytes need 64 digits.
    if (salt.isEmpty() || expected.size() != KeyBytes)
        return false;
    return sameBytes(derive(password, salt, iterations), expected);
}

MasterLoginSetting LoadMasterLoginSetting()
{
    const InstallationSettings install = LoadInstallationSettings();
    MasterLoginSetting m;
    m.code = install.masterCode;
    m.password = install.masterPassword;
    if (InstallationSettingsUsable()) {
        QSettings ini(InstallationSettingsPath(), QSettings::IniFormat);
        m.enabled = ini.value(QStringLiteral("Security/MasterLogin"), true).toBool();
    }
    return m;
}

MasterLoginSetting LoadMasterLoginSetting(Database &main)
{
    MasterLoginSetting m = LoadMasterLoginSetting();
    // A login that is off, or a choice already made, settles the matter without a query.
    if (!m.enabled || MasterLoginChosen())
        return m;
    const QVariant users = MDL_Find_Data(main, QStringLiteral("SELECT COUNT(*) FROM PUser"));
    if (users.isValid() && users.toInt() == 0)
        return m;
    // Off also when the users could not be counted; stored only when known.
    m.enabled = false;
    // After a failed count the login is off for this call only; nothing is stored, so the next
    // load counts again.
    if (users.isValid())
        SetMasterLoginEnabled(false);
    return m;
}

bool IsMasterPair(const MasterLoginSetting &master, const QString &code, const QString &password)
{
    // Empty settings are rejected before the comparison, otherwise empty input would match them.
    if (!master.enabled || master.code.isEmpty() || master.password.isEmpty())
        return false;
    // Only the code is normalized, on both sides; the password must match exactly as typed.
    return NormalizedInput(code) == NormalizedInput(master.code) && password == master.password;
}

int LoginCodeValue(const QString &typed)
{
    qint64 value = 0;
    for (const QChar c : NormalizedInput(typed)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so the 64-bit value cannot overflow: at most 2147483647 is
        // multiplied by ten. "2147483648" gives 0.
        if (value > std::numeric_limits<int>::max())
            return 0; // no code is that large
    }
    return int(value);
}

int FindUserByPassword(Database &main, int code, const QString &password)
{
    Recordset rs;
    // Several users may share a code; the password decides between them, and the lowest ID_U wins
    // if more than one matches. Each row tried costs a full derivation.
    if (!MDL_Open_Recordset(rs, main, QStringLiteral("SELECT ID_U, ID_S FROM PUser WHERE Code_U = ? ORDER BY ID_U"),
                            {code}))
        return 0;
    for (; !rs.isEof(); rs.moveNext()) {
        if (VerifyPassword(password, rs.value(1).toString()))
            return rs.value(0).toInt();
    }
    return 0;
}

bool Load_User(Database &main, int userId)
{
    // The order fixes the indexes read below: 0 is the name, 1 the period, and the rights start at
    // 2.
    QString columns = QStringLiteral("Name_U, ID_Dore");
    for (const char *column : RightsColumns())
        columns += QStringLiteral(", ") + QLatin1String(column);
    Recordset rs;
    if (!MDL_Open_Recordset(
            rs, main, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM PUser WHERE ID_U = ?"), {userId}) ||
        rs.isEof())
        return false;
    // Globals change only from here on, so a failed read leaves the previous user's values in
    // place.
    UserLoaded = true;
    UserName = rs.value(0).toString();
    // A null string is empty: it hides its whole family.
    for (int i = 0; i < RightsFamilyCount; ++i)
        UserRights[i] = rs.value(2 + i).toString();
    CurDoreID = rs.value(1).isNull() ? 0 : rs.value(1).toInt();
    // Calling an empty std::function throws, so the notice is skipped while no sender is set.
    if (LoginNoticeSender)
        LoginNoticeSender(3, UserName);
    return true;
}

LoginOutcome TryLogin(Database &main, const QString &typedCode, const QString &typedPassword,
                      const MasterLoginSetting &master)
{
    // The master login leaves UserCode, UserName and CurDoreID as they were.
    if (IsMasterPair(master, typedCode, typedPassword)) {
        GrantAllRights();
        UserLoaded = true;
        MasterLogin = true;
        UserId = 0;
        return LoginOutcome::Master;
    }
    const int code = LoginCodeValue(typedCode);
    const int id = FindUserByPassword(main, code, typedPassword);
    // Both are set before Load_User because it sends the login notice, and a sender reading UserId
    // then sees the new user. A failure puts UserId back to 0, but UserCode keeps the typed value.
    UserCode = code;
    UserId = id;
    if (id <= 0) {
        UserId = 0;
        return LoginOutcome::Refused;
    }
    if (!Load_User(main, id)) {
        UserId = 0;
        return LoginOutcome::Refused;
    }
    return LoginOutcome::User;
}
