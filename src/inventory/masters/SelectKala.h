#pragma once

#include <QString>
#include <QVariant>

class QWidget;

// What the item tree, the search list and the editors hand each other.
struct KalaSelectionRecord
{
    qint64 ID_K = 0;
    QString Code_K;
    QString Name_K;
};
// The item chosen by Select during a pick; only Select writes it.
KalaSelectionRecord &KalaSelection();
// True while a pick is under way, with the caller's typed code.
extern bool KalaPickMode;
extern QString KalaPickCode;

// Mode -1: the search list, mode 0: the item tree positioned on the
// caller's code. Returns -1 with `code` and `id` set when an item was
// selected in this pick, 0 otherwise (leaving them as they were).
int SelectKala(QWidget *owner, QString &code, QVariant &id, int mode);
