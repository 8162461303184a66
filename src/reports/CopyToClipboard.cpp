/*
 * Replaces the clipboard's content with a value's text form, if there is a clipboard.
 */
#include "reports/CopyToClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyToClipboard(const QVariant &value)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(value.toString());
}
