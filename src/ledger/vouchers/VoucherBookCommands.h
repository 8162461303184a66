#pragma once

// The voucher book commands of the vouchers menu, with their questions and
// messages.

// Renumbers every voucher (date order, then the old number, from 1) after
// the user agreed; true when it was done.
bool SortAsnad();

// Makes the balanced temporary vouchers definitive after the user agreed,
// and lists the numbers of those left temporary because their sides
// differ; true when it ran.
bool FinalizeTempAsnad();
