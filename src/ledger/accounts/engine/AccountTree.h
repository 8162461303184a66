#pragma once

#include "core/Database.h"
#include "core/Sql.h"

#include <QList>
#include <QString>

// The chart of accounts as a tree with the posted balance of every account
// (its own lines and those of every account below it) and of every link of
// a sub-heading to an account. One statement over the posted lines
// (vouchers of state 2 and 3), read into memory: nothing is written, so
// workstations never share anything.

// The sign filter of the tree.
enum class TreeSign { All = 0, NonZero = 1, Debit = 2, Credit = 3 };

struct AccountTreeNode
{
    bool isSubHeading = false;
    qint64 accountId = 0;   // ID_H (for a link: its account)
    qint64 linkId = 0;      // ID_SFH of a link
    QString code;           // Code_H (for a link: its account's)
    QString parentCode;     // Code_GH; for a link the account's code
    QString subHeadingCode; // Code_SF of a link
    QString name;           // Name_H, or Name_SF of a link
    int level = 0;          // Code_ST; 9 for a link
    qint64 balance = 0;     // debit minus credit
    int parent = -1;        // index of the parent node in the list; -1 for the root
};

struct AccountTree
{
    // Parents before children; a node appears only when its whole chain of
    // ancestors passes the filter too.
    QList<AccountTreeNode> nodes;
    // The debit filter: the sum of the level-1 debit balances; the credit
    // filter: the absolute sum of the level-1 credit balances; 0 otherwise.
    qint64 rootTotal = 0;
};

DbResult BuildAccountTree(Database &db, TreeSign sign, AccountTree *out);

// "name : (1,200ريال ) بد " — the node text; `formatted` is the absolute
// balance grouped by threes.
QString TreeNodeText(const QString &name, qint64 balance, const QString &formatted);
