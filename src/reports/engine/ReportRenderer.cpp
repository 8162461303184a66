/*
 * Draws a report on a paged device: it fills the fields of a layout's texts from the rows, the
 * print header and the page numbers, measures the result and places it on pages. RenderReport
 * works in two passes, because the page count must be known before a page is drawn: first it lines
 * up the body in one flow and gives each piece a page and a y, then it draws those pages once per
 * copy. Engine does the measuring and the drawing, and its height methods must stay in step with
 * its drawing methods. CheckLayoutFields belongs before RenderReport, which does not check the
 * fields itself.
 */
#include "reports/engine/ReportRenderer.h"

#include "platform/NumberToWords.h"
#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportEngineTexts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The one formatter that all reports share. It is empty until SetReportAmountFormat sets it.
ReportAmountFormatter &amountFormatter()
{
    static ReportAmountFormatter f;
    return f;
}

// The names CheckLayoutFields accepts without a column behind them. Each needs its own branch in
// Engine::fieldText; without one it would pass the check and then be looked up as a column.
const QStringList &builtins()
{
    static const QStringList names = {QStringLiteral("Title"), QStringLiteral("Page"), QStringLiteral("Pages"),
                                      QStringLiteral("PageOf"), QStringLiteral("RowNo")};
    return names;
}

bool isBuiltin(const QString &name)
{
    return builtins().contains(name, Qt::CaseInsensitive);
}

// Judges by the list of header columns, not by the header at hand, so a layout can pass the check
// while its header is empty.
bool headerOffers(const QString &column)
{
    return PrintHeaderColumns().contains(column, Qt::CaseInsensitive);
}

