#pragma once

#include <QtGlobal>

class QWidget;

// Prints invoice `invoiceId` of any kind through the layout "A_Faktor": the
// print dialog titled with the kind's title first, then this workstation's
// print header with the amount payable in words, then the invoice's lines,
// costs, taxes, discount, payable and the party's balance. A cancelled
// dialog or a header that cannot be written stops quietly. `printDirectly`
// sends it to the chosen printer instead of the preview. True when it was
// printed or shown.
bool PrintFaktor(QWidget *owner, qint64 invoiceId, bool printDirectly = false);
