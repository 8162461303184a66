#include "treasury/checks/engine/CheckPrintBuffer.h"

CheckPrintRecord CheckPrintBuffer;
bool CheckFeedHorizontal = true;
bool CheckFeedConfirmed = false;
int ResidKind = ResidCheckHandedOver;
QString ResidTitle;

bool CheckPrintRecord::hasAmount() const
{
    bool ok = false;
    const double value = Amount.trimmed().toDouble(&ok);
    return ok && value != 0;
}
