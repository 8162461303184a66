#pragma once

#include "core/Sql.h"
#include "inventory/invoices/engine/Invoice.h"

class Database;

// The one row of invoice settings (A_Setting): the accounts the invoice
// postings use, the tax and duty rates, and the print texts.
struct InvoiceSettings
{
    AccountPair purchaseDiscount; // ID_K_H_Takh, ID_K_SFH_Takh
    AccountPair salesDiscount;    // ID_F_H_Takh, ID_F_SFH_Takh
    AccountPair duty;             // ID_H_AS, ID_SFH_AS
    AccountPair vat;              // ID_H_ML, ID_SFH_ML
    TaxRates rates;
    QString topTitle, title, footer1, footer2, sign1, sign2, sign3;
};

// What a period without a settings row shows and its first save writes.
InvoiceSettings DefaultInvoiceSettings();

struct InvoiceSettingsRead
{
    bool ok = false;
    bool stored = false; // a row exists
    InvoiceSettings settings;
    DbResult failure;
};
// The row, or the defaults when there is none.
InvoiceSettingsRead LoadInvoiceSettings(Database &db);

enum class InvoiceSettingsSave {
    Saved,
    NotLastLevel, // see `pair`: not a last-level account (an empty discount account included)
    NoSarfasl,    // the account has sub-headings and none of its own is chosen
    Failed
};
struct InvoiceSettingsSaveResult
{
    InvoiceSettingsSave outcome = InvoiceSettingsSave::Failed;
    int pair = -1; // 0 purchase discount, 1 sales discount, 2 duty, 3 tax
    DbResult failure;
};
// Checks the discount pairs (required) and the tax pairs (when given), then
// writes the one row (first column 1) in one transaction.
InvoiceSettingsSaveResult SaveInvoiceSettings(Database &db, const InvoiceSettings &s);

// A rate as typed: its leading number, 0 for text that does not start with
// one ("." or nothing).
double RateFromText(const QString &text);
