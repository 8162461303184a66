#pragma once

#include <QString>

// What the check registers hand to their operation windows and read back:
// the check chosen (an issued leaf's ID_CH or a received check's ID_CV),
// the operation asked (its target state and voucher kind, 0 after a
// successful save), the operation word that starts prompts and line texts,
// the received check's state, and the received check the receiving window
// edits (0 for a new one). KhazanehChanged, set by an operation window
// after its save committed, tells the registers to reload.
extern qint64 CurCheckID;
extern int CheckOpCode;
extern QString CheckOpName;
extern int CheckState;
extern qint64 EditVCheckID;
extern bool KhazanehChanged;
