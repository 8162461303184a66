#pragma once

// Treasury: the treasury voucher and its posting, banks and bank accounts,
// check books, issued checks and check printing.
void InstallChecksModule();
