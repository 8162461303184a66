#pragma once

#include "core/Database.h"

#include <QString>

// A Persian keyboard types the Persian Yeh (U+06CC) and Kaf (U+06A9); names
// stored by older data or typed on an Arabic layout hold the Arabic forms
// (U+064A, U+0643). Name filters compare both sides folded to the Arabic
// forms, which are the program's own.
QString FoldPersianLetters(const QString &text);

// Persian (U+06F0..) and Arabic-Indic (U+0660..) digits as 0-9.
QString FoldDigits(const QString &text);

// Typed and pasted input, read one way by every box and every reader.
// The value 0-9 of a digit of the three scripts, else -1.
int DigitOf(QChar c);
// Characters that carry nothing a box could keep: control characters (NUL,
// tab, line breaks) and the marks that come along with text copied from
// right-to-left places (direction marks, the joiner, the byte-order mark).
// The zero-width non-joiner belongs to Persian spelling and is not one.
bool IsInvisibleMark(QChar c);
// Text for a text box: without the invisible marks.
QString CleanTypedText(const QString &text);
// A typed or pasted code, number or date as its reader takes it: digits as
// 0-9, without the invisible marks, the non-joiner and the blanks around
// it. Any other character is kept, for the reader to refuse.
QString NormalizedInput(const QString &text);

// What a name filter compares: the letter forms above, Alef Maksura (U+0649)
// as Yeh, the digits as 0-9, the Latin capitals as small letters (only
// A-Z, so that both engines agree), and without the zero-width non-joiner.
QString FoldForNameMatch(const QString &text);

// SQL expression of a column folded the same way as FoldForNameMatch, with
// the same result on both engines (the one engine difference: how LOWER is
// kept to A-Z). The column must be an identifier from the code's fixed lists.
QString FoldedColumnSql(const QString &column, Dialect dialect);
