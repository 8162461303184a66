#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

// A report layout: one small UTF-8 text file per layout name. Lines are
// "keyword options | text | text ..."; "#" starts a comment line.
//
//   layout Sanad                      the layout's own name (informative)
//   source VoucherLines               the data source, by the name the code
//                                     registered (never SQL)
//   page A4 portrait margin=12 font=9 paper, orientation, margins in mm,
//                                     base font size in points
//   group Code_S                      rows are grouped on a column
//   band pageheader | groupheader | detail | groupfooter | totals | pagefooter
//
// Items of a band (the detail band holds columns; the others the rest):
//   line [opts] | text                one line across the page
//   cells [opts] | text | text ...    equal cells, the first on the right
//   signatures [opts] | text ...      captions under signature lines
//   space <mm>                        a gap
//   column share=<n> [opts] | heading | text
//                                     a detail column; columns run right to
//                                     left and share the width by `share`
//   totalrow [opts] | label           the label under the columns before
//                                     the first `total` column, the sums
//                                     under the total columns
// Options: align=right|center|left, size=<pt>, bold, frame, shade, and for
// columns amount (the program's amount format) and total (summed).
//
// Texts hold fields in braces: {Column} of the data source, {PRN.Column}
// of the print header, {Sum.Column}, {Title}, {Page}, {Pages}, {RowNo};
// ":amount" or ":words" after a name formats it as an amount or spells it
// in words ("{Sum.Bed:words}").

enum class ItemKind { Line, Cells, Signatures, Space, TotalRow };

struct LayoutItem
{
    ItemKind kind = ItemKind::Line;
    Qt::Alignment align = Qt::AlignRight;
    qreal size = 0; // points; 0 is the layout's base size
    bool bold = false;
    bool frame = false;
    bool shade = false;
    qreal space = 0; // mm, for Space
    QStringList texts;
};

struct LayoutColumn
{
    QString heading;
    QString text;
    qreal share = 1;
    Qt::Alignment align = Qt::AlignRight;
    bool amount = false;
    bool total = false;
};

struct ReportLayout
{
    QString name;
    QString source;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal marginMm = 12;
    qreal fontSize = 9;
    QString groupColumn;
    QList<LayoutItem> pageHeader;
    QList<LayoutItem> groupHeader;
    QList<LayoutColumn> columns;
    QList<LayoutItem> groupFooter;
    QList<LayoutItem> totals;
    QList<LayoutItem> pageFooter;
};

// Reads a layout text. False with `error` naming the line when the text is
// not a layout; `out` is then left unspecified.
bool ParseReportLayout(const QString &text, ReportLayout *out, QString *error);

// A field reference of a text: name (with its "PRN." or "Sum." part) and
// the format after ":".
struct LayoutField
{
    QString name;
    QString format;
};
QList<LayoutField> FieldsOfText(const QString &text);
// Every field the layout's texts name.
QList<LayoutField> FieldsOfLayout(const ReportLayout &layout);
