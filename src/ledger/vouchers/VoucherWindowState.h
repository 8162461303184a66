#pragma once

#include <QString>

// What the voucher windows share with their openers, process-wide.

// The voucher the entry window loads (ID_S; 0 for a new one). A save sets it
// to the saved voucher; New and the window's closing set it back to 0.
extern qint64 SanadToShow;
// The line (ID_SS) the entry window makes current after loading; 0 for none.
extern qint64 SanadLineToShow;
// The entry window saved a voucher since it was opened.
extern bool SanadSaved;
// The voucher list is open as a picker (its select button shows); Enter and
// a double click choose the row instead of opening the voucher.
extern bool SanadPickMode;
extern bool SanadPickOnEnter;
// The number (Code_S) chosen in the list in pick mode; 0 for none.
extern qint64 PickedSanadCode;
// The ready-made description chosen last.
extern QString PickedTShath;
