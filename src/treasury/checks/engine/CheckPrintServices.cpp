/*
 * Keeps one process-wide set of hooks that an installer fills, and answers print-setting and
 * security-code questions through it, falling back to a neutral answer for a hook left unset.
 */
#include "treasury/checks/engine/CheckPrintServices.h"

CheckPrintServiceHooks &CheckPrintServices()
{
    static CheckPrintServiceHooks hooks;
    return hooks;
}

TreasuryPrintMarks CurrentPrintMarks()
{
    const auto &h = CheckPrintServices();
    return h.marks ? h.marks() : TreasuryPrintMarks();
}

QString ProposeSecurityCode(const QString &checkCode)
{
    const auto &h = CheckPrintServices();
    return h.makeSecurityCode ? h.makeSecurityCode(checkCode) : QString();
}

void AdvanceSecurityCode()
{
    const auto &h = CheckPrintServices();
    if (h.advanceSecurityCode)
        h.advanceSecurityCode();
}

bool TakePrintedSecurityCode(const QString &checkCode, QString *code)
{
    // With no hook installed this answers true and leaves *code as the caller passed it.
    const auto &h = CheckPrintServices();
    return !h.takeSecurityCode || h.takeSecurityCode(checkCode, code);
}

int SecurityCodeKind()
{
    const auto &h = CheckPrintServices();
    return h.securityKind ? h.securityKind() : 0;
}
