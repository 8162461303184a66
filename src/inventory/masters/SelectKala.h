#pragma once

#include <QString>
#include <QVariant>

class QWidget;
enum class SelAction;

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

// During a pick the list and the tree add, change and delete items and
// groups only with the items window's right, and delete with the
// delete-and-edit right as well, as a picker's other lists do; a refusal
// is told. Outside a pick the items window was opened with its right.
bool KalaPickMayChange(SelAction action);
