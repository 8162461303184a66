#pragma once

#include <QString>

// The kinds of treasury voucher (K_Sanad.Noe_SK), which share their codes
// with the check states (ID_NC). The kind table says, for every kind a
// treasury event writes: where the treasury-side line takes its account
// pair, on which side it stands, what both lines say and which link column
// names the document. It is data: a new kind is a new row.

// Where line 1's account pair comes from.
enum class KhazanehSide {
    None,    // no treasury account: the kind is not written by an event
    Bank,    // a column pair of K_Bank, by ID_B
    CashBox, // a column pair of K_Sandogh, by ID_SB
    Holder   // the debit line of the check's current voucher (a check coming back from a party)
};

// The column of K_Sanad that names the voucher's document.
enum class KhazanehLink { IssuedCheck, ReceivedCheck, CashDocument, Deposit };

struct KhazanehKind
{
    int kind = 0;
    KhazanehSide side = KhazanehSide::None;
    const char *accountColumn = ""; // of K_Bank or K_Sandogh
    const char *sarfaslColumn = "";
    bool treasuryCredit = false; // line 1 takes the amount in Bes, line 2 in Bed
    // The line text with {op} (the operation word), {n} (the number), {d}
    // (the document date), {due} (the due date) and {t} (the caller's text).
    const char16_t *text = u"";
    KhazanehLink link = KhazanehLink::ReceivedCheck;
};

// The row of a kind a treasury event writes; nullptr for every other
// number (3, 4, 5 and 13 are written only as reversals; 14, 15, 22, 24,
// 25, 34, 35 never).
const KhazanehKind *FindKhazanehKind(int kind);
// Every row, for tests and lists.
const KhazanehKind *KhazanehKinds(int *count);

// The link column a kind's voucher carries: ID_CH for the issued-check
// kinds (1 to 5, 9, 250), ID_N for 100 and 101, ID_Vr for 200, ID_CV for
// every other.
KhazanehLink LinkOfKind(int kind);
const char *LinkColumn(KhazanehLink link);

// What the treasury-side line (ID_B) of a voucher of that kind names: a
// cash box for the kinds of the cash box and of handed-over checks (10 to
// 29) and for the cash documents (100, 101), a bank account otherwise.
KhazanehSide HolderTableOfKind(int kind);

// The kind of the voucher a check in that state stands on: a received
// check lost or voided gets the state of its event (14, 15, 24, 25, 34, 35)
// but its voucher is of the return at that place (13, 23, 33). Every other
// state is its own kind. Guards and deletes find the current voucher by it.
int VoucherKindOfState(int state);

// The line text of a kind, the pieces joined as they are; cut to the 250
// characters a line holds.
QString KhazanehLineText(const KhazanehKind &kind, const QString &opName, const QString &number, const QString &date,
                         const QString &dueDate, const QString &text);

// The header text of every treasury voucher.
QString KhazanehHeaderText();
