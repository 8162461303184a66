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

// Every module's services, lower modules first, then the shell's and
// start-up's: what the program installs before Main.
void InstallProgramServices();

// The first period of a new installation: the current solar year. Returns
// its H_Dore id, 0 when it could not be made.
int CreateFirstPeriod(Database &main);
