#pragma once

#include "inventory/masters/engine/ItemMasters.h"

#include <QList>
#include <QString>

// An invoice as the editor gathers it and the save stores it: header,
// item lines and cost lines. Amounts are whole rials, quantities doubles.
struct InvoiceLine
{
    qint64 itemId = 0;
    QString itemCode; // for the repeated-item notice
    QString itemName; // for the stock message
    double quantity = 0;
    qint64 price = 0;    // unit price
    qint64 discount = 0; // per unit
    // A sales return: the cost price of the returned sales line (the
    // return-line dialog carries it). Ignored for the other kinds.
    qint64 returnedCost = 0;
    // A return line: the line of the party's earlier invoice it takes goods
    // back from (A_FFaktor.Source_FF); 0 for a line without one.
    qint64 sourceLineId = 0;
};

struct InvoiceCost
{
    int code = 0; // A_Hazine.Code_HF
    QString description;
    qint64 amount = 0; // signed: positive adds, negative is taken off
};

struct Invoice
{
    qint64 id = 0;  // 0: a new invoice
    int kind = 0;   // 1, 2, 6, 7, 10
    QString number; // the number as typed (SN keeps it; Code_F its value)
    QString date;
    QString serial; // SN_F
    qint64 partyId = 0;
    qint64 discount = 0; // Takhfif_Kol
    QString description;
    qint64 projectId = 0, costCentreId = 0;
    qint64 agentId = 0;
    qint64 agentFee = 0; // Price_Viz
    bool taxed = false;  // Is_ML
    QList<InvoiceLine> lines;
    QList<InvoiceCost> costs;
};

// The two rates of the invoice settings, in percent.
struct TaxRates
{
    double vat = 0;  // Per_ML
    double duty = 0; // Per_AS
};

// Amount of one line: quantity x (price - discount per unit), rounded half
// away from zero; the line discount likewise. Every total is built from
// these, so the editor, the stored taxes and the voucher agree to the rial.
qint64 LineAmount(const InvoiceLine &line);
qint64 LineDiscount(const InvoiceLine &line);

// A tax of `percent` on `base`, half away from zero.
qint64 TaxOf(qint64 base, double percent);

struct InvoiceTotals
{
    qint64 lines = 0;        // P: the sum of the line amounts
    qint64 lineDiscount = 0; // the sum of the line discounts
    qint64 discount = 0;     // T: the invoice discount
    qint64 costs = 0;        // H: the signed sum of the cost lines
    qint64 vat = 0;          // M: taxed ? P x vat% : 0
    qint64 duty = 0;         // A: taxed ? P x duty% : 0
    qint64 payable = 0;      // P - T + H + M + A
};
// The one computation of an invoice's figures, shared by the editor and the
// save (the save stores vat and duty, the posting posts them as stored).
InvoiceTotals ComputeInvoiceTotals(const Invoice &invoice, const TaxRates &rates);
// The same from stored tax amounts (a stored invoice as it was computed).
InvoiceTotals StoredInvoiceTotals(const Invoice &invoice, qint64 vat, qint64 duty);

// SN: the kind number followed by the number as typed (sale 15 gives "215").
QString InvoiceSN(int kind, const QString &number);
