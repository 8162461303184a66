#pragma once

// The application shell: login, main window, menus, users and rights. Its
// install puts the main window, the login, the server settings window and
// the shell's own routines into the hooks of the lower modules; it comes
// last, after every other module's install.
void InstallShellModule();
