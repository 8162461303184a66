#pragma once

#include "core/Sql.h"
#include "treasury/cash/engine/ReceivedChecks.h"

#include <QList>
#include <QString>

class Database;

// The register of received checks and what the receiving window reads back
// of a stored check. Nothing here shows or asks anything.

// The register's search fields, in the window's order.
enum class ReceivedRegisterField { Serial, AccountNumber, Bank, AccountName, Sarfasl, Amount, DueDate, State };
inline constexpr int ReceivedRegisterFieldCount = 8;

struct ReceivedRegisterRow
{
    int state = 0;
    qint64 checkId = 0;
    qint64 ledgerCode = 0; // the ledger voucher of the check's newest treasury voucher; 0 when not posted
    QString stateName;
    QString dueDate;
    qint64 amount = 0;
    QString bank; // bank name and branch
    QString accountNumber;
    QString serial;
    QString payerName;
    QString payerCode;
    int generation = 0;
};

// Every received check, or those whose field matches `text` (contains it
// for the texts, equals it for the amount, the due date and the state
// name), by key. An empty text lists every check. The text is bound, never
// part of the statement.
//
// A page of them: at most `limit` rows (0: no limit) with a key above
// `afterCheckId`, so the register reads its first page at once and the
// next one after the last row it shows.
DbResult ReceivedCheckRegister(Database &db, ReceivedRegisterField field, const QString &text,
                               QList<ReceivedRegisterRow> *rows, qint64 afterCheckId = 0, int limit = 0);

// The names the register and the report rely on for a check handed over
// (21) and a check at a bank (31), written again each time the register
// opens whatever they held.
DbResult NameReceivedCheckStates(Database &db);

// A stored check as the receiving window shows it: the row, and from its
// receipt voucher of the current generation the cash box, project and cost
// centre, the voucher and the ledger voucher holding its lines.
struct StoredReceivedCheck
{
    ReceivedCheck check; // checkId and shownGeneration (BGN) set
    int state = 0;
    qint64 voucherId = 0;       // the receipt voucher, 0 when none
    qint64 ledgerVoucherId = 0; // its ledger voucher, 0 when not posted
    QString cashBoxCode;
};
// found false when the check is gone.
DbResult LoadReceivedCheck(Database &db, qint64 checkId, StoredReceivedCheck *out);

// The check an instalment copy proposes after `last`: a new check with the
// next serial, the next reference number (none stays none) and the due date
// a month later. The cost centre is not copied.
ReceivedCheck NextInstalment(const ReceivedCheck &last);
// The serial after `serial`: the number it begins with plus one, written
// plainly (leading zeros go); 1 when it does not begin with a digit.
QString NextInstalmentSerial(const QString &serial);
