#pragma once

#include <QString>

class QWidget;

// Prints service invoice `invoiceId` through the layout "FKhadamat": the
// print dialog first (cancel stops), then this workstation's print header of
// kind 30 with the services settings' title, footer texts and signature
// captions and `amountText` (the amount payable) in words, then the
// layout's rows of that invoice. `printDirectly` sends it to the chosen
// printer instead of the preview. True when it was printed or shown.
bool PrintKhadamatFaktor(QWidget *window, qint64 invoiceId, const QString &amountText, bool printDirectly = false);