// Map keys are compared exactly, so the entries are walked to find the column in any letter case.
// Gives a null value when it is absent.
QVariant headerValue(const QVariantMap &header, const QString &column)
{
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Where a text is expanded: the row it reads (-1: none), the rows its sums
// cover, the page.
struct Scope
{
    int row = -1;
    int sumFrom = 0;
    // The same default as in ReportDataset::sum. scopeOf sets a real end only for a group footer.
    int sumTo = -1;
    int rowNo = 0;
    int page = 1;
    int pages = 1;
    bool amounts = false; // a column flagged `amount`
};

// Keeps references to the content and the device, so both must outlive it. The painter, dpi,
// width, height and family have to be set before anything is measured or drawn. Apart from font
// sizes, lengths are in device units.
struct Engine
{
    const ReportContent &c;
    QPagedPaintDevice &device;
    QPainter *painter = nullptr;
    qreal dpi = 72;
    qreal width = 0;
    qreal height = 0;
    QString family = {};

    // At 254 dpi one millimetre is 10 units, so mm(12) is 120.
    qreal mm(qreal v) const { return v * dpi / 25.4; }

    QFont font(qreal size, bool bold) const
    {
        QFont f(family);
        f.setPointSizeF(size > 0 ? size : c.layout.fontSize);
        f.setBold(bold);
        return f;
    }

    // The order of the tests decides: first the prefixes, then the built-in names, then the
    // dataset. A data column called Page is therefore not reached by {Page}.
    QString fieldText(const QString &name, const QString &format, const Scope &s) const
    {
        QVariant v;
        bool sum = false;
        if (name.startsWith(QLatin1String("PRN."), Qt::CaseInsensitive)) {
            v = headerValue(c.header, name.mid(4));
        } else if (name.startsWith(QLatin1String("Sum."), Qt::CaseInsensitive)) {
            v = c.data.sum(name.mid(4), s.sumFrom, s.sumTo);
            sum = true;
        } else if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
            v = c.title;
        } else if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0) {
            v = s.page;
        } else if (name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0) {
            v = s.pages;
        } else if (name.compare(QLatin1String("PageOf"), Qt::CaseInsensitive) == 0) {
            v = ReportEngineText::PageOf.arg(s.page).arg(s.pages);
        } else if (name.compare(QLatin1String("RowNo"), Qt::CaseInsensitive) == 0) {
            v = s.rowNo;
        } else {
            v = c.data.value(s.row, name);
        }
        // An empty value stays empty instead of being spelled as zero. The sign is dropped: -1500
        // is spelled like 1500.
        if (format == QLatin1String("words")) {
            if (v.isNull() || v.toString().trimmed().isEmpty())
                return {};
            return NumberToWords().convert(QString::number(qAbs(v.toLongLong())), 8);
        }
        // An explicit format wins. Without one, sums are drawn as amounts everywhere, and other
        // fields only in a column flagged `amount`.
        if (format == QLatin1String("amount") || (format.isEmpty() && (sum || s.amounts)))
            return ReportAmountText(v);
        return v.isNull() ? QString() : v.toString();
    }

    QString expand(const QString &text, const Scope &s) const
    {
        // Must stay equal to the pattern in FieldsOfText, which decides what CheckLayoutFields
        // gets to see.
        static const QRegularExpression field(QStringLiteral("\\{([A-Za-z0-9_.]+)(?::([a-z]+))?\\}"));
        QString out;
        qsizetype last = 0;
        auto it = field.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            // For "A{Page}B" on page 3 this adds "A", then "3", sets last to 7, and the "B"
            // follows after the loop. The matches come from the original text, so braces inside a
            // value are not expanded again.
            out += text.mid(last, m.capturedStart() - last);
            out += fieldText(m.captured(1), m.captured(2), s);
            last = m.capturedEnd();
        }
        out += text.mid(last);
        return out;
    }

    // Text boxes have a small inner margin so that wrapped text never
    // touches a frame.
    qreal pad() const { return mm(1.0); }

    // A word wider than its box (a long code in a narrow column) is drawn
    // smaller, down to two thirds of the size, and beyond that broken over
    // lines: never cut at the box's edges.
    QFont fitted(const QFont &f, qreal inner, const QString &text, int *wrap) const
    {
        *wrap = Qt::TextWordWrap;
        // Only single words are measured: a text of several words can wrap at its blanks, so the
        // widest word alone decides whether the font must shrink.
        qreal widest = 0;
        const QFontMetricsF fm(f, &device);
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, fm.horizontalAdvance(word));
        if (widest <= inner)
            return f;
        QFont smaller = f;
        const qreal size = f.pointSizeF();
        if (size > 0) {
            // With size 9 and inner 80, a widest word of 100 gives 7.2, which is above the limit
            // of 6 and is used as it is. A word of 150 would need 4.8, so the size stops at 6 and
            // the word is broken.
            smaller.setPointSizeF(qMax(size * 2 / 3, size * inner / widest));
            if (size * inner / widest >= size * 2 / 3)
                return smaller;
        }
        *wrap = Qt::TextWrapAnywhere;
        return smaller;
    }

    qreal textHeight(const QFont &f, qreal w, const QString &text) const
    {
        // The lower bound of 1 keeps the width positive in a column narrower than its two margins.
        const qreal inner = qMax<qreal>(1, w - 2 * pad());
        int wrap = 0;
        const QFont used = fitted(f, inner, text, &wrap);
        const QFontMetricsF fm(used, &device);
        // The height of 1e9 leaves the text free to grow downwards. A blank stands in for an empty
        // text so that it still measures as one line.
        const QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e9), wrap | Qt::AlignRight,
                                         text.isEmpty() ? QStringLiteral(" ") : text);
        // At least one line of the unshrunk font, so a cell whose text was made smaller is not
        // lower than a normal one.
        return qMax(r.height(), QFontMetricsF(f, &device).height()) + 2 * pad();
    }

    void drawText(const QRectF &box, const QFont &f, Qt::Alignment align, const QString &text, bool frame,
                  bool shade) const
    {
        // The shade goes first, since it would otherwise cover the frame and the text.
        if (shade)
            painter->fillRect(box, QColor(0xE0, 0xE0, 0xE0));
        if (frame)
            painter->drawRect(box);
        const QRectF inner = box.adjusted(pad(), pad(), -pad(), -pad());
        int wrap = 0;
        painter->setFont(fitted(f, qMax<qreal>(1, inner.width()), text, &wrap));
        // AlignAbsolute is needed because the painter runs right to left: without it Qt would swap
        // left and right. The font comes from the same fitting as in textHeight, so a box of the
        // measured width and height holds the text.
        painter->drawText(inner, int(align | Qt::AlignAbsolute | Qt::AlignVCenter) | wrap, text);
    }

    // Column boxes, the first column on the right.
    QList<QPair<qreal, qreal>> columnSpans() const
    {
        qreal shares = 0;
        for (const LayoutColumn &col : c.layout.columns)
            shares += col.share;
        QList<QPair<qreal, qreal>> spans;
        qreal right = width;
        for (const LayoutColumn &col : c.layout.columns) {
            // With a width of 100 and shares of 1 and 3, the first column is 25 wide and starts at
            // 75, the second is 75 wide and starts at 0.
            const qreal w = shares > 0 ? width * col.share / shares : 0;
            spans.append({right - w, w});
            right -= w;
        }
        return spans;
    }

    QString columnText(int i, const Scope &s) const
    {
        // A copy, so that the `amount` flag of one column does not reach the next.
        Scope cs = s;
        cs.amounts = c.layout.columns.at(i).amount;
        return expand(c.layout.columns.at(i).text, cs);
    }

    // The tallest cell sets the height of the whole row. A layout without columns gives 0, so its
    // rows take no room on the page.
    qreal rowHeight(const Scope &s, bool heading) const
    {
        const QFont f = font(0, heading);
        const auto spans = columnSpans();
        qreal h = 0;
        for (int i = 0; i < spans.size(); ++i)
            h = qMax(h, textHeight(f, spans.at(i).second,
                                   heading ? expand(c.layout.columns.at(i).heading, s) : columnText(i, s)));
        return h;
    }

    // All cells get the same h, which must come from rowHeight with the same scope, so that their
    // frames line up.
    void drawRow(qreal y, qreal h, const Scope &s, bool heading) const
    {
        const QFont f = font(0, heading);
        const auto spans = columnSpans();
        for (int i = 0; i < spans.size(); ++i) {
            const LayoutColumn &col = c.layout.columns.at(i);
            const QRectF box(spans.at(i).first, y, spans.at(i).second, h);
            drawText(box, f, heading ? Qt::AlignHCenter : col.align,
                     heading ? expand(col.heading, s) : columnText(i, s), true, heading);
        }
    }

    // The total row: the label across the columns before the first total
    // column, each total column's sum under it.
    QList<QPair<QRectF, QString>> totalCells(const LayoutItem &item, const Scope &s, qreal y, qreal h) const
    {
        QList<QPair<QRectF, QString>> cells;
        const auto spans = columnSpans();
        // The index of the first total column, or -1 when there is none.
        int first = -1;
        for (int i = 0; i < spans.size() && first < 0; ++i)
            if (c.layout.columns.at(i).total)
                first = i;
        // Without a total column the label becomes a single cell across the page.
        if (first < 0)
            return {{QRectF(0, y, width, h), expand(item.texts.value(0), s)}};
        // Columns run right to left, so the left edge of the column before the first total bounds
        // the label. With boxes at 75, 50 and 0 in a width of 100 and the third column summed, the
        // label covers 50 to 100. If the first column is itself a total, there is no room for a
        // label and it is not drawn.
        if (first > 0) {
            const qreal left = spans.at(first - 1).first;
            cells.append({QRectF(left, y, width - left, h), expand(item.texts.value(0), s)});
        }
        for (int i = first; i < spans.size(); ++i) {
            const LayoutColumn &col = c.layout.columns.at(i);
            QString text;
            if (col.total) {
                // The sum is that of the first field in the column's text; further fields in it
                // are not summed. A later column that is not a total gets an empty box.
                const QList<LayoutField> fields = FieldsOfText(col.text);
                if (!fields.isEmpty())
                    text = ReportAmountText(c.data.sum(fields.first().name, s.sumFrom, s.sumTo));
            }
            cells.append({QRectF(spans.at(i).first, y, spans.at(i).second, h), text});
        }
        return cells;
    }

    qreal itemHeight(const LayoutItem &item, const Scope &s) const
    {
        const QFont f = font(item.size, item.bold);
        switch (item.kind) {
        case ItemKind::Space:
            return mm(item.space);
        case ItemKind::Line:
            return textHeight(f, width, expand(item.texts.value(0), s));
        case ItemKind::Cells:
        case ItemKind::Signatures: {
            const qreal w = width / qMax<qsizetype>(1, item.texts.size());
            qreal h = 0;
            for (const QString &t : item.texts)
                h = qMax(h, textHeight(f, w, expand(t, s)));
            // The caption's height plus the room drawItem takes above it: 12 mm down to the line
            // and 1 mm below that. A 6 mm caption gives 20 mm in all and is drawn in the last 7.
            // Change these numbers together with those in drawItem.
            return item.kind == ItemKind::Signatures ? h + mm(14) : h;
        }
        case ItemKind::TotalRow: {
            qreal h = 0;
            // Only the widths and texts of the cells matter here, so y and h are passed as 0.
            for (const auto &cell : totalCells(item, s, 0, 0))
                h = qMax(h, textHeight(f, cell.first.width(), cell.second));
            return h;
        }
        }
        return 0;
    }

    void drawItem(const LayoutItem &item, const Scope &s, qreal y, qreal h) const
    {
        const QFont f = font(item.size, item.bold);
        switch (item.kind) {
        case ItemKind::Space:
            return;
        case ItemKind::Line:
            drawText(QRectF(0, y, width, h), f, item.align, expand(item.texts.value(0), s), item.frame, item.shade);
            return;
        case ItemKind::Cells:
        case ItemKind::Signatures: {
            const qsizetype n = qMax<qsizetype>(1, item.texts.size());
            const qreal w = width / n;
            for (qsizetype i = 0; i < item.texts.size(); ++i) {
                const QString text = expand(item.texts.at(i), s);
                // Counts from the right edge: of four cells in a width of 100, the first starts at
                // 75 and the last at 0. An empty signature text draws no line but keeps its place.
                const qreal left = width - (i + 1) * w;
                if (item.kind == ItemKind::Cells) {
                    drawText(QRectF(left, y, w, h), f, item.align, text, item.frame, item.shade);
                } else if (!text.trimmed().isEmpty()) {
                    // A signature line with its caption under it.
                    const qreal lineY = y + mm(12);
                    painter->drawLine(QPointF(left + w * 0.15, lineY), QPointF(left + w * 0.85, lineY));
                    drawText(QRectF(left, lineY + mm(1), w, h - mm(13)), f, Qt::AlignHCenter, text, false, false);
                }
            }
            return;
        }
        case ItemKind::TotalRow:
            // A label that shares the row with sums is set to the left, next to them. Only a label
            // alone across the page follows the item's own alignment.
            for (const auto &cell : totalCells(item, s, y, h))
                drawText(cell.first, f, cell.first.width() < width ? Qt::AlignLeft : item.align, cell.second, true,
                         item.shade);
            return;
        }
    }

    qreal bandHeight(const QList<LayoutItem> &band, const Scope &s) const
    {
        qreal h = 0;
        for (const LayoutItem &item : band)
            h += itemHeight(item, s);
        return h;
    }

    // Measures each item again with the scope it draws, and moves y down by that height.
    void drawBand(const QList<LayoutItem> &band, const Scope &s, qreal y) const
    {
        for (const LayoutItem &item : band) {
            const qreal h = itemHeight(item, s);
            drawItem(item, s, y, h);
            y += h;
        }
    }
};

