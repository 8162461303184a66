/*
 * Turns a ledger's subject, terms and captions into a report request and opens the report window
 * on it. The three Show functions differ in the subject they fill, the kind number and the default
 * print texts; each passes through PrepareLedger and then the local open. PrepareLedger opens
 * nothing, so it also serves a caller that wants just the request and its captions.
 */
#include "reports/LedgerBuilders.h"

#include "core/Connections.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/engine/ReportEngineTexts.h"

namespace {

// The result of OpenReportWindow is dropped, since a failed first fill has been reported by then.
// The call returns when the report window closes.
void open(QWidget *owner, const LedgerOpening &opening, int kind, const QStringList &printTexts)
{
    GeneralReportRequest r;
    r.kind = kind;
    r.title = opening.title;
    r.ledger = opening.request;
    r.dateRange = opening.dateRange;
    r.codeRange = opening.codeRange;
    r.ledgerTexts = printTexts;
    OpenReportWindow(owner, r);
}

} // namespace

LedgerOpening PrepareLedger(const LedgerSubject &subject, const QString &name, const LineTerms &lines,
                            const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber)
{
    LedgerOpening o;
    o.request.subject = subject;
    o.request.lines = lines;
    o.request.range = range;
    o.request.beforeDate = beforeDate;
    o.request.beforeNumber = beforeNumber;
    o.title = LedgerTitle(subject.kind, name);
    // The captions belong to this ledger alone: a range typed is told as
    // typed, anything else as the lines found.
    QString found = RangeCaption(FiscalConnection(), subject, lines, range, o.codeRange);
    o.dateRange = range.byDate ? ReportEngineText::FromDate + range.dateFrom + ReportEngineText::ToDate + range.dateTo
                               : found;
    if (range.byNumber)
        o.codeRange = ReportEngineText::FromVoucher + QString::number(range.numberFrom) + ReportEngineText::ToVoucher +
                      QString::number(range.numberTo);
    return o;
}

void ShowDaftarH(QWidget *owner, const QString &accountCode, const QString &name, const LineTerms &lines,
                 const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber, const QStringList &printTexts)
{
    LedgerSubject s;
    s.kind = LedgerSubject::Account;
    s.accountCode = accountCode;
    // The four print texts go by position, so an unused one is passed as an empty string and not
    // left out.
    open(owner, PrepareLedger(s, name, lines, range, beforeDate, beforeNumber), 5,
         printTexts.isEmpty() ? QStringList{accountCode, name, QString(), QString()} : printTexts);
}

void ShowDaftarS(QWidget *owner, qint64 subHeadingId, const QString &name, const LineTerms &lines,
                 const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber, const QStringList &printTexts)
{
    LedgerSubject s;
    s.kind = LedgerSubject::SubHeading;
    s.subHeadingId = subHeadingId;
    // Here `name` belongs to the sub-heading and therefore takes the fourth place.
    open(owner, PrepareLedger(s, name, lines, range, beforeDate, beforeNumber), 6,
         printTexts.isEmpty() ? QStringList{QString(), QString(), QString(), name} : printTexts);
}

void ShowDaftarHS(QWidget *owner, const QString &accountCode, const QString &subHeadingCode, const QString &name,
                  const LineTerms &lines, const RangeTerms &range, const QString &beforeDate, qint64 beforeNumber,
                  const QStringList &printTexts)
{
    LedgerSubject s;
    s.kind = LedgerSubject::AccountAndSubHeading;
    s.accountCode = accountCode;
    s.subHeadingCode = subHeadingCode;
    // One name arrives for two codes and is printed as the account's; a caller that has the
    // sub-heading's name too passes its own printTexts.
    open(owner, PrepareLedger(s, name, lines, range, beforeDate, beforeNumber), 7,
         printTexts.isEmpty() ? QStringList{accountCode, name, subHeadingCode, QString()} : printTexts);
}
