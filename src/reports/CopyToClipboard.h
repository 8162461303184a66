#pragma once

#include <QVariant>

// Empties the clipboard and puts `value` on it as plain text.
void CopyToClipboard(const QVariant &value);
