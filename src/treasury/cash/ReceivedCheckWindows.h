#pragma once

#include <QString>

class QWidget;
struct ReceivedCheckEvent;
struct ReceivedCheckResult;
struct DepositResult;

// Saves the event of an operation window on the working period: the ledger
// voucher asked for first, then the check's state and its voucher in one
// transaction. A refusal is told under `title`; on success the register is
// told to reload. The user and today's date are filled in here.
bool RecordShownCheckEvent(ReceivedCheckEvent event, const QString &title);

// The save button of the hand-over and send-to-bank windows: the date must
// lie in the period, the user confirms, the event is recorded, "saved" is
// said after the commit and the window closes.
bool ConfirmShownCheckEvent(QWidget *window, const ReceivedCheckEvent &event);

// Tells the user why a received-check event or a deposit wrote nothing (a
// voucher not chosen says nothing: the user chose so).
void TellReceivedCheckRefusal(const ReceivedCheckResult &result, const QString &title);
void TellDepositRefusal(const DepositResult &result, const QString &title);
