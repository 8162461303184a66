#pragma once

// The form framework's services: the message box as ShowMessage's handler,
// the error and restore windows of the data-access layer, the list-dialog
// openers of the code tables, the rights test of the list dialog, and the
// openers of the console and of the project and cost-centre lists. Call
// once, before the modules above it install theirs.
void InstallUiModule();
