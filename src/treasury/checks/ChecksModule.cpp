#include "treasury/checks/ChecksModule.h"

#include "treasury/checks/engine/ChecksEngine.h"

void InstallChecksModule()
{
    InstallChecksEngine();
}
