#include "treasury/checks/ChecksModule.h"

#include "treasury/checks/engine/ChecksEngine.h"
#include "treasury/checks/frmK_Check.h"
#include "treasury/checks/frmK_Edit.h"
#include "ui/WindowOpeners.h"

void InstallChecksModule()
{
    InstallChecksEngine();
    RegisterWindowOpener<frmK_Edit>("frmK_Edit");
    RegisterWindowOpener<frmK_Check>("frmK_Check");
}
