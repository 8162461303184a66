#include "treasury/checks/engine/ChecksEngine.h"

void InstallChecksEngine()
{
}
