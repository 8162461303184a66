#pragma once

#include "treasury/cash/engine/ReceivedChecksReport.h"

#include <QString>

class QWidget;

// Prints the received-checks list (layout "K_vCheck", header kind 75,
// signature set A) over the checks `selection` chose, sorted on
// `sortColumn` (one of the list's fixed columns). The print dialog asks
// first; an empty `title` becomes the window's caption and is written back.
// False when nothing was printed (cancelled, or a failure that was
// reported).
bool PrintReceivedChecks(QWidget *window, QString &title, const ReceivedChecksSelection &selection,
                         const QString &sortColumn);
