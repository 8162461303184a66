#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;
class QAbstractItemModel;
class QPrinter;
class QTableView;
class ReportGridModel;

// Grid colours of lists and reports.
namespace GridColour {
inline const QColor Debit(0, 0, 255);
inline const QColor Credit(255, 0, 0);
inline const QColor DebitAndCredit(193, 0, 0);
inline const QColor Heading(0xC8, 0xC8, 0xC8);
inline const QColor Tint(0xFF, 0xFF, 0xF1);
} // namespace GridColour

// "###,###,###,##0": groups of three, 0 shown as "0".
QString FormatGridAmount(const QVariant &value);

// Shows the rows of `sql` (its "?" bound to `values` in order) in `grid`
// through a ReportGridModel: the first page at once, the rest as the grid
// scrolls to them; headings from the query's column names. The debit and
// credit columns (-1: none) get the amount format, their colour and the
// font "H_Traffic"; the last `fontColumns` columns the font; `tint` a pale
// row colour; `shadeLast` the last column grey. False when the query failed
// (reported); the grid keeps what it showed.
bool FillReportGrid(QTableView *grid, Database &conn, const QString &sql, const QVariantList &values, bool tint,
                    int debitColumn, int creditColumn, int fontColumns, bool shadeLast);
// The same with `prepare` setting up the model before the statement runs
// (a row shaper).
bool FillReportGrid(QTableView *grid, Database &conn, const QString &sql, const QVariantList &values, bool tint,
                    int debitColumn, int creditColumn, int fontColumns, bool shadeLast,
                    const std::function<void(ReportGridModel &)> &prepare);

// Reads every row a model has still to fetch (printing), under the busy
// cursor. False when reading failed (then reported by the model's owner).
bool FetchAllGridRows(QAbstractItemModel *model);

struct GridPrintSettings
{
    QString company;
    QString address;
    QString caption;
    QString range;     // the range the report covers, under the caption
    QString totals;    // the totals line the window shows, after the last row
    QString user;      // who printed, in the footer as the other reports have it
    QString printDate; // the day printed, likewise
    // The model columns to print, the first on the right; empty: all of them.
    QList<int> columns;
    bool landscape = false;
};

// Lays the rows of `model` out on pages of `printer`, right to left: the
// company name, caption and range as header, the columns from the right
// with text aligned right and amounts as numbers, the totals line after the
// last row, "صفحه n از m", the user, the print date and the address as
// footer. Returns the number of
// pages (0 when nothing could be drawn).
int RenderGridPages(QPrinter &printer, const QAbstractItemModel &model, const GridPrintSettings &settings);

// A grid prints what it shows: its shown columns in their order, and the
// range and totals its window puts into these properties of the grid.
inline constexpr const char *GridPrintRangeProperty = "mvPrintRange";
inline constexpr const char *GridPrintTotalsProperty = "mvPrintTotals";

// The print preview of a grid, modal. An empty caption takes the caption of
// the grid's window and is written back. `landscape` non-zero lays the
// pages out in landscape.
void PreviewGrid(QTableView *grid, QString &caption, bool transparentBack, int landscape);

// Company name and address of the page header and footer of a grid print
// (start-up and the company settings set them).
void SetGridPrintCompany(const QString &name, const QString &address);

// Installs the two routines as the form framework's grid service.
void InstallReportGridServices();

// Puts `captions` ("a|b|c") over the columns of the grid's model, hides the
// columns of width 0 and gives the others their share of the grid's width.
// The caption model takes the filled model along when the grid is filled
// again.
void SetGridCaptions(QTableView *grid, const QString &captions, const QList<double> &widths);
