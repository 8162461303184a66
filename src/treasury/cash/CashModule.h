#pragma once

// Cash: cash boxes, cash receipts and payments, received checks and their
// roads, deposits, the bank book.
void InstallCashModule();
