/*
 * Installs the main window's hooks first, then those of start-up.
 */
#include "shell/ShellModule.h"

#include "shell/ShellInstall.h"
#include "shell/StartupWiring.h"

void InstallShellModule()
{
    InstallShellServices();
    InstallStartupServices();
}