// One thing placed in the body of a page.
struct Placed
{
    enum Kind { GroupHeader, Row, GroupFooter, Totals } kind;
    // For the totals this is the last row, or 0 when there are no rows.
    int row = 0;       // the row, or the first row of the group
    int groupEnd = 0;  // one past the group's last row
    int rowNo = 0;
    qreal y = 0;
    qreal h = 0;
};

struct Page
{
    // The row whose values the page header, the headings and the page footer show.
    int firstRow = 0;
    QList<Placed> placed;
};

} // namespace

// Replaces the formatter for all reports drawn afterwards. An empty one brings back the plain text
// of ReportAmountText.
void SetReportAmountFormat(ReportAmountFormatter formatter)
{
    amountFormatter() = std::move(formatter);
}

QString ReportAmountText(const QVariant &value)
{
    if (amountFormatter())
        return amountFormatter()(value);
    return value.isNull() ? QString() : value.toString();
}

// Needs the column names of the dataset but no rows, so an empty report is checked just as
// strictly. `error` must not be null and is written only on failure.
bool CheckLayoutFields(const ReportContent &content, QString *error)
{
    for (const LayoutField &f : FieldsOfLayout(content.layout)) {
        bool known = false;
        if (f.name.startsWith(QLatin1String("PRN."), Qt::CaseInsensitive))
            known = headerOffers(f.name.mid(4));
        else if (f.name.startsWith(QLatin1String("Sum."), Qt::CaseInsensitive))
            known = content.data.hasColumn(f.name.mid(4));
        else
            known = isBuiltin(f.name) || content.data.hasColumn(f.name);
        // Formats are compared exactly. Any other lower-case word after the colon is refused here,
        // as fieldText would pass over it in silence.
        if (!known || (!f.format.isEmpty() && f.format != QLatin1String("amount") &&
                       f.format != QLatin1String("words"))) {
            *error = ReportEngineText::FieldMissing + f.name;
            return false;
        }
    }
    // A total column takes the column to sum from the field in its text, so without a field there
    // is nothing to sum. The message names the heading instead.
    for (const LayoutColumn &col : content.layout.columns)
        if (col.total && FieldsOfText(col.text).isEmpty()) {
            *error = ReportEngineText::FieldMissing + col.heading;
            return false;
        }
    return true;
}

