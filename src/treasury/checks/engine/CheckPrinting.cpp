/*
 * Places the fields of a check layout on paper and paints them. PrintCheckFields fixes the page
 * first, asks CheckFieldOnPaper for each printed field's rectangle in twips, scales that to device
 * units and hands it to DrawCheckField. Positions stay in twips until that last scaling, so the
 * placement does not depend on the printer's resolution.
 */
#include "treasury/checks/engine/CheckPrinting.h"

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

namespace {

// A point is 1/72 inch and a twip 1/1440 inch.
constexpr double TwipsPerPoint = 20;
// The designer stands 11600 twips wide while it prints the horizontal feed.
constexpr double HorizontalPageTwips = 11600;
constexpr double VerticalRightInset = 100 - 50;
constexpr double VerticalTop = 100;

QColor rgbColour(quint32 value)
{
    return QColor::fromRgb(CheckColourRgb(value));
}

// The first letter with a direction of its own is a left-to-right one.
bool readsFromTheLeft(const QString &text)
{
    // Digits, blanks and signs are passed over. A text without letters, or an empty one, ends up
    // right to left.
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return true;
        case QChar::DirR:
        case QChar::DirAL:
            return false;
        default:
            break;
        }
    }
    return false;
}
} // namespace

QPageLayout CheckPageLayout(CheckFeed feed, const QPageLayout &current)
{
    if (feed == CheckFeed::Vertical)
        return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    // A printer that reports no valid page size is given A4.
    QPageSize size = current.pageSize().isValid() ? current.pageSize() : QPageSize(QPageSize::A4);
    return QPageLayout(size, current.orientation(), QMarginsF(0, 0, 0, 0));
}

QRectF CheckFieldOnPaper(const CheckLayout &layout, int index, CheckFeed feed, const QSizeF &pageTwips)
{
    const CheckField &f = layout.fields[size_t(index)];
    QPointF origin;
    // A layout 10000 twips wide has a surface of 9600, so it starts at (11600 - 9600) / 2 = 1000,
    // and a field with left 500 lands at 1500. In the vertical feed the start is counted back from
    // the page's right edge instead.
    if (feed == CheckFeed::Horizontal)
        origin = QPointF((HorizontalPageTwips - layout.surfaceWidth()) / 2, 0);
    else
        origin = QPointF(pageTwips.width() - layout.surfaceWidth() - VerticalRightInset, VerticalTop);
    return QRectF(origin.x() + f.left, origin.y() + f.top, f.width, f.height);
}

void DrawCheckField(QPainter &painter, const QRectF &rect, const CheckField &field, const QString &text)
{
    painter.save();
    if (!field.transparent())
        painter.fillRect(rect, rgbColour(field.back));
    QFont font(field.font);
    // QFont does not accept a size of zero or less, so such a field gets 12 points.
    font.setPointSizeF(field.size > 0 ? field.size : 12);
    font.setBold(field.bold);
    font.setItalic(field.italic);
    painter.setFont(font);
    painter.setPen(rgbColour(field.fore));
    Qt::Alignment align = Qt::AlignTop;
    switch (field.align) {
    case 0:
        // Without AlignAbsolute Qt swaps left and right for right-to-left text.
        align |= Qt::AlignLeft | Qt::AlignAbsolute;
        break;
    case 2:
        align |= Qt::AlignHCenter;
        break;
    default:
        align |= Qt::AlignRight | Qt::AlignAbsolute;
        break;
    }
    QTextOption option(align);
    // A field read from the left (the amount with its Latin rial mark) keeps
    // its order; the rest reads from the right.
    option.setTextDirection(readsFromTheLeft(text) ? Qt::LeftToRight : Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    // Text longer than its field is cut at the edge instead of running into a neighbour; restore()
    // drops the clip again.
    painter.setClipRect(rect);
    painter.drawText(rect, text, option);
    painter.restore();
}

bool PrintCheckFields(QPagedPaintDevice &device, const CheckLayout &layout, const CheckFieldTextArray &texts,
                      CheckFeed feed, int copies, QString *error)
{
    const QPageLayout page = CheckPageLayout(feed, device.pageLayout());
    // Set before the painter opens the device, so that the first page already has this layout.
    device.setPageLayout(page);
    const QSizeF pageTwips = page.fullRect(QPageLayout::Point).size() * TwipsPerPoint;

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("the printer could not be opened");
        return false;
    }
    // Twips from the paper's corner to device units.
    const double scaleX = device.logicalDpiX() / 1440.0;
    const double scaleY = device.logicalDpiY() / 1440.0;
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        // begin() has already opened the first page, so a new one is asked for from the second
        // copy on.
        if (copy > 0 && !device.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("the printer refused a new page");
            return false;
        }
        for (int i = 0; i < CheckFieldCount; ++i) {
            const CheckField &f = layout.fields[size_t(i)];
            if (!f.printed())
                continue;
            const QRectF twips = CheckFieldOnPaper(layout, i, feed, pageTwips);
            // At 600 dpi, 1440 twips become 600 units. The axes scale separately because their
            // resolutions may differ.
            const QRectF rect(twips.x() * scaleX, twips.y() * scaleY, twips.width() * scaleX, twips.height() * scaleY);
            DrawCheckField(painter, rect, f, texts[size_t(i)]);
        }
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("the printer did not finish the page");
        return false;
    }
    return true;
}
