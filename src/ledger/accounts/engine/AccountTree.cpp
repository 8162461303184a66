/*
 * Reads the chart of accounts and its sub-heading links with one query and turns the rows into a
 * flat list whose nodes point to their parents by index. The query sums the posted lines and rolls
 * them up by code prefix; BuildAccountTree then applies the sign filter and links each row to a
 * node already in the list. This depends on the query's order by level and code, which brings
 * parents first. TreeNodeText renders a node's balance.
 */
#include "ledger/accounts/engine/AccountTree.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The node text's amount and side.
const QString TreeRial = QStringLiteral("ريال ");
// The closing parenthesis here pairs with the opening one that TreeNodeText writes before the
// amount.
const QString TreeDebit = QStringLiteral(") بد ");
const QString TreeCredit = QStringLiteral(") بس ");

// Balances per account and link of the posted lines (the lines carry their
// voucher's state: one covering index is read); each account then
// takes the balances of every account whose code begins with its own (the
// code joined as an expression: SQLite then looks the sums up by an index).
const char *const TreeSql =
    "WITH own AS (SELECT ss.ID_H, ss.ID_SFH, SUM(ss.Bed) - SUM(ss.Bes) AS Bal "
    "FROM SSanad ss WHERE ss.BGN_SS > 1 GROUP BY ss.ID_H, ss.ID_SFH), "
    "lens AS (SELECT DISTINCT LENGTH(Code_H) AS L FROM Norek WHERE Code_H <> ''), "
    "acc AS (SELECT ID_H, SUM(Bal) AS Bal FROM own GROUP BY ID_H), "
    "up AS (SELECT SUBSTR(n.Code_H, 1, lens.L) AS Code_H, SUM(acc.Bal) AS Bal FROM acc "
    "JOIN Norek n ON n.ID_H = acc.ID_H JOIN lens ON lens.L <= LENGTH(n.Code_H) GROUP BY SUBSTR(n.Code_H, 1, lens.L)), "
    "link AS (SELECT ID_SFH, SUM(Bal) AS Bal FROM own WHERE ID_SFH IS NOT NULL GROUP BY ID_SFH) "
    "SELECT 0 AS Node, a.ID_H, 0 AS ID_SFH, a.Code_H, a.Code_GH, '' AS Code_SF, a.Name_H, st.Code_ST, "
    "CAST(COALESCE(u.Bal, 0) AS BIGINT) AS Bal "
    "FROM Norek a JOIN H_Sath st ON st.ID_ST = a.ID_ST LEFT JOIN up u ON u.Code_H = a.Code_H || '' WHERE a.Code_H <> "
    "'' "
    "UNION ALL "
    "SELECT 1, a.ID_H, sn.ID_SFH, a.Code_H, a.Code_H, sn.Code_SF, sn.Name_SF, 9, CAST(COALESCE(k.Bal, 0) AS BIGINT) "
    "FROM H_Sarfasl_Name sn JOIN Norek a ON a.ID_H = sn.ID_H LEFT JOIN link k ON k.ID_SFH = sn.ID_SFH "
    "WHERE a.Code_H <> '' "
    "ORDER BY 8, 4, 6";

bool passes(TreeSign sign, qint64 balance)
{
    // Balances are debit minus credit, so a positive one is a debit and a negative one a credit.
    switch (sign) {
    case TreeSign::All: return true;
    case TreeSign::NonZero: return balance != 0;
    case TreeSign::Debit: return balance > 0;
    case TreeSign::Credit: return balance < 0;
    }
    return true;
}

} // namespace

DbResult BuildAccountTree(Database &db, TreeSign sign, AccountTree *out)
{
    *out = AccountTree();
    QHash<QString, int> accountIndex; // Code_H -> node index
    QHash<QString, int> linkKeys;     // refuses a second node of one key
    // The roll-up adds each account's balance to every prefix of its code that has a length in
    // use. With lengths 1, 3 and 5, the balance of 10105 counts for 1, 101 and 10105. Links sort
    // as level 9, after accounts of levels 1 to 8.
    const DbResult r = Sql::forEach(db, QString::fromLatin1(TreeSql), {}, [&](const QSqlQuery &q) {
        AccountTreeNode n;
        n.isSubHeading = q.value(0).toInt() == 1;
        n.accountId = q.value(1).toLongLong();
        n.linkId = q.value(2).toLongLong();
        n.code = q.value(3).toString();
        n.parentCode = q.value(4).toString();
        n.subHeadingCode = q.value(5).toString();
        n.name = q.value(6).toString();
        n.level = q.value(7).toInt();
        n.balance = q.value(8).toLongLong();
        // A filtered account never enters accountIndex, so its descendants and links find no
        // parent and drop out too, even when their own balance passes.
        if (!passes(sign, n.balance))
            return true;
        if (n.isSubHeading) {
            const auto parent = accountIndex.constFind(n.code);
            // The letter keeps the two parts apart: without it, 1 with 23 and 12 with 3 would give
            // the same key.
            const QString key = n.code + QLatin1Char('r') + n.subHeadingCode;
            if (parent == accountIndex.cend() || linkKeys.contains(key))
                return true;
            n.parent = *parent;
            linkKeys.insert(key, int(out->nodes.size()));
        } else {
            // Of several accounts with the same code, the first row wins.
            if (accountIndex.contains(n.code))
                return true;
            if (!n.parentCode.isEmpty()) {
                const auto parent = accountIndex.constFind(n.parentCode);
                if (parent == accountIndex.cend())
                    return true; // its parent was filtered out
                n.parent = *parent;
            }
            accountIndex.insert(n.code, int(out->nodes.size()));
            // The filter has left roots of one sign only, so absolute values add up without
            // cancelling: -300 and -200 give 500.
            if (n.parentCode.isEmpty() && (sign == TreeSign::Debit || sign == TreeSign::Credit))
                out->rootTotal += n.balance < 0 ? -n.balance : n.balance;
        }
        out->nodes << n;
        return true;
    });
    // Nodes are added while rows arrive, so callers must check the result before they rely on the
    // tree.
    return r;
}

QString TreeNodeText(const QString &name, qint64 balance, const QString &formatted)
{
    if (balance == 0)
        return name;
    // The sign appears only as the side: -1200 with the text 1,200 is shown as a credit of 1,200.
    return name + QStringLiteral(" : (") + formatted + TreeRial +
           (balance > 0 ? TreeDebit : TreeCredit);
}
