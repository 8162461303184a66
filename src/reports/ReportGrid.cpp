/*
 * Fills table views from SQL statements and puts their rows on paper. A fill opens a new
 * ReportGridModel and hands it to the view only once the query has succeeded; further pages are
 * read as the view asks for them. SetGridCaptions may lay a caption proxy over that model, so the
 * preview and printing code works with whatever model the view holds. PreviewGrid collects its
 * settings from the view, the view's properties and the stored company texts, reads the remaining
 * rows, then has RenderGridPages paint them on request. InstallReportGridServices offers the fill
 * and the preview through GridHooks.
 */
#include "reports/ReportGrid.h"

#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/SqlConsole.h"
#include "core/UpgradeReport.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportTexts.h"
#include "ui/AmountFormat.h"
#include "ui/GridColumns.h"
#include "ui/frmSQL.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace {
// The page header and footer heights are measured in this family, so another font also changes how
// many rows fit on a page.
const char *const HeaderFontFamily = "Traffic";

// The statement may come from the console: its values stay out of the logs,
// also where the engine quotes the statement in its message.
void reportFailure(const QSqlError &e, Dialect dialect, const QString &sql)
{
    ReportTypedStatementFailure(QStringLiteral("FillReportGrid"), e, dialect, sql);
}
} // namespace

// Text that does not parse as a number comes back unchanged, including amounts that already hold
// group commas. NULL reads as empty text and so stays blank, unlike a real 0.
QString FormatGridAmount(const QVariant &value)
{
    bool ok = false;
    const double d = value.toString().toDouble(&ok);
    if (!ok)
        return value.toString();
    // The grid shows a zero where the amount fields show nothing.
    const QString text = FormatAmount(d);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Passes an empty function, which the longer overload tests for and skips.
bool FillReportGrid(QTableView *grid, Database &conn, const QString &sql, const QVariantList &values, bool tint,
                    int debitColumn, int creditColumn, int fontColumns, bool shadeLast)
{
    return FillReportGrid(grid, conn, sql, values, tint, debitColumn, creditColumn, fontColumns, shadeLast, {});
}

// The look and `prepare` must be in place before open(): it already reads the first rows and
// passes them through the row shaper, whose headings replace those of the query.
bool FillReportGrid(QTableView *grid, Database &conn, const QString &sql, const QVariantList &values, bool tint,
                    int debitColumn, int creditColumn, int fontColumns, bool shadeLast,
                    const std::function<void(ReportGridModel &)> &prepare)
{
    BusyCursor busy;
    auto *model = new ReportGridModel(grid);
    ReportGridModel::Look look;
    look.debitColumn = debitColumn;
    look.creditColumn = creditColumn;
    look.fontColumns = fontColumns;
    look.shadeLast = shadeLast;
    model->setLook(look);
    if (prepare)
        prepare(*model);
    if (!model->open(conn, sql, values)) {
        // Copied before the delete, since the error lives in the model.
        const QSqlError error = model->lastError();
        delete model;
        reportFailure(error, conn.dialect(), sql);
        return false;
    }
    // A later page that cannot be read is reported once the view is done
    // asking for it, not from inside its painting.
    QObject::connect(
        model, &ReportGridModel::fetchFailed, model,
        [model](const QSqlError &error) { reportFailure(error, model->dialect(), model->statement()); },
        Qt::QueuedConnection);
    // A view does not own its model, so the replaced one has to be removed here. Only a model
    // parented to this grid is deleted; one that belongs elsewhere is left alone. Deleting a
    // caption proxy takes its source model, a child of it, along.
    QAbstractItemModel *old = grid->model();
    grid->setModel(model);
    if (old && old->parent() == grid)
        old->deleteLater();
    // The statements name their columns from the left, the row number last,
    // as a grid that is not mirrored shows them; in a right-to-left window
    // the row number stands on the right and the row reads from the right.
    ShowColumnsFromTheRight(grid);
    // The row number is a column of the statement's own.
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(GridColour::Heading.name()));
    grid->setAlternatingRowColors(tint);
    // Both palette roles get the same colour, so the rows are tinted evenly instead of striped.
    if (tint) {
        QPalette p = grid->palette();
        p.setColor(QPalette::Base, GridColour::Tint);
        p.setColor(QPalette::AlternateBase, GridColour::Tint);
        grid->setPalette(p);
    }
    return true;
}

