#pragma once

#include "ledger/vouchers/engine/Posting.h"

class QWidget;

// The windows' side of the posting service (engine/Posting.h).

// "اين سند در حسابداري ذخيره شد" over `owner`, titled with its caption. Call
// it only after the document's transaction committed.
void ShowSanadSavedMsg(QWidget *owner);

// The chooser of the program: the dialog frmH_A_SelSanad over the active
// window. InstallVouchersModule makes it the program's chooser.
AutoSanadChooser AutoSanadDialogChooser();
