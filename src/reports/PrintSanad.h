#pragma once

#include <QString>

class QWidget;

// Prints the accounting voucher `voucherId`: full (`summary` 0, layout
// "Sanad", every line in line order) or summary (`summary` -1, layout
// "Sanad2", one row per account prefix of the first two levels, project
// and cost centre, in account order). Without `printDirectly` the print
// dialog titled "سند حسابداري" asks first and a cancel prints nothing; with
// it the voucher goes straight to the current printer under the title of
// the last dialog. `matn` (the amount in words) goes into the header.
// `prepareOnly` stops after the dialog and the header, so that a range
// print confirms printer, copies and title once. False when nothing was
// printed or prepared (cancelled, or a step failed and was reported).
bool PrintSanad(QWidget *window, int voucherId, bool prepareOnly, const QString &matn, bool printDirectly,
                int summary);
