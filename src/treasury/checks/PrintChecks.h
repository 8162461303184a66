#pragma once

#include "reports/engine/ReportData.h"

#include <QString>

class QWidget;

// Prints the issued-checks list (layout "K_Checks", header kind 70,
// signature set A) over the rows `selection` chose, sorted on `sortColumn`
// (one of the list's fixed columns). The print dialog asks first; an empty
// `title` becomes the window's caption and is written back. False when
// nothing was printed (cancelled, or a failure that was reported).
bool PrintChecks(QWidget *window, QString &title, const ReportRows &selection, const QString &sortColumn);
