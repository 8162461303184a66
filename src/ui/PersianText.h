#pragma once

#include <QString>

// A Persian keyboard types the Persian Yeh (U+06CC) and Kaf (U+06A9); names
// stored by older data or typed on an Arabic layout hold the Arabic forms
// (U+064A, U+0643). Name filters compare both sides folded to the Arabic
// forms, which are the program's own.
QString FoldPersianLetters(const QString &text);

// SQL expression of a column folded the same way, for a name filter. The
// column must be an identifier from the code's fixed lists.
QString FoldedColumnSql(const QString &column);

// The typed text as a LIKE pattern matching it anywhere, folded, with the
// pattern characters escaped by "!" (use "LIKE ? ESCAPE '!'").
QString ContainsPattern(const QString &typed);
