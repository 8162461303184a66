#pragma once

class Database;

// Puts the login, the server settings window, the first period, the period
// choice, the help box and the restart after a restore into the hooks of
// start-up and core. Call once, with the shell's other services.
void InstallStartupServices();

// The program's name, right-to-left layout and shipped font, then every
// module's services (InstallProgramServices). Call right after the
// application object is made.
void PrepareProgram();

// Every module's install function, once, in link order (made from the
// module list when the build is configured). What the program installs
// before Main.
void InstallProgramServices();