bool FetchAllGridRows(QAbstractItemModel *model)
{
    if (!model)
        return false;
    BusyCursor busy;
    if (auto *grid = qobject_cast<ReportGridModel *>(model))
        return grid->fetchAll();
    // A ReportGridModel beneath a caption proxy ends up here, because the cast sees the proxy; the
    // proxy forwards both calls. The loop also ends after a failed read, since the model then
    // marks itself complete and emits fetchFailed.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return true;
}

// Measures first and draws second: heights and column widths give the rows per page and the page
// count, which the footer of the first page already needs. A model without rows still yields one
// page with the column headings.
int RenderGridPages(QPrinter &printer, const QAbstractItemModel &model, const GridPrintSettings &settings)
{
    // Set before the painter begins, so that the first page already has this layout.
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 7, 7), QPageLayout::Millimeter);
    printer.setDocName(ReportText::JobName);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    painter.setLayoutDirection(Qt::RightToLeft);
    // The painter's origin is the corner of the printable area, so the rectangle is moved to 0,0;
    // otherwise the margins would count twice.
    const QRectF page = printer.pageLayout()
                            .paintRectPixels(printer.resolution())
                            .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    // Dots per millimetre: at 600 dpi 600 / 25.4 is about 23.6, which makes `pad` about 28 dots.
    const qreal mm = printer.resolution() / 25.4;
    const qreal pad = 1.2 * mm; // text keeps clear of the cell borders

    QFont headerFont(QLatin1String(HeaderFontFamily), 10, QFont::Bold);
    QFont cellFont(QApplication::font().family(), 9);
    QFont boldCell = cellFont;
    boldCell.setBold(true);
    const QFontMetricsF hm(headerFont, &printer);
    // Measured for the printer and in the bold font, the wider case, as headings and totals are
    // drawn in it.
    const QFontMetricsF cm(boldCell, &printer);
    const qreal lineH = cm.height() * 1.5;
    const int headerLines = settings.range.isEmpty() ? 2 : 3;
    // Each heading line takes 1.2 font heights and 0.5 stays free above the table: 2.9 heights for
    // two lines, 4.1 with a range.
    const qreal headerH = hm.height() * (1.2 * headerLines + 0.5);
    const qreal footerH = hm.height() * 1.6;
    const qreal tableTop = page.top() + headerH;
    const qreal tableBottom = page.bottom() - footerH;

    QList<int> columns = settings.columns;
    if (columns.isEmpty()) {
        for (int c = 0; c < model.columnCount(); ++c)
            columns << c;
    }
    // Counts the rows fetched so far, so a model that reads in pages must be read to its end
    // before this call.
    const int rows = model.rowCount();
    const auto cellText = [&](int r, int c) { return model.index(r, c).data().toString(); };
    // Amounts and counts read as numbers: aligned on their last digit.
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    // An alignment given by the model wins, reduced to its horizontal part. Otherwise the text
    // decides: "-1,234.50" matches as a number and goes left, "12/5" does not and goes right.
    const auto alignOf = [&](int r, int c, const QString &text) {
        const QVariant given = model.index(r, c).data(Qt::TextAlignmentRole);
        if (given.isValid())
            return Qt::Alignment(given.toInt()) & Qt::AlignHorizontal_Mask;
        return number.match(text).hasMatch() ? Qt::Alignment(Qt::AlignLeft) : Qt::Alignment(Qt::AlignRight);
    };

    // Column widths: by content, scaled to the page width.
    QList<qreal> widths(columns.size(), 0.0);
    // The natural width is the heading or the widest of the first 200 cells, plus padding on both
    // sides; the limit keeps long reports from being measured in full.
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        widths[i] = cm.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()) + 2 * pad;
        for (int r = 0; r < qMin(rows, 200); ++r)
            widths[i] = qMax(widths[i], cm.horizontalAdvance(cellText(r, c)) + 2 * pad);
    }
    qreal total = 0;
    for (qreal w : widths)
        total += w;
    // Stretches or shrinks the columns alike: widths 300, 100 and 100 on a page 1000 wide become
    // 600, 200 and 200. Without columns the total is 0 and must not be divided by.
    const qreal scale = total > 0 ? page.width() / total : 1.0;
    for (qreal &w : widths)
        w *= scale;

    const int totalsLines = settings.totals.isEmpty() ? 0 : 1;
    // One line goes to the column headings: room for 40 lines gives 39 rows. The minimum of 1
    // keeps the division below valid on a very short page.
    const int rowsPerPage = qMax(1, int((tableBottom - tableTop) / lineH) - 1);
    // Rounds up, counting the totals as one more row. With 39 rows per page, 78 rows need 2 pages,
    // but 3 with totals: (78 + 1 + 38) / 39. The totals line then stands alone on the last page.
    const int pages = qMax(1, (rows + totalsLines + rowsPerPage - 1) / rowsPerPage);

    // Starts at the right edge and moves left, so the first entry of `columns` is the rightmost.
    // For the heading `r` is not used.
    const auto drawRow = [&](qreal y, int r, bool heading) {
        qreal x = page.right();
        for (int i = 0; i < columns.size(); ++i) {
            const QRectF cell(x - widths[i], y, widths[i], lineH);
            const QString text =
                heading ? model.headerData(columns[i], Qt::Horizontal).toString() : cellText(r, columns[i]);
            if (heading)
                painter.fillRect(cell, GridColour::Heading);
            painter.drawRect(cell);
            const Qt::Alignment align = heading ? Qt::Alignment(Qt::AlignHCenter) : alignOf(r, columns[i], text);
            // AlignAbsolute keeps left and right as chosen; the painter's right-to-left direction
            // would otherwise swap them.
            painter.drawText(cell.adjusted(pad, 0, -pad, 0), int(align | Qt::AlignAbsolute | Qt::AlignVCenter), text);
            x -= widths[i];
        }
    };

    for (int p = 0; p < pages; ++p) {
        // The painter already starts on a first page, so a break is needed only between pages.
        if (p > 0)
            printer.newPage();
        painter.setFont(headerFont);
        qreal top = page.top();
        QStringList heading = {settings.company, settings.caption};
        if (!settings.range.isEmpty())
            heading << settings.range;
        for (const QString &line : heading) {
            painter.drawText(QRectF(page.left(), top, page.width(), hm.height() * 1.2), Qt::AlignHCenter, line);
            top += hm.height() * 1.2;
        }
        painter.setFont(boldCell);
        qreal y = tableTop;
        drawRow(y, -1, true);
        y += lineH;
        painter.setFont(cellFont);
        const int first = p * rowsPerPage;
        for (int r = first; r < qMin(rows, (p + 1) * rowsPerPage); ++r) {
            drawRow(y, r, false);
            y += lineH;
        }
        if (totalsLines && p == pages - 1) {
            const QRectF line(page.left(), y, page.width(), lineH);
            painter.setFont(boldCell);
            painter.fillRect(line, GridColour::Heading);
            painter.drawRect(line);
            painter.drawText(line.adjusted(pad, 0, -pad, 0), int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter),
                             settings.totals);
        }
        painter.setFont(headerFont);
        const QRectF footer(page.left(), page.bottom() - hm.height() * 1.2, page.width(), hm.height() * 1.2);
        painter.drawText(footer, int(Qt::AlignRight | Qt::AlignAbsolute), ReportText::PageOf.arg(p + 1).arg(pages));
        painter.drawText(footer, int(Qt::AlignLeft | Qt::AlignAbsolute), settings.address);
        if (!settings.user.isEmpty() || !settings.printDate.isEmpty())
            painter.drawText(footer, int(Qt::AlignHCenter),
                             ReportText::PrintedBy.arg(settings.user, settings.printDate));
    }
    painter.end();
    return pages;
}

