#pragma once

#include <QString>
#include <functional>

class Database;
class QObject;

// What the data-access layer needs of the layers above it. Each is filled
// by its owner at start-up (src/app) and by fakes in tests; an empty hook
// means "not available" and is skipped.

// The application shell.
struct ShellService
{
    // Shows the server settings window modally; true when it saved.
    std::function<bool()> showServerSettings;
};

// The form framework and the windows of the data-access layer.
struct FormService
{
    // The window activated last (CurrentForm), or null.
    std::function<QObject *()> currentForm;
    // Hourglass on (true) or back to normal (false); calls nest.
    std::function<void(bool busy)> setBusy;
    // Shows the error window modally with its headline and details.
    std::function<void(const QString &caption, const QString &details)> showErrorWindow;
    // Closes a window (UnloadForm).
    std::function<void(QObject *window)> closeWindow;
    // Opens a control's list or finder, as F4 does.
    std::function<void(QObject *control)> openFinder;
};

// The report grid.
struct ReportService
{
    // Opens one report grid window modally and returns when it closes.
    std::function<void(QObject *owner, int kind, const QString &title, const QString &dateText, int code)>
        openGeneralReport;
    // Prints voucher `voucherId` (summary 0 full, -1 summed by account
    // group); false when nothing was printed. Filled by the report module.
    std::function<bool(QObject *window, qint64 voucherId, bool prepareOnly, const QString &text, bool printDirectly,
                       int summary)>
        printSanad;
    // Opens the ledger of one account and sub-heading (codes and name).
    std::function<void(QObject *window, const QString &accountCode, const QString &sarfaslCode, const QString &name)>
        showDaftarHS;
};

// The database upgrade: builds a newly created (empty) database from the
// template schema. Without it a new database stays empty.
using DatabaseBuilder = std::function<bool(Database &db)>;

ShellService &Shell();
FormService &Forms();
ReportService &Reports();
DatabaseBuilder &NewDatabaseBuilder();
