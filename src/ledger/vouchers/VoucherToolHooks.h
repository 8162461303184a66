#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the voucher tools (posting dialog, line editor, searches, book
// commands, matching, copy, merge) need of windows outside their own files:
// the voucher list as a picker, the voucher window, the ready-made
// descriptions, and the voucher print of the report module, which sits above
// this one. The owners fill them at install; an empty one does nothing.
struct VoucherToolsService
{
    // The voucher list as a picker: the chosen Code_S, 0 for none.
    std::function<qint64(QWidget *owner)> pickSanad;
    // The voucher window on voucher `voucherId` with line `lineId` current.
    std::function<void(QWidget *owner, qint64 voucherId, qint64 lineId)> showSanad;
    // The ready-made descriptions: the chosen text, "" for none.
    std::function<QString(QWidget *owner)> pickTShath;
    // The description of the last line the voucher-line dialog saved ("+").
    std::function<QString()> lastSabtSharh;
    // PrintSanad of the report module.
    std::function<bool(QWidget *window, qint64 voucherId, bool prepareOnly, const QString &text, bool printDirectly,
                       int summary)>
        printSanad;
};
VoucherToolsService &VoucherTools();
