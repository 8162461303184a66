/*
 * Computes an invoice's money in whole rials: each line is rounded before it is summed, and the
 * taxes are taken on that sum. Fresh and stored taxes end in the same addition in
 * StoredInvoiceTotals.
 */
#include "inventory/invoices/engine/Invoice.h"

#include <cmath>

namespace {

qint64 roundHalfAway(long double x)
{
    // A product such as 1,050 x 9 / 100 lands a hair off its half in binary;
    // settle it at a millionth of a rial first.
    return std::llround(std::nearbyint(x * 1e6L) / 1e6L);
}

} // namespace

qint64 LineAmount(const InvoiceLine &line)
{
    return roundHalfAway(static_cast<long double>(line.quantity) * (line.price - line.discount));
}

qint64 LineDiscount(const InvoiceLine &line)
{
    return roundHalfAway(static_cast<long double>(line.quantity) * line.discount);
}

qint64 TaxOf(qint64 base, double percent)
{
    return roundHalfAway(static_cast<long double>(base) * percent / 100.0L);
}

InvoiceTotals StoredInvoiceTotals(const Invoice &invoice, qint64 vat, qint64 duty)
{
    InvoiceTotals t;
    for (const InvoiceLine &l : invoice.lines) {
        t.lines += LineAmount(l);
        t.lineDiscount += LineDiscount(l);
    }
    for (const InvoiceCost &c : invoice.costs)
        t.costs += c.amount;
    t.discount = invoice.discount;
    // An untaxed invoice drops whatever taxes are passed in, so ComputeInvoiceTotals need not test
    // the flag.
    t.vat = invoice.taxed ? vat : 0;
    t.duty = invoice.taxed ? duty : 0;
    // The line discounts are already inside t.lines; taking off lineDiscount here would count them
    // twice.
    t.payable = t.lines - t.discount + t.costs + t.vat + t.duty;
    return t;
}

InvoiceTotals ComputeInvoiceTotals(const Invoice &invoice, const TaxRates &rates)
{
    qint64 p = 0;
    for (const InvoiceLine &l : invoice.lines)
        p += LineAmount(l);
    // The invoice discount does not lower the tax base: lines of 1000 with a discount of 100 at 9%
    // are taxed 90.
    return StoredInvoiceTotals(invoice, TaxOf(p, rates.vat), TaxOf(p, rates.duty));
}

QString InvoiceSN(int kind, const QString &number)
{
    return QString::number(kind) + number;
}
