#pragma once

#include <QString>

struct ReceivedCheckResult;
struct DepositResult;

// Tells the user why a received-check event or a deposit wrote nothing (a
// voucher not chosen says nothing: the user chose so).
void TellReceivedCheckRefusal(const ReceivedCheckResult &result, const QString &title);
void TellDepositRefusal(const DepositResult &result, const QString &title);
