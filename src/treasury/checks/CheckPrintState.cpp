/*
 * Sets the shared print state's starting values: horizontal feed, not yet confirmed.
 */
#include "treasury/checks/CheckPrintState.h"

CheckPrintRecord CheckPrintBuffer;
bool CheckFeedHorizontal = true;
bool CheckFeedConfirmed = false;
int ResidKind = ResidCheckHandedOver;
QString ResidTitle;
