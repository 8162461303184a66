#pragma once

#include "core/Sql.h"
#include "reports/engine/LedgerReports.h"

#include <QString>

class Database;

// The party side of documents: which kinds name a trading party, where each
// keeps it, and the short statement of a party's ledger lines.

// Kinds whose documents name a party (ID_HT): the invoices (A_Faktor) and
// the service invoices (KH_Khadamat). Stock notes have none.
bool KindHasParty(int kind);

// The party of document `documentId` of `kind`, read from the kind's own
// table. Not found for a kind without a party or an unknown document.
DbResult DocumentParty(Database &db, int kind, qint64 documentId);

// Whose lines a statement holds: the party's ledger account, and its
// sub-heading when it has one (without one the account alone decides).
struct StatementParty
{
    qint64 partyId = 0;
    QString name;
    QString accountCode;    // Code_H; empty for a party unknown or without account
    QString subHeadingCode; // Code_SF; empty: none
};
// An unknown party reads as found = false with every field empty.
DbResult ReadStatementParty(Database &db, qint64 partyId, StatementParty *out);

// How many of the newest lines a statement shows.
constexpr int StatementLines = 3;

// The statement's rows, one bound statement over the posted lines
// (definitive and permanent vouchers): the brought-forward row (ID_R 999,
// the balance before the lines shown) and the party's newest `lines` lines
// (ID_R 1 the newest; by date, voucher number, voucher id, line id), each
// with the balance after it. Balances are debit minus credit; Mandeh is
// their absolute value and Tash its side ("بد" above zero, else "بس").
// Columns: ID_R, ID_S, Code_S, Date_S, Sharh, Bed, Bes, Mandeh, Tash, ID_SS.
ReportQuery PartyStatementQuery(const StatementParty &party, int lines = StatementLines);

// How many temporary vouchers hold lines of the party (its account, and its
// sub-heading when it has one): the statement reads posted lines only and
// says how many it left out. The count is the first column.
DbResult PartyTemporaryVouchers(Database &db, const StatementParty &party);
