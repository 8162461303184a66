#pragma once

#include <QString>

// The record through which a check or receipt print gets its values; the
// print windows share one (treasury/checks/CheckPrintState.h). Kept in
// memory only.
struct CheckPrintRecord
{
    QString Amount;        // plain digits ("580000"); zero or empty: no check pending
    QString AccountCode;   // code of the counter account
    QString AccountName;   // name of the counter account
    QString Payee;         // "در وجه"
    QString SecurityCode;  // identification code printed on the check
    QString CheckDate;     // "yyyy/mm/dd"
    QString Memo;          // "بابت"
    QString DocNumber;     // document number shown on the receipt
    QString Serial;        // check serial
    QString AccountNumber; // bank account number
    QString BankBranch;    // bank and branch text
    QString AmountWords;   // the amount in words as the designer last built it
    QString LayoutName;    // K_Desing.Name_Ds to open; empty for a new layout

    // Empties every field. Each filler calls it first, so a print never
    // shows a field that an earlier document left behind.
    void reset() { *this = CheckPrintRecord(); }
    // True when Amount reads as a number other than zero.
    bool hasAmount() const;
};

// The receipts the receipt window composes.
enum ResidKinds { ResidCheckHandedOver = 0, ResidCashDocument = 1, ResidCheckReceived = 2 };