RenderResult RenderReport(QPagedPaintDevice &device, const ReportContent &content, int copies)
{
    RenderResult result;
    const ReportLayout &layout = content.layout;
    const qreal m = layout.marginMm;
    // Set before the painter begins, so that it holds from the first page on. The size of the
    // printable area read below depends on it.
    device.setPageLayout(QPageLayout(QPageSize(layout.pageSize), layout.orientation, QMarginsF(m, m, m, m),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        result.error = QStringLiteral("the device did not start a page");
        return result;
    }
    painter.setLayoutDirection(Qt::RightToLeft);
    painter.setRenderHint(QPainter::TextAntialiasing);

    Engine e{content, device};
    e.painter = &painter;
    e.dpi = device.logicalDpiY();
    const QRect paint = device.pageLayout().paintRectPixels(int(e.dpi));
    e.width = paint.width();
    e.height = paint.height();
    e.family = QGuiApplication::font().family();
    QPen pen(Qt::black);
    pen.setWidthF(e.mm(0.2));
    painter.setPen(pen);

    const ReportDataset &data = content.data;
    const int rows = int(data.rows.size());
    const bool grouped = !layout.groupColumn.isEmpty();
    const bool table = !layout.columns.isEmpty();

    // Heights that do not depend on the page: measured with the first row
    // and a wide page number.
    Scope probe;
    // With no rows the probe reads row -1, which stands for no row.
    probe.row = rows > 0 ? 0 : -1;
    probe.page = probe.pages = 999;
    // The 2 mm separate the header from the body and are left out when the layout has no page
    // header. The footer does the same.
    const qreal headerH = e.bandHeight(layout.pageHeader, probe) + (layout.pageHeader.isEmpty() ? 0 : e.mm(2));
    const qreal footerH = e.bandHeight(layout.pageFooter, probe) + (layout.pageFooter.isEmpty() ? 0 : e.mm(2));
    const qreal headingH = table ? e.rowHeight(probe, true) : 0;
    const qreal bodyTop = headerH + headingH;
    const qreal bodyBottom = e.height - footerH;

    // The body in reading order: group headers, rows, group footers, totals.
    QList<Placed> flow;
    for (int r = 0; r < rows;) {
        // A group is a run of neighbouring rows with equal values, so the rows must arrive sorted
        // on the group column. With A, A, B the first run is rows 0 to 1 and the second is row 2;
        // were they A, B, A, there would be three groups. Without grouping all rows form one run,
        // and so RowNo counts through the whole report instead of starting again at 1 in each
        // group.
        int end = r + 1;
        if (grouped)
            while (end < rows && data.value(end, layout.groupColumn) == data.value(r, layout.groupColumn))
                ++end;
        else
            end = rows;
        if (grouped && !layout.groupHeader.isEmpty())
            flow.append({Placed::GroupHeader, r, end, 0});
        for (int i = r; i < end; ++i)
            flow.append({Placed::Row, i, end, i - r + 1});
        if (grouped && !layout.groupFooter.isEmpty())
            flow.append({Placed::GroupFooter, r, end, 0});
        r = end;
    }
    // Added even when there are no rows, so an empty report still prints its totals band.
    if (!layout.totals.isEmpty())
        flow.append({Placed::Totals, qMax(0, rows - 1), rows, 0});

    const auto scopeOf = [&](const Placed &p) {
        Scope s;
        s.row = p.kind == Placed::Row || p.kind == Placed::GroupHeader || p.kind == Placed::GroupFooter
                    ? p.row
                    : (rows > 0 ? rows - 1 : -1);
        s.rowNo = p.rowNo;
        // Only the group footer narrows the sums, to the rows from the group's first up to
        // groupEnd, which is not included. The other pieces keep the default range.
        if (p.kind == Placed::GroupFooter) {
            s.sumFrom = p.row;
            s.sumTo = p.groupEnd;
        }
        return s;
    };
    // Uses the scope that drawing will use, except that the page numbers are not known yet and
    // stand at 1.
    const auto heightOf = [&](const Placed &p) {
        const Scope s = scopeOf(p);
        switch (p.kind) {
        case Placed::GroupHeader: return e.bandHeight(layout.groupHeader, s);
        case Placed::Row: return e.rowHeight(s, false);
        case Placed::GroupFooter: return e.bandHeight(layout.groupFooter, s);
        case Placed::Totals: return e.bandHeight(layout.totals, s);
        }
        return qreal(0);
    };

    // Starts with one page, so a report with an empty body still prints its page header and
    // footer.
    QList<Page> pages(1);
    qreal y = bodyTop;
    for (int i = 0; i < flow.size(); ++i) {
        Placed p = flow.at(i);
        p.h = heightOf(p);
        // A group header stays with its first row.
        const qreal need =
            p.h + (p.kind == Placed::GroupHeader && i + 1 < flow.size() ? heightOf(flow.at(i + 1)) : 0);
        // Take a body that ends at 1000, y at 960, a group header of 30 and a first row of 25: the
        // header alone would fit, but 1015 does not, so both move to the next page. A piece taller
        // than the whole body is placed on an empty page all the same, as a further break would
        // not help it.
        if (y + need > bodyBottom && !pages.last().placed.isEmpty()) {
            pages.append(Page{});
            y = bodyTop;
        }
        // Must be read before the piece is appended, while the page is still empty.
        if (pages.last().placed.isEmpty())
            pages.last().firstRow = p.row;
        p.y = y;
        y += p.h;
        pages.last().placed.append(p);
    }

    const int pageCount = int(pages.size());
    // Each copy is drawn whole before the next, with its page numbers starting again at 1. A count
    // of 0 or less still gives one copy.
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        for (int n = 0; n < pageCount; ++n) {
            // The painter's begin has already opened the first page, so a new one is asked for
            // before each page but that one.
            if ((copy > 0 || n > 0) && !device.newPage()) {
                result.error = QStringLiteral("the device did not start a new page");
                painter.end();
                return result;
            }
            const Page &page = pages.at(n);
            Scope s;
            s.row = rows > 0 ? page.firstRow : -1;
            s.page = n + 1;
            s.pages = pageCount;
            e.drawBand(layout.pageHeader, s, 0);
            if (table)
                e.drawRow(headerH, headingH, s, true);
            for (const Placed &p : page.placed) {
                // scopeOf leaves the page numbers at 1; the real ones are known only now that all
                // pages are laid out.
                Scope ps = scopeOf(p);
                ps.page = s.page;
                ps.pages = s.pages;
                switch (p.kind) {
                case Placed::GroupHeader: e.drawBand(layout.groupHeader, ps, p.y); break;
                case Placed::Row: e.drawRow(p.y, p.h, ps, false); break;
                case Placed::GroupFooter: e.drawBand(layout.groupFooter, ps, p.y); break;
                case Placed::Totals: e.drawBand(layout.totals, ps, p.y); break;
                }
            }
            // The 2 mm gap is part of footerH and lies above the footer, so the band itself ends
            // at the bottom of the printable area.
            e.drawBand(layout.pageFooter, s, e.height - footerH + e.mm(2));
        }
    }
    // Ending the painter completes the document, and this can still fail, so ok is set only
    // afterwards.
    if (!painter.end()) {
        result.error = QStringLiteral("the device did not finish the document");
        return result;
    }
    result.ok = true;
    // The pages of one copy, not of all copies together.
    result.pages = pageCount;
    return result;
}
