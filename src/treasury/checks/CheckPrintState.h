#pragma once

#include "treasury/checks/engine/CheckPrintBuffer.h"

// What the check and receipt print windows share: the window that prints
// fills the record, the layout chooser, the designer and the receipt read it.
extern CheckPrintRecord CheckPrintBuffer;

// The feed dialog's answer: horizontal ("افقي") or vertical ("عمودي"), and
// whether it was left with its print button (no print otherwise).
extern bool CheckFeedHorizontal;
extern bool CheckFeedConfirmed;

// Which receipt the receipt window composes (ResidKinds), and its title line.
extern int ResidKind;
extern QString ResidTitle;
