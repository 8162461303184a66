#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Sends one check-print job to the printer chosen in the print dialog (or
// its PDF file), with the copies chosen there. `draw` paints the pages and
// answers false with its reason when it could not. A printer that cannot be
// used or a failed job is reported to the user with `failedText`; true when
// the job went out.
using CheckPageDrawer = std::function<bool(QPagedPaintDevice &device, int copies, QString *error)>;
bool PrintCheckJob(QWidget *window, const QString &title, const QString &failedText, const CheckPageDrawer &draw);
