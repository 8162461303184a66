/*
 * Both functions write this workstation's header row through WritePrintHeader and pass its result
 * to written(), which reports a failure and turns the outcome into a bool.
 */
#include "reports/SavePrintHeader.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/WorkingState.h"

#include <QWidget>

namespace {
bool written(QWidget *window, Database &db, const DbResult &r, const QString &sender)
{
    if (r)
        return true;
    HandleDbError(window, r.error, db.dialect(), sender, r.sql);
    return false;
}
} // namespace

bool SavePrintHeader(Database &db, const QString &nameP, const QString &titr, const QString &matn,
                     const QString &matn1, const QString &matn2, const QString &emza1, const QString &emza2,
                     const QString &emza3, const QString &emza4)
{
    PrintHeaderTexts texts;
    texts.nameP = nameP;
    texts.titr = titr;
    texts.matn = matn;
    texts.matn1 = matn1;
    texts.matn2 = matn2;
    texts.withCaptions({emza1, emza2, emza3, emza4});
    // A failure is reported with a null window, since this function is given none.
    return written(nullptr, db, WritePrintHeader(db, WorkstationNo, PrnSanad, texts, 1, -9),
                   QStringLiteral("SavePrintHeader"));
}

bool PreparePrintHeader(QWidget *window, int kind, const PrintHeaderTexts &texts)
{
    // The period connection is fetched here, whereas SavePrintHeader writes on the database its
    // caller passes.
    Database &db = FiscalConnection();
    return written(window, db, WritePrintHeader(db, WorkstationNo, kind, texts), QStringLiteral("PreparePrintHeader"));
}
