#pragma once

#include <QList>
#include <QString>

// Core and the form framework read tables that belong to domain modules
// coming later: look-up lists, selection lists, pickers. Those statements are gathered here, with the
// module owning their tables, so that one test (tests/ui/tst_later_tables)
// prepares each against the real schema as soon as its tables land, and
// lists the others as pending. A statement written literally lives here; the
// others are made from the fixed configurations their callers use.

namespace LaterSql {
// ledger/accounts
inline const QString NorekByCode = QStringLiteral("SELECT Name_Kol, ID_H FROM H_Norek_Name WHERE Code_H = ?");
inline const QString NorekById = QStringLiteral("SELECT Name_Kol, Code_H FROM H_Norek_Name WHERE ID_H = ?");
inline const QString SarfaslByCode =
    QStringLiteral("SELECT ID_SF, Name_SF, Sharh_SF FROM H_Sarfasl WHERE Code_SF = ? AND ID_SF > 0");
inline const QString SarfaslLinkByCode =
    QStringLiteral("SELECT Name_SF, ID_SFH, ID_SF FROM H_Sarfasl_Norek WHERE ID_H = ? AND Code_SF = ?");
inline const QString SarfaslLinkById =
    QStringLiteral("SELECT Name_SF, Code_SF, ID_SF, ID_H FROM H_Sarfasl_Norek WHERE ID_SFH = ?");
inline const QString SarfaslLinkAccount = QStringLiteral("SELECT ID_H FROM H_Sarfasl_H WHERE ID_SFH = ?");
inline const QString SarfaslOfAccount =
    QStringLiteral("SELECT ID_SF FROM H_Sarfasl_Norek WHERE ID_H = ? ORDER BY ID_SFH");

// inventory/masters
inline const QString KalaByCode =
    QStringLiteral("SELECT Name_K, ID_K, Name_VH, Num_K, Vazn, Num_J, Name_VH_J FROM AN_Kala WHERE Code_K = ?");
inline const QString KalaById =
    QStringLiteral("SELECT Name_K, Code_K, Name_VH, Num_K, Vazn, Num_J, Name_VH_J FROM AN_Kala WHERE ID_K = ?");
inline const QString KalaIdOfCode = QStringLiteral("SELECT ID_K FROM AN_Kala WHERE Code_K = ?");
} // namespace LaterSql

struct LaterStatement
{
    QString module; // the module owning the tables ("ledger/accounts"); empty when unknown
    QString sql;
    QStringList tables; // the tables and views it names
};

// Every such statement of core and ui.
QList<LaterStatement> LaterStatements();

// The module owning a table or view of the later modules (a fixed list);
// empty for one nobody claims.
QString OwningModule(const QString &table);

// The tables and views a statement names after FROM, JOIN, INTO, UPDATE.
QStringList TablesOf(const QString &sql);