namespace {
// Shared by SetGridPrintCompany, which writes through the reference, and PreviewGrid, which reads
// it; empty until set.
QString &companyName()
{
    static QString name;
    return name;
}
QString &companyAddress()
{
    static QString address;
    return address;
}
} // namespace

void PreviewGrid(QTableView *grid, QString &caption, bool transparentBack, int landscape)
{
    Q_UNUSED(transparentBack); // the preview always prints on white
    if (!grid || !grid->model())
        return;
    if (caption.isEmpty())
        caption = grid->window()->windowTitle();
    GridPrintSettings settings;
    settings.company = companyName();
    settings.address = companyAddress();
    settings.caption = caption;
    // A property that was not set reads as empty text, and the page then has no range or totals
    // line.
    settings.range = grid->property(GridPrintRangeProperty).toString();
    settings.totals = grid->property(GridPrintTotalsProperty).toString();
    settings.landscape = landscape != 0;
    settings.user = UserName;
    settings.printDate = Today;
    // What the grid shows, in its order from the right: no hidden column
    // (ids kept for drilling down) reaches the paper.
    const QHeaderView *header = grid->horizontalHeader();
    // Walks the visual positions and stores model columns, so a moved column prints where it is
    // shown: order 2, 0, 1 with column 0 hidden gives 2, 1.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            settings.columns << c;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, grid->window());
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowTitle(ReportText::PreviewCaption + caption);
    QAbstractItemModel *model = grid->model();
    // The pages hold every row, not only those the grid has shown.
    FetchAllGridRows(model);
    // The dialog may ask for the pages more than once, so each request lays them out from the
    // start. The settings are copied into the lambda; the model is only pointed to and must
    // outlive the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [model, settings](QPrinter *p) { RenderGridPages(*p, *model, settings); });
    dialog.exec();
}

