/*
 * Cuts and builds item codes from a list of level lengths. The other methods rest on
 * segmentLength, which treats warehouse, groups and item as one run of levels. With lengths 2 and
 * 3 a code has 2 + 2 + 3 + 3 = 10 digits.
 */
#include "inventory/masters/engine/ItemCodeLayout.h"

namespace {
bool allDigits(const QString &s)
{
    // Only 0 to 9 pass, not Persian digits. An empty string passes too, so callers check the size
    // as well.
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

int ItemCodeLayout::segmentLength(int level) const
{
    if (level == 0)
        return WarehouseLength;
    if (level >= 1 && level <= levelCount())
        return m_lengths.at(level - 1);
    if (level == levelCount() + 1)
        return ItemLength;
    return 0;
}

int ItemCodeLayout::prefixLength(int level) const
{
    if (level < 0 || level > levelCount() + 1)
        return 0;
    // With lengths 2 and 3, levels 0 to 3 give 2, 4, 7 and 10.
    int n = 0;
    for (int k = 0; k <= level; ++k)
        n += segmentLength(k);
    return n;
}

bool ItemCodeLayout::isValid() const
{
    if (levelCount() > MaxLevels)
        return false;
    for (int l : m_lengths) {
        if (l < 1 || l > MaxSegmentLength)
            return false;
    }
    // The two warehouse digits count: five levels of nine make 47 and fit, six make 56 and do not.
    return prefixLength(levelCount()) <= MaxGroupCodeLength;
}

bool ItemCodeLayout::isSegment(int level, const QString &segment) const
{
    const int len = segmentLength(level);
    return len > 0 && segment.size() == len && allDigits(segment);
}

QString ItemCodeLayout::compose(const QString &warehouse, const QStringList &groupSegments, const QString &item) const
{
    if (groupSegments.size() != levelCount() || !isSegment(0, warehouse) || !isSegment(levelCount() + 1, item))
        return {};
    QString code = warehouse;
    for (int k = 1; k <= levelCount(); ++k) {
        if (!isSegment(k, groupSegments.at(k - 1)))
            return {};
        code += groupSegments.at(k - 1);
    }
    return code + item;
}

bool ItemCodeLayout::split(const QString &itemCode, QString *warehouse, QStringList *groupSegments, QString *item) const
{
    if (itemCode.size() != itemCodeLength() || !allDigits(itemCode))
        return false;
    // With lengths 2 and 3, 1201005007 splits into 12, 01 with 005, and 007. Null outputs are
    // skipped.
    int at = 0;
    QStringList groups;
    for (int k = 0; k <= levelCount() + 1; ++k) {
        const QString part = itemCode.mid(at, segmentLength(k));
        at += segmentLength(k);
        if (k == 0) {
            if (warehouse)
                *warehouse = part;
        } else if (k <= levelCount()) {
            groups << part;
        } else if (item) {
            *item = part;
        }
    }
    if (groupSegments)
        *groupSegments = groups;
    return true;
}

QString ItemCodeLayout::prefix(const QString &code, int level) const
{
    const int len = prefixLength(level);
    // A level that does not exist has length 0 and also gives an empty result.
    if (len == 0 || code.size() < len)
        return {};
    return code.left(len);
}
