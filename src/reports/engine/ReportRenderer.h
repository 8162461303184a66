#pragma once

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportLayout.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class QPagedPaintDevice;

// What a print draws: a layout, its rows, the print header's fields and
// the title.
struct ReportContent
{
    ReportLayout layout;
    ReportDataset data;
    QVariantMap header; // {PRN.<column>} values; empty when the print has none
    QString title;
};

// False with `error` naming the first field the layout reads that neither
// the rows, the print header nor the engine offers.
bool CheckLayoutFields(const ReportContent &content, QString *error);

struct RenderResult
{
    bool ok = false;
    int pages = 0; // pages of one copy
    QString error;
};

// Draws the report onto `device` (a printer, its preview or a PDF writer),
// right to left: the page header on every page, the column headings above
// the rows of every page, group headers and footers, the totals once at
// the end, the page footer with "صفحه n از m". Rows never split across
// pages and long texts wrap inside their cells. `copies` repeats the whole
// report, so every device gets the copies asked for.
RenderResult RenderReport(QPagedPaintDevice &device, const ReportContent &content, int copies = 1);

// The program's amount format for amount fields; the report windows install
// it (until then amounts print as plain numbers).
using ReportAmountFormatter = std::function<QString(const QVariant &)>;
void SetReportAmountFormat(ReportAmountFormatter formatter);
QString ReportAmountText(const QVariant &value);
