/*
 * Derives level, parent, ancestor and sub-tree of an account from the length and prefix of its
 * code. The running sums of the segment lengths carry it all: codeLength adds them up, levelOf
 * looks for the sum that equals the code's size, and split and ancestor cut the code at those
 * sums. The object holds only the lengths and reads no tables.
 */
#include "ledger/accounts/engine/AccountCodeRules.h"

#include "core/PersianText.h"

AccountCodeRules::AccountCodeRules(const QList<int> &segmentLengths)
    : m_lengths(segmentLengths)
{
}

int AccountCodeRules::segmentLength(int level) const
{
    return level >= 1 && level <= levelCount() ? m_lengths.at(level - 1) : 0;
}

int AccountCodeRules::codeLength(int level) const
{
    int sum = 0;
    // With lengths 2, 3 and 4, level 2 gives 5, and level 7 gives 9 because the loop ends at the
    // last level.
    for (int k = 1; k <= level && k <= levelCount(); ++k)
        sum += m_lengths.at(k - 1);
    return sum;
}

bool AccountCodeRules::isValidLayout() const
{
    for (int len : m_lengths) {
        if (len < 1 || len > MaxSegmentLength)
            return false;
    }
    return completeLength() <= MaxCodeLength;
}

int AccountCodeRules::levelOf(const QString &code) const
{
    if (code.isEmpty())
        return 0;
    // With lengths 2, 3 and 4, a code of 5 characters is level 2. One of 4 characters is of no
    // level, since the sum jumps from 2 to 5.
    int sum = 0;
    for (int k = 1; k <= levelCount(); ++k) {
        sum += m_lengths.at(k - 1);
        if (sum == code.size())
            return k;
        if (sum > code.size())
            return 0;
    }
    return 0;
}

bool AccountCodeRules::isDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool AccountCodeRules::isValidSegment(int level, const QString &segment) const
{
    const int len = segmentLength(level);
    return len > 0 && segment.size() == len && isDigits(segment);
}

QString AccountCodeRules::typedSegment(int level, const QString &typed) const
{
    const int len = segmentLength(level);
    bool ok = false;
    // Persian users type Persian digits.
    const qint64 number = FoldDigits(typed).trimmed().toLongLong(&ok);
    if (len <= 0 || !ok || number <= 0)
        return QString();
    // For a length of 3, 7 becomes 007 and 12345 becomes 345.
    return QStringLiteral("%1").arg(number, len, 10, QLatin1Char('0')).right(len);
}

QString AccountCodeRules::compose(const QString &parentCode, const QString &segment, int level) const
{
    // On level 1 the parent must be empty, as codeLength(0) is 0; isDigits accepts empty text, so
    // it passes.
    if (!isValidSegment(level, segment) || parentCode.size() != codeLength(level - 1) || !isDigits(parentCode))
        return QString();
    return parentCode + segment;
}

bool AccountCodeRules::split(const QString &code, QString *parentCode, QString *segment) const
{
    const int level = levelOf(code);
    if (level == 0)
        return false;
    const int parentLength = codeLength(level - 1);
    if (parentCode)
        *parentCode = code.left(parentLength);
    if (segment)
        *segment = code.mid(parentLength);
    return true;
}

QString AccountCodeRules::ancestor(const QString &code, int level) const
{
    const int own = levelOf(code);
    if (level < 1 || own == 0 || level > own)
        return QString();
    return code.left(codeLength(level));
}

bool AccountCodeRules::inSubtree(const QString &code, const QString &root)
{
    return !root.isEmpty() && code.startsWith(root);
}
