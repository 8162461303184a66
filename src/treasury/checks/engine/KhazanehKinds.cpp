/*
 * Holds the fixed table of treasury voucher kinds and the rules that go from a check's state to a
 * kind, and from a kind to its linked document, its holder table and its line text. The table
 * gives the details of the kinds it lists, while the link and holder rules work on number ranges
 * and also answer for kinds without a row. Nothing here changes at run time or reads the database.
 */
#include "treasury/checks/engine/KhazanehKinds.h"

namespace {

using S = KhazanehSide;
using L = KhazanehLink;

// Kind numbers must stay unique, because the lookup returns the first match. The Holder row has no
// account columns, so its account cannot be read by column name as in the other rows.
const KhazanehKind Kinds[] = {
    {1, S::Bank, "ID_H_P", "ID_SFH_P", true, u"{op} چك به شماره {n} مورخ {d} ،سررسيد {due}{t}", L::IssuedCheck},
    {2, S::Bank, "ID_H", "ID_SFH", true, u"{op} چك به شماره {n} مورخ {d} ،سررسيد {due}{t}", L::IssuedCheck},
    {9, S::Bank, "ID_H", "ID_SFH", true, u"{op} چك به شماره {n} مورخ {d} ،سررسيد {due}{t}", L::IssuedCheck},
    {250, S::Bank, "ID_H_E", "ID_SFH_E", true, u"صدور چك انتظامي شماره {n} مورخ {d}{t}", L::IssuedCheck},
    {11, S::CashBox, "ID_H_D", "ID_SFH_D", false, u"دريافت چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {12, S::CashBox, "ID_H", "ID_SFH", false, u" وصول چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {21, S::CashBox, "ID_H_D", "ID_SFH_D", true, u" واگذاري چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {23, S::Holder, "", "", true, u"{op} چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {31, S::Bank, "ID_H_J", "ID_SFH_J", false, u" انتقال به حساب بانكي چك شماره {n} مورخ {d} ،سررسيد {due}{t}",
     L::ReceivedCheck},
    {32, S::Bank, "ID_H", "ID_SFH", false, u"{op} چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {33, S::Bank, "ID_H_J", "ID_SFH_J", true, u"{op} چك شماره {n} مورخ {d} ،سررسيد {due}{t}", L::ReceivedCheck},
    {100, S::CashBox, "ID_H", "ID_SFH", true, u" پرداخت نقدي مورخ {d}{t}", L::CashDocument},
    {101, S::CashBox, "ID_H", "ID_SFH", false, u"دريافت نقدي مورخ {d}{t}", L::CashDocument},
    {200, S::Bank, "ID_H", "ID_SFH", false, u"واريز نقدي طبق فيش شماره {n} مورخ {d}{t}", L::Deposit},
};

constexpr int LineTextLength = 250;

} // namespace

const KhazanehKind *FindKhazanehKind(int kind)
{
    for (const KhazanehKind &k : Kinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

const KhazanehKind *KhazanehKinds(int *count)
{
    if (count)
        *count = int(std::size(Kinds));
    return Kinds;
}

KhazanehLink LinkOfKind(int kind)
{
    // Kinds 3 to 5 have no row in the table but still link to an issued check. A number that no
    // test here matches counts as a received check.
    if ((kind >= 1 && kind <= 5) || kind == 9 || kind == 250)
        return L::IssuedCheck;
    if (kind == 100 || kind == 101)
        return L::CashDocument;
    if (kind == 200)
        return L::Deposit;
    return L::ReceivedCheck;
}

const char *LinkColumn(KhazanehLink link)
{
    switch (link) {
    case L::IssuedCheck:
        return "ID_CH";
    case L::CashDocument:
        return "ID_N";
    case L::Deposit:
        return "ID_Vr";
    // Breaks out to the final return, which also gives a value outside the enum a column.
    case L::ReceivedCheck:
        break;
    }
    return "ID_CV";
}

// Never answers Holder: kind 23, whose row says Holder, resolves to the cash box here, and 33 to
// the bank.
KhazanehSide HolderTableOfKind(int kind)
{
    if ((kind >= 10 && kind <= 29) || kind == 100 || kind == 101)
        return S::CashBox;
    return S::Bank;
}

int VoucherKindOfState(int state)
{
    const int place = state / 10;
    const int event = state % 10;
    // Events 4 and 5 of a place share its kind ending in 3: state 24 gives 23 and 35 gives 33.
    // States below 10 stay as they are, so 4 remains 4.
    if (state >= 10 && state < 40 && (event == 4 || event == 5))
        return place * 10 + 3;
    return state;
}

QString KhazanehLineText(const KhazanehKind &kind, const QString &opName, const QString &number, const QString &date,
                         const QString &dueDate, const QString &text)
{
    // One pass over the pattern, so a brace typed in the caller's text is
    // never taken for a piece.
    const QString pattern = QString::fromUtf16(kind.text);
    QString out;
    for (int i = 0; i < pattern.size();) {
        if (pattern.at(i) == QLatin1Char('{')) {
            // Every brace in a pattern must be closed: without a match `close` is -1, `i` returns
            // to 0 and the loop never ends. A name not tested below adds nothing to the text.
            const int close = pattern.indexOf(QLatin1Char('}'), i);
            const QString name = pattern.mid(i + 1, close - i - 1);
            if (name == QLatin1String("op"))
                out += opName;
            else if (name == QLatin1String("n"))
                out += number;
            else if (name == QLatin1String("d"))
                out += date;
            else if (name == QLatin1String("due"))
                out += dueDate;
            else if (name == QLatin1String("t"))
                // A text typed without a leading blank would run into the date.
                out += text.isEmpty() || text.front().isSpace() || out.isEmpty() || out.back().isSpace()
                           ? text
                           : QLatin1Char(' ') + text;
            i = close + 1;
            continue;
        }
        out += pattern.at(i);
        ++i;
    }
    // Every pattern ends with {t}, so the cut takes the end of the caller's text first.
    return out.left(LineTextLength);
}

QString KhazanehHeaderText()
{
    return QStringLiteral("سند اتومات خزانه ");
}
