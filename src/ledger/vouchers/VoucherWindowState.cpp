/*
 * Defines the voucher windows' shared state, starting with nothing chosen or saved.
 */
#include "ledger/vouchers/VoucherWindowState.h"

qint64 SanadToShow = 0;
qint64 SanadLineToShow = 0;
bool SanadSaved = false;
bool SanadPickMode = false;
bool SanadPickOnEnter = false;
qint64 PickedSanadCode = 0;
QString PickedTShath;
