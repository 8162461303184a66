/*
 * Keeps the logged-in user's state in globals and answers rights questions from it. Both checks on
 * the current user end in RightAllows, which denies unless it finds a digit 1 to 9, so an empty or
 * short string closes its menu items.
 */
#include "core/UserRights.h"

#include "core/StartupTexts.h"

int UserId = 0;
int UserCode = 100;
QString UserName;
// The strings start empty, so every right is denied until a login or a reset fills them.
std::array<QString, RightsFamilyCount> UserRights;
bool UserLoaded = false;
bool MasterLogin = false;

const std::array<const char *, RightsFamilyCount> &RightsColumns()
{
    // Load_User reads these columns by index into UserRights, so their order must follow
    // RightsFamily.
    static const std::array<const char *, RightsFamilyCount> columns = {"EN_S", "EN_H", "EN_K", "EN_A",
                                                                        "EN_D", "EN_R", "EN_B", "EN_G"};
    return columns;
}

bool RightAllows(const QString &rights, int position)
{
    if (position < 1 || position > rights.size())
        return false;
    const QChar c = rights.at(position - 1);
    // Only ASCII digits: a Persian digit or any other character denies.
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

bool CanDeleteAndEditWith(const QString &adminRights)
{
    return RightAllows(adminRights, RightDeleteAndEdit);
}

QString FullRightsString()
{
    // Position 31 is the last one allowed; position 32 would be denied even to the built-in
    // administrator.
    return QString(31, QLatin1Char('1'));
}

bool UserHasRight(RightsFamily family, int position)
{
    // An unscoped enum can hold a cast number, so the range is checked before it indexes the
    // array.
    if (family < 0 || family >= RightsFamilyCount)
        return false;
    return RightAllows(UserRights[family], position);
}

bool UserMayDeleteAndEdit()
{
    return CanDeleteAndEditWith(UserRights[RightsAdmin]);
}

void GrantAllRights()
{
    UserRights.fill(FullRightsString());
}

void ResetUserToBuiltInAdministrator()
{
    UserId = 0;
    UserCode = 100;
    UserName = StartupText::BuiltInUserName;
    GrantAllRights();
    UserLoaded = false;
    MasterLogin = false;
}
