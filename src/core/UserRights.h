#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The logged-in user and the rights strings every module reads.
//
// A rights string has one character per menu item of its family, counted in
// menu order with separators; position 1 is the first character. A position
// allows when its character is a digit 1 to 9; "0", a blank, any other
// character and a position past the end deny.

// The eight families, in the order of UserRights (PUser.EN_S .. EN_G).
enum RightsFamily {
    RightsAdmin = 0,     // EN_S
    RightsLedger,        // EN_H
    RightsTreasury,      // EN_K
    RightsInventory,     // EN_A
    RightsServices,      // EN_D
    RightsLedgerReports, // EN_R
    RightsStockReports,  // EN_B
    RightsCashReports,   // EN_G
};
inline constexpr int RightsFamilyCount = 8;

// Positions of the administration string EN_S.
enum AdminRight {
    RightBackup = 1,
    RightRestore = 2,
    RightUsers = 4,
    RightConsole = 6,
    RightWorkstations = 8,
    // 10 is reserved so that 11 keeps its place.
    RightDeleteAndEdit = 11,
};

// The PUser column of each family, in UserRights order; a fixed list, so
// safe to use in statements.
const std::array<const char *, RightsFamilyCount> &RightsColumns();

// True when `position` (from 1) of `rights` allows.
bool RightAllows(const QString &rights, int position);

// The delete-and-edit right: position 11 of EN_S and nothing else, so a
// short string (or any other character there) denies.
bool CanDeleteAndEditWith(const QString &adminRights);

// The built-in administrator's string: 31 characters "1".
QString FullRightsString();

// Working state of the logged-in user. UserId is 0 before a login and for
// the master login.
extern int UserId;
extern int UserCode;
extern QString UserName;
extern std::array<QString, RightsFamilyCount> UserRights;
extern bool UserLoaded;
extern bool MasterLogin;

// Checks against the logged-in user's own strings.
bool UserHasRight(RightsFamily family, int position);
bool UserMayDeleteAndEdit();

// The built-in administrator's values of start-up: user 0, code 100,
// "مدير", every string full, nobody loaded.
void ResetUserToBuiltInAdministrator();
// Every string full; used by the master login.
void GrantAllRights();
