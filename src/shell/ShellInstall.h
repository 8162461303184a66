#pragma once

// Puts the shell's services into the hooks of the lower modules: the main
// window for start-up and the restore, the per-user settings, the focus
// after a window closes, the caption after the company settings change, and
// the openers of the shell's own routines (backup, restore, the general
// report). Part of InstallShellModule; call after the lower modules have
// installed theirs.
void InstallShellServices();
