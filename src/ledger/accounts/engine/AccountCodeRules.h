#pragma once

#include <QList>
#include <QString>

// The account-code rule over a layout of levels: an account of level k has
// the code of its parent followed by its own segment of exactly L(k)
// digits, so its level follows from the length of its code, its ancestors
// from the prefixes of its code and its sub-tree from every code that
// begins with its own. Levels count from 1.
class AccountCodeRules
{
public:
    // What the tables hold: the report work tables keep codes of at most
    // 25 characters.
    static constexpr int MaxCodeLength = 25;
    static constexpr int MaxSegmentLength = 9;

    AccountCodeRules() = default;
    explicit AccountCodeRules(const QList<int> &segmentLengths);

    int levelCount() const { return int(m_lengths.size()); }
    // L(level); 0 outside 1..levelCount().
    int segmentLength(int level) const;
    // L(1) + ... + L(level): the length of a full code of that level; 0 for
    // level 0 or below, the complete length above the last level.
    int codeLength(int level) const;
    // The length of a complete (last-level) code.
    int completeLength() const { return codeLength(levelCount()); }
    // True when every segment length is 1..9 and the complete code fits the
    // tables.
    bool isValidLayout() const;

    // The level whose full codes have the length of `code`; 0 when none.
    int levelOf(const QString &code) const;
    bool isComplete(const QString &code) const { return !code.isEmpty() && code.size() == completeLength(); }
    // A segment of `level`: digits only, exactly L(level) of them.
    bool isValidSegment(int level, const QString &segment) const;
    // The segment of `level` a typed number (Persian digits too) stands for:
    // the number written with leading zeros to L(level) digits; of a longer
    // number its last L(level) digits. Empty when the text is not a whole
    // number above 0 or the level has no length.
    QString typedSegment(int level, const QString &typed) const;

    // The parent's code followed by the segment; empty when the parent is
    // not a code of level - 1 or the segment is not one of `level`.
    QString compose(const QString &parentCode, const QString &segment, int level) const;
    // Splits a full code into its parent's code and its own segment; false
    // when the code is of no level.
    bool split(const QString &code, QString *parentCode, QString *segment) const;
    // The code of the ancestor on `level` (the code itself on its own
    // level); empty when `level` is not above 0 and at most the code's own.
    QString ancestor(const QString &code, int level) const;
    // True when `code` lies in the sub-tree of `root` (itself included).
    static bool inSubtree(const QString &code, const QString &root);
    // The LIKE pattern of a sub-tree, to be bound as a value. Codes are
    // digits only, so nothing in them acts as a wildcard.
    static QString subtreePattern(const QString &root) { return root + QLatin1Char('%'); }
    static bool isDigits(const QString &text);

private:
    QList<int> m_lengths;
};
