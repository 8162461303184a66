#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The layout of an item code: a two-digit warehouse code, one segment per
// item-group level (each of its level's length) and a three-digit item
// segment, all digits, no separator. Level 0 is the warehouse, levels
// 1..levelCount() the group levels, levelCount() + 1 the item.
class ItemCodeLayout
{
public:
    static constexpr int WarehouseLength = 2;
    static constexpr int ItemLength = 3;
    static constexpr int MaxLevels = 9;           // the item tree shows nine group levels
    static constexpr int MaxSegmentLength = 9;    // the level window takes one digit
    static constexpr int MaxGroupCodeLength = 50; // A_Groh.Code_G

    ItemCodeLayout() = default;
    explicit ItemCodeLayout(const QList<int> &levelLengths)
        : m_lengths(levelLengths)
    {
    }

    int levelCount() const { return int(m_lengths.size()); }
    // Segment length of a level: 2 on level 0, 3 on the item level, 0 when
    // there is no such level.
    int segmentLength(int level) const;
    // Length of a full code down to and including `level`; the item code
    // length (KalaCodeLen) on the item level.
    int prefixLength(int level) const;
    int itemCodeLength() const { return prefixLength(levelCount() + 1); }
    // True when the layout fits the tables: every level 1..9 long, at most
    // nine levels, group codes that fit Code_G.
    bool isValid() const;

    // Exactly the level's length of digits.
    bool isSegment(int level, const QString &segment) const;
    // The full code of warehouse, group segments (level order) and item
    // segment; empty when a part does not fit its level.
    QString compose(const QString &warehouse, const QStringList &groupSegments, const QString &item) const;
    // The parts of a full item code: warehouse, the group segments, item.
    // False when the code is not exactly itemCodeLength() digits.
    bool split(const QString &itemCode, QString *warehouse, QStringList *groupSegments, QString *item) const;
    // The code's first prefixLength(level) characters (the warehouse code on
    // level 0, the group's Code_G on level k); empty when too short.
    QString prefix(const QString &code, int level) const;

private:
    QList<int> m_lengths;
};
