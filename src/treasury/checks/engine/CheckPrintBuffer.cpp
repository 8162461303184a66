/*
 * Reads an amount text as a number, ignoring blanks around it.
 */
#include "treasury/checks/engine/CheckPrintBuffer.h"

bool CheckPrintRecord::hasAmount() const
{
    bool ok = false;
    const double value = Amount.trimmed().toDouble(&ok);
    return ok && value != 0;
}
