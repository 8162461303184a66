#pragma once

#include <QString>

// The checks other windows make before they change a document that posted
// into the ledger, with their messages. Each blocks when its read fails.

// The logged-in user may edit vouchers; otherwise says so and gives false.
bool CanEditAsnad();
// The voucher is permanent (said to the user): true blocks.
bool IsSanadDaem(qint64 voucherId);
// The line comes from a document and automatic lines may not be edited
// (said to the user): true blocks.
bool WarnAutoSabt(qint64 documentId);
// A matched line is about to be deleted or edited: true unless the user
// agrees to lose its matching. A group of 0 gives false at once.
bool ConfirmMachLoss(qint64 group, bool isDelete);
// Removes a document's voucher lines (Del_SND), asking first when `ask`.
// False when the user declines, the look-up fails or the removal fails.
bool DeleteAutoSanad(qint64 documentId, int source, bool ask);
