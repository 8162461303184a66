#include "inventory/services/ServicesModule.h"

#include "inventory/services/engine/ServicesEngine.h"

void InstallServicesModule()
{
    InstallServicesEngine();
}
