/*
 * Registers the invoice line writers and declares which columns of the invoice, stock-note and
 * settings tables refer to parties, items, accounts and sub-heading links.
 */
#include "inventory/invoices/engine/InvoicesEngine.h"

#include "inventory/invoices/engine/InvoicePosting.h"
#include "inventory/masters/engine/ItemMasters.h"
#include "inventory/masters/engine/Parties.h"
#include "ledger/accounts/engine/Accounts.h"

void InstallInvoicesEngine()
{
    RegisterInvoiceLineWriters();
    // Invoices name their party, agent and items; the settings their
    // accounts; stock notes their items.
    RegisterPartyReference(PartyRef::Person, QStringLiteral("A_Faktor"), QStringLiteral("ID_HT"));
    RegisterPartyReference(PartyRef::Vizitor, QStringLiteral("A_Faktor"), QStringLiteral("ID_HV"));
    RegisterItemReference(QStringLiteral("A_FFaktor"), QStringLiteral("ID_K"));
    RegisterItemReference(QStringLiteral("A_HavaleS"), QStringLiteral("ID_K"));
    // These are the account halves of the four pairs in InvoiceSettings, and the next loop lists
    // their link halves. A pair added to the settings needs a column in both.
    for (const char *c : {"ID_K_H_Takh", "ID_F_H_Takh", "ID_H_AS", "ID_H_ML"})
        RegisterAccountReference(QStringLiteral("A_Setting"), QLatin1String(c));
    for (const char *c : {"ID_K_SFH_Takh", "ID_F_SFH_Takh", "ID_SFH_AS", "ID_SFH_ML"})
        RegisterSarfaslLinkReference(QStringLiteral("A_Setting"), QLatin1String(c));
}
