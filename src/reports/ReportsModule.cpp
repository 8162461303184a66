/*
 * Connects the report windows and printers to the layers below by storing lambdas in the services
 * that Reports() and AccountTreeReports() return, and by registering window classes under their
 * names. The lambdas run later, when a lower layer calls them, and pass its arguments on to the
 * report module's own functions. The Reports() services take windows as QObject, so their lambdas
 * cast to QWidget and hand on null when the object is not a widget.
 */
#include "reports/ReportsModule.h"

#include "core/CoreServices.h"
#include "ledger/accounts/frmH_tree.h"
#include "reports/Gfrm_H_Daftar_H.h"
#include "reports/Gfrm_H_Daftar_HS.h"
#include "reports/Gfrm_H_Daftar_Roz.h"
#include "reports/Gfrm_H_Daftar_S.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/Gfrm_H_Trz_Maly.h"
#include "reports/LedgerBuilders.h"
#include "reports/LedgerPrinters.h"
#include "reports/PrintSanad.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPrinting.h"
#include "ui/WindowOpeners.h"

#include <QWidget>

namespace {
// The ledger reports: the report window and its kinds, the filter windows,
// the print sources and the ledgers the account tree opens.
void installLedgerReports()
{
    RegisterLedgerReportKinds();
    Reports().openGeneralReport = [](QObject *owner, int kind, const QString &title, const QString &dateText,
                                     int code) {
        GeneralReportRequest r;
        r.kind = kind;
        r.title = title;
        r.dateText = dateText;
        r.code = code;
        OpenReportWindow(qobject_cast<QWidget *>(owner), r);
    };
    // The compiler does not tie the string to the class, so renaming a window class leaves its
    // registered name as it was.
    RegisterWindowOpener<Gfrm_H_Trz_Maly>("Gfrm_H_Trz_Maly");
    RegisterWindowOpener<Gfrm_H_Daftar_Roz>("Gfrm_H_Daftar_Roz");
    RegisterWindowOpener<Gfrm_H_Daftar_H>("Gfrm_H_Daftar_H");
    RegisterWindowOpener<Gfrm_H_Daftar_S>("Gfrm_H_Daftar_S");
    RegisterWindowOpener<Gfrm_H_Daftar_HS>("Gfrm_H_Daftar_HS");
    // The tree gives only the account and its name; the ledger's further arguments go in empty or
    // zero.
    AccountTreeReports().showDaftarH = [](QWidget *owner, const QString &code, const QString &name) {
        ShowDaftarH(owner, code, name, {}, {}, QString(), 0);
    };
    AccountTreeReports().showDaftarHS = [](QWidget *owner, const QString &code, const QString &subHeadingCode,
                                           const QString &name) {
        ShowDaftarHS(owner, code, subHeadingCode, name, {}, {}, QString(), 0);
    };
}
} // namespace

void InstallReportsModule()
{
    InstallReportGridServices();
    InstallReportPrinting();
    // The voucher windows print through this, since they sit below the reports.
    Reports().printSanad = [](QObject *window, qint64 voucherId, bool prepareOnly, const QString &text,
                              bool printDirectly, int summary) {
        // The answer of PrintSanad goes back to the calling window unchanged.
        return PrintSanad(qobject_cast<QWidget *>(window), int(voucherId), prepareOnly, text, printDirectly, summary);
    };
    installLedgerReports();
    // The voucher window's F3 opens the ledger of the current line's account.
    Reports().showDaftarHS = [](QObject *window, const QString &accountCode, const QString &sarfaslCode,
                                const QString &name) {
        ShowDaftarHS(qobject_cast<QWidget *>(window), accountCode, sarfaslCode, name, {}, {}, QString(), 0);
    };
}