// Takes effect with the next preview, as an open one works on its own copy of the settings.
void SetGridPrintCompany(const QString &name, const QString &address)
{
    companyName() = name;
    companyAddress() = address;
}

void InstallReportGridServices()
{
    // The lambda selects the overload without `prepare`, so a fill through the hook cannot set a
    // row shaper.
    GridHooks().fillReportGrid = [](QTableView *grid, Database &conn, const QString &sql, const QVariantList &values,
                                    bool tint, int debit, int credit, int fonts, bool shade) {
        return FillReportGrid(grid, conn, sql, values, tint, debit, credit, fonts, shade);
    };
    GridHooks().previewGrid = PreviewGrid;
}

namespace {

// Replaces only the displayed column headings; sections beyond the caption list, other roles and
// the cells come from the source model.
class CaptionProxy : public QIdentityProxyModel
{
public:
    CaptionProxy(const QStringList &captions, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_captions(captions)
    {
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
            return m_captions.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QStringList m_captions;
};

} // namespace

void SetGridCaptions(QTableView *grid, const QString &captions, const QList<double> &widths)
{
    QAbstractItemModel *source = grid->model();
    if (!source)
        return;
    const QStringList texts = captions.split(QLatin1Char('|'));
    // Parented to the grid because FillReportGrid checks that parent before it deletes a replaced
    // model.
    auto *model = new CaptionProxy(texts, grid);
    model->setSourceModel(source);
    source->setParent(model); // the next fill replaces both
    grid->setModel(model);
    // Shares of the room inside the frame, row header and scroll bar; no
    // column narrower than its heading, the widest giving way when the
    // headings need more.
    const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalHeader()->sizeHint().width() -
                     grid->verticalScrollBar()->sizeHint().width();
    // Width of the caption plus 24 pixels of room. `i` must lie within `texts`, which the loop
    // below ensures.
    const auto heading = [&](int i) {
        return grid->horizontalHeader()->fontMetrics().horizontalAdvance(texts.at(i)) + 24;
    };
    // `used` sums the widths given out and `widest` names the column that absorbs the difference.
    // With room 800 and widths 400, 320 and 90, `used` is 810 and the first column shrinks to 390.
    int used = 0, widest = -1;
    for (int i = 0; i < texts.size() && i < model->columnCount(); ++i) {
        const double w = i < widths.size() ? widths.at(i) : 0;
        // A column without an entry in `widths` counts as 0 and is hidden too. A negative width
        // shows the column but leaves its size alone.
        grid->setColumnHidden(i, w == 0);
        if (w <= 0)
            continue;
        // With room 800, a share of 0.25 gives 200; a share of 0.1 gives 80, which a heading of 90
        // raises to 90.
        const int width = std::max(int(w * room), heading(i));
        grid->setColumnWidth(i, width);
        used += width;
        if (widest < 0 || width > grid->columnWidth(widest))
            widest = i;
    }
    // The widest column takes what the shares leave, or gives way when the
    // headings need more, so the columns fill the grid's width.
    if (widest >= 0 && used != room)
        grid->setColumnWidth(widest, std::max(heading(widest), grid->columnWidth(widest) + (room - used)));
    // And keeps doing so when the cells make another column wider.
    if (widest >= 0)
        SetGridElasticColumn(grid, widest);
}
