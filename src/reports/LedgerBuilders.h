#pragma once

#include "reports/engine/LedgerReports.h"

#include <QString>
#include <QStringList>

class QWidget;

// The ledger builders: each makes the ledger request of its subject, works
// out its date and voucher range captions afresh, and opens the report
// window on it (kind 5, 6 or 7) modally over `owner`. `printTexts` are the
// account code and name and the sub-heading code and name the ledger's
// print carries. The lines are narrowed by `lines` and `range`; the opening
// balance sums what lies before `beforeDate` / `beforeNumber` under `lines`.
void ShowDaftarH(QWidget *owner, const QString &accountCode, const QString &name, const LineTerms &lines,
                 const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber,
                 const QStringList &printTexts = {});
void ShowDaftarS(QWidget *owner, qint64 subHeadingId, const QString &name, const LineTerms &lines,
                 const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber,
                 const QStringList &printTexts = {});
void ShowDaftarHS(QWidget *owner, const QString &accountCode, const QString &subHeadingCode, const QString &name,
                  const LineTerms &lines, const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber,
                  const QStringList &printTexts = {});

// The request and captions a builder would open, without opening it.
struct LedgerOpening
{
    LedgerRequest request;
    QString title;
    QString dateRange;
    QString codeRange;
};
LedgerOpening PrepareLedger(const LedgerSubject &subject, const QString &name, const LineTerms &lines,
                            const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber);
