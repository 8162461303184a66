/*
 * Gathers SQL statements from the look-ups, the LaterSql constants and the selection, code-table
 * and party configurations into one list. LaterStatements() first collects the plain texts, then
 * runs TablesOf() over each to find its tables and OwningModule() to name the module. Nothing is
 * executed here; the result is text for a caller to prepare.
 */
#include "ui/LaterTables.h"

#include "core/Lookups.h"
#include "ui/SelectionContext.h"
#include "ui/Z_A_Hazine.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_KH_KHadam.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"
#include "ui/Z_VNorek.h"

#include <QRegularExpression>

namespace {

struct Owner
{
    const char *table;
    const char *module;
};

// Names are matched whole, so a view such as H_Norek_Name needs its own row beside Norek.
const Owner owners[] = {
    {"Norek", "ledger/accounts"},       {"H_Norek_Name", "ledger/accounts"},    {"H_Norek_Load", "ledger/accounts"},
    {"H_Sath", "ledger/accounts"},      {"H_NNorek", "ledger/accounts"},        {"H_Sarfasl", "ledger/accounts"},
    {"H_Sarfasl_H", "ledger/accounts"}, {"H_Sarfasl_Norek", "ledger/accounts"}, {"H_Project", "ledger/accounts"},
    {"H_Hazine", "ledger/accounts"},    {"Sanad", "ledger/vouchers"},           {"CH_Bank", "treasury/checks"},
    {"CH_Daste", "treasury/checks"},    {"K_Daste", "treasury/checks"},         {"K_TBank", "treasury/checks"},
    {"K_Desing", "treasury/checks"},    {"K_Checks", "treasury/checks"},        {"K_Noe_Check", "treasury/checks"},
    {"K_Sandogh", "treasury/cash"},     {"TNorek", "inventory/masters"},        {"H_TNorek", "inventory/masters"},
    {"H_T_Norek", "inventory/masters"}, {"A_Vizitor", "inventory/masters"},     {"A_Hazine", "inventory/masters"},
    {"A_T_Vahed", "inventory/masters"}, {"A_TAnbar", "inventory/masters"},      {"AN_Kala", "inventory/masters"},
    {"A_Faktor", "inventory/invoices"}, {"KH_SHarh", "inventory/services"},
};

QString l(const char *s)
{
    return QLatin1String(s);
}

// The columns a code-table picker reads.
QString codeTableColumns(const CodeTableKind &k)
{
    QString cols = l(k.nameCol) + QStringLiteral(", ") + l(k.codeCol);
    if (k.idKeyed)
        cols += QStringLiteral(", ") + l(k.idCol);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols, l(k.table), l(k.codeCol));
}

} // namespace

QString OwningModule(const QString &table)
{
    for (const Owner &o : owners) {
        if (table.compare(l(o.table), Qt::CaseInsensitive) == 0)
            return l(o.module);
    }
    return {};
}

QStringList TablesOf(const QString &sql)
{
    // The name must follow the keyword directly. In "FROM (SELECT x FROM Sanad)" the outer FROM
    // gives nothing and the inner one gives Sanad.
    static const QRegularExpression named(QStringLiteral("\\b(?:FROM|JOIN|INTO|UPDATE)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const QString t = it.next().captured(1);
        // Keeps the order of first mention, on which LaterStatements() relies, and drops repeats
        // that differ only in case.
        if (!tables.contains(t, Qt::CaseInsensitive))
            tables << t;
    }
    return tables;
}

QList<LaterStatement> LaterStatements()
{
    QStringList sql = LookupStatements();
    sql << LaterSql::NorekByCode << LaterSql::NorekById << LaterSql::SarfaslByCode << LaterSql::SarfaslLinkByCode
        << LaterSql::SarfaslLinkById << LaterSql::SarfaslLinkAccount << LaterSql::SarfaslOfAccount
        << LaterSql::KalaByCode << LaterSql::KalaById << LaterSql::KalaIdOfCode;
    // Walks the enum by number, so a selection type outside this range is not gathered; one
    // without a configuration is passed over.
    for (int type = SelProject; type <= SelKhSharh; ++type) {
        if (const SelectionConfig *c = SelectionConfigFor(type)) {
            sql << SelectionListSql(*c);
            if (c->usesRowEditor)
                sql << RowEditorReadSql(*c);
        }
    }
    for (const CodeTableKind &k : {Z_ProjectKind(), Z_HazineKind(), Z_A_HazineKind(), Z_KH_KHadamKind()})
        sql << codeTableColumns(k);
    // Each party kind is read in two ways by its code: the name from the view, the links from the
    // table.
    for (const PartyKind &k : {Z_TNorekKind(), Z_VNorekKind()}) {
        sql << QStringLiteral("SELECT %1, %2, %3, ID_H, ID_SFH FROM %4 WHERE %3 = ?")
                   .arg(l(k.nameCol), l(k.keyCol), l(k.codeCol), l(k.view));
        // With twoPairs the list ends in ID_SFH, ID_H2, ID_SFH2; without it, in ID_SFH.
        sql << QStringLiteral("SELECT ID_H, %1, ID_SFH%2 FROM %3 WHERE %4 = ?")
                   .arg(l(k.keyCol), k.twoPairs ? QStringLiteral(", ID_H2, ID_SFH2") : QString(), l(k.table),
                        l(k.codeCol));
    }

    QList<LaterStatement> statements;
    for (const QString &s : std::as_const(sql)) {
        const QStringList tables = TablesOf(s);
        // The first table named decides the module, even when a join reaches into another. A
        // statement in which no table is found gets an empty module.
        statements << LaterStatement{tables.isEmpty() ? QString() : OwningModule(tables.first()), s, tables};
    }
    return statements;
}
