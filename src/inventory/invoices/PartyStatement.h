#pragma once

#include "inventory/invoices/engine/PartyLedger.h"

#include <QString>

class QWidget;

// The statement "صورتحساب" of a trading party: its balance brought forward
// and its newest posted ledger lines with the balance after each, printed
// through the layout "Mandeh" (print header kind 4, the party's name in
// Matn). Each print reads the ledger afresh with bound values; nothing is
// written but this workstation's print header.

// Reads party `partyId` and prints its statement. True when it was printed
// or shown; false when the print dialog was cancelled or a step failed (a
// failure is reported).
bool ShowPartyStatement(QWidget *owner, qint64 partyId, bool printDirectly = false);

// Prints the statement of `party`: the print dialog with `title` first
// (cancel stops quietly; the title confirmed there is written back), then
// the header with `matn`, then the rows.
bool PrintStatement(QWidget *owner, QString &title, const QString &matn, const StatementParty &party,
                    bool printDirectly = false);

// For the document browser: whether documents of `kind` have a party (the
// statement button is offered only then), and the statement of the party
// of document `documentId` of that kind. False, with nothing shown, for a
// kind without a party or a document that names none.
bool PartyStatementOffered(int kind);
bool ShowDocumentPartyStatement(QWidget *owner, int kind, qint64 documentId, bool printDirectly = false);
