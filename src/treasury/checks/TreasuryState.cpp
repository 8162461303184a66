/*
 * Defines the shared check state, starting with no check or operation chosen.
 */
#include "treasury/checks/TreasuryState.h"

qint64 CurCheckID = 0;
int CheckOpCode = 0;
QString CheckOpName;
int CheckState = 0;
qint64 EditVCheckID = 0;
bool KhazanehChanged = false;
