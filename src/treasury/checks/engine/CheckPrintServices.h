#pragma once

#include <QString>
#include <functional>

// What check printing reads of the treasury print settings and the security
// code. The module's install fills it from the settings the period loaded;
// an empty function gives empty marks, an empty code, kind 0 and no advance.
struct TreasuryPrintMarks
{
    QString harf;  // mark on both sides of the amount in words
    QString babat; // mark leading the payee-and-memo line
    QString adad;  // mark with the amount in digits
    QString tozih; // description line
};

struct CheckPrintServiceHooks
{
    std::function<TreasuryPrintMarks()> marks;
    // The code proposed for a new check (the check code is used by some kinds).
    std::function<QString(const QString &checkCode)> makeSecurityCode;
    // Advances a running security counter after a check.
    std::function<void()> advanceSecurityCode;
    // Takes the code a check prints: a running counter gives the value it
    // takes from the database; other kinds keep `code`. False when the take
    // failed (already reported).
    std::function<bool(const QString &checkCode, QString *code)> takeSecurityCode;
    // The security-code kind; 6 prints the amount as the code.
    std::function<int()> securityKind;
};
CheckPrintServiceHooks &CheckPrintServices();

TreasuryPrintMarks CurrentPrintMarks();
QString ProposeSecurityCode(const QString &checkCode);
void AdvanceSecurityCode();
bool TakePrintedSecurityCode(const QString &checkCode, QString *code);
int SecurityCodeKind();
// The code shown for kind 6: the amount between stars.
inline QString AmountSecurityCode(const QString &amount)
{
    return QLatin1Char('*') + amount + QLatin1Char('*');
}
