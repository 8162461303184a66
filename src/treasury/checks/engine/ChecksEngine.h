#pragma once

// The treasury engine's part of the checks module install: the tables
// every period shares and the references other modules must respect.
// InstallChecksModule calls it; engine tests call it alone.
void InstallChecksEngine();
