/*
 * Turns a check record into receipt text and paints that receipt on a paged device. ComposeReceipt
 * fills the labels and gets the body from BuildReceiptText; PrintReceipt then works from the
 * finished ReceiptContent alone and repeats the same drawing for each copy. Positions are kept in
 * twips and multiplied by one scale taken from the device, so the layout keeps its physical size
 * at any resolution. Nothing is remembered between calls.
 */
#include "treasury/checks/engine/Receipts.h"

#include "core/PersianDate.h"
#include "platform/NumberToWords.h"
#include "treasury/checks/engine/CheckPrintTexts.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

namespace T = CheckPrintText;

namespace {
// A receipt is read by people: the amount in groups of three digits.
QString grouped(const QString &amount)
{
    // Only a string made up wholly of digits is grouped. An amount that is empty or has a sign or
    // a point goes back as it came.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(amount).hasMatch())
        return amount;
    QString out = amount;
    // Going from right to left keeps the remaining positions valid, because an insertion shifts
    // only what stands behind it. 1234567 gets commas at 4 and then at 1, giving 1,234,567; 123
    // starts at 0, so the loop does not run and no comma leads the number.
    for (qsizetype at = out.size() - 3; at > 0; at -= 3)
        out.insert(at, QLatin1Char(','));
    return out;
}

// A memo typed without a leading blank would run into the date before it.
QString apart(const QString &memo)
{
    // The empty test must come first, since front() may not be called on an empty string. It also
    // keeps a missing memo from adding a stray blank.
    return memo.isEmpty() || memo.front().isSpace() ? memo : QLatin1Char(' ') + memo;
}
} // namespace

QString BuildReceiptText(int kind, const CheckPrintRecord &b, const QString &today)
{
    // The pair stays in the returned text; drawPiece swaps it for a line separator just before
    // painting.
    const QString lineBreak = QStringLiteral("\r\n");
    switch (kind) {
    case ResidCheckHandedOver: {
        QString text = T::Mablagh + grouped(b.Amount) + T::Rial + QLatin1Char('(') + b.AmountWords + QLatin1Char(')');
        text += T::ByCheckNo + b.Serial;
        text += T::AccountNo + b.AccountNumber;
        text += T::At + b.BankBranch;
        text += T::DatedOn + b.CheckDate;
        text += T::PayTo + b.Payee + apart(b.Memo);
        // This body carries two dates, the check's own above and the receipt's here. The other two
        // kinds put only b.CheckDate in the body.
        text += T::OnDate + today;
        // Without a name the whole phrase is dropped, so its label never stands without a value.
        if (!b.AccountName.isEmpty())
            text += T::ToAccount + b.AccountName;
        text += T::By + T::DottedName;
        text += T::Received;
        return text;
    }
    case ResidCashDocument: {
        // The words are made from the plain amount; the commas of grouped() are for the figures
        // only.
        const QString words = WordsConverter().convert(b.Amount, 8);
        QString text = T::Mablagh + grouped(b.Amount) + T::Rial + T::Equal + words + T::InCash;
        text += T::OnDate + b.CheckDate + apart(b.Memo);
        text += lineBreak;
        // The fields change their role with the kind. Here BankBranch follows the from-account
        // label and Payee the by label, while a received check opens with BankBranch and puts
        // Payee after the from-account label. The cases look alike but cannot be merged as they
        // stand.
        text += T::FromAccount + b.BankBranch;
        text += T::By + b.Payee;
        text += T::Received;
        return text;
    }
    case ResidCheckReceived: {
        const QString words = WordsConverter().convert(b.Amount, 8);
        QString text = T::ByThisReceipt + b.BankBranch;
        text += T::AccountNo + b.AccountNumber;
        text += T::SerialNo + b.Serial;
        text += T::AndAmount + grouped(b.Amount) + T::Rial + T::Equal + words;
        text += T::DatedOn + b.CheckDate + apart(b.Memo);
        text += lineBreak;
        text += T::FromAccount + b.Payee;
        text += T::Received;
        return text;
    }
    default:
        return {};
    }
}

ReceiptContent ComposeReceipt(int kind, const QString &title, const CheckPrintRecord &buffer, const QString &company,
                              const QString &today, const QString &time)
{
    ReceiptContent r;
    r.company = company;
    r.number = T::NumberLabel + buffer.DocNumber;
    r.date = T::DateLabel + today;
    r.stamp = today + QLatin1Char(' ') + time;
    r.title = title;
    r.body = BuildReceiptText(kind, buffer, today);
    r.signature = T::ReceiverSignature;
    r.name = kind == ResidCheckReceived ? QString() : buffer.AccountName;
    return r;
}

namespace {

// Draws one label, converting its place from twips and reading right to left. With `grow` the text
// is not wrapped and the box widens to hold it; without it the text wraps inside the given width.
void drawPiece(QPainter &p, const QPointF &origin, double scale, const ReceiptPlace &place, const QString &text,
               Qt::Alignment align, const QFont &font, bool grow)
{
    // The font goes in before the measuring below, because boundingRect measures with the
    // painter's current font.
    p.setFont(font);
    QRectF rect(origin.x() + place.left * scale, origin.y() + place.top * scale, place.width * scale,
                place.height * scale);
    QTextOption option(align | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(grow ? QTextOption::NoWrap : QTextOption::WordWrap);
    if (grow) {
        // A label that grows with its text keeps its centre or right edge.
        const double need = p.boundingRect(rect, text, option).width();
        // With a box 100 wide and text needing 140, extra is 40: a centred label gains 20 on each
        // side, any other moves its left edge 40 to the left.
        if (need > rect.width()) {
            const double extra = need - rect.width();
            if (align & Qt::AlignHCenter)
                rect.adjust(-extra / 2, 0, extra / 2, 0);
            else
                rect.adjust(-extra, 0, 0, 0);
        }
        // Measured again after the widening, so the height fits the final width. The box never
        // becomes lower than its place says.
        rect.setHeight(qMax(rect.height(), p.boundingRect(rect, text, option).height()));
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    p.drawText(rect, shown, option);
}

} // namespace

bool PrintReceipt(QPagedPaintDevice &device, const ReceiptContent &r, int copies, QString *error)
{
    // The layout is set before the painter begins, so that the first page already has it. With
    // zero margins the offset below counts from the paper's corner.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&device)) {
        if (error)
            *error = QStringLiteral("the printer could not be opened");
        return false;
    }
    // An inch has 1440 twips. At 1200 dots per inch the scale is 0.8333, and the 360 twips of the
    // origin become 300 dots. The horizontal resolution serves both directions.
    const double scale = device.logicalDpiX() / 1440.0;
    const QPointF origin(360 * scale, 360 * scale);
    QFont base(QStringLiteral("Traffic"));
    base.setPointSizeF(9.75);
    base.setBold(true);
    QFont company = base;
    company.setPointSizeF(12);
    QFont small(QStringLiteral("Tahoma"));
    small.setPointSizeF(6);
    // AlignAbsolute makes this the physical right edge; Qt would otherwise mirror a plain
    // AlignRight to the left in right-to-left text.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;

    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second copy on. Asking on the first pass would leave a blank sheet in front.
        if (copy > 0 && !device.newPage()) {
            p.end();
            if (error)
                *error = QStringLiteral("the printer refused a new page");
            return false;
        }
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        const ReceiptPlace &fr = ReceiptFramePlace;
        p.drawRect(
            QRectF(origin.x() + fr.left * scale, origin.y() + fr.top * scale, fr.width * scale, fr.height * scale));
        p.drawLine(QPointF(origin.x() + ReceiptRuleLeft * scale, origin.y() + ReceiptRuleTop * scale),
                   QPointF(origin.x() + ReceiptRuleRight * scale, origin.y() + ReceiptRuleTop * scale));
        // Company and body wrap inside their boxes; the six labels drawn with `grow` may become
        // wider than theirs.
        drawPiece(p, origin, scale, ReceiptCompanyPlace, r.company, Qt::AlignHCenter, company, false);
        drawPiece(p, origin, scale, ReceiptNumberPlace, r.number, right, base, true);
        drawPiece(p, origin, scale, ReceiptDatePlace, r.date, right, base, true);
        drawPiece(p, origin, scale, ReceiptTitlePlace, r.title, Qt::AlignHCenter, base, true);
        drawPiece(p, origin, scale, ReceiptStampPlace, r.stamp, right, small, true);
        drawPiece(p, origin, scale, ReceiptBodyPlace, r.body, right, base, false);
        drawPiece(p, origin, scale, ReceiptSignaturePlace, r.signature, Qt::AlignHCenter, base, true);
        drawPiece(p, origin, scale, ReceiptNamePlace, r.name, Qt::AlignHCenter, base, true);
    }
    // A device may report trouble only when the job is closed, so success is not known before
    // end() returns.
    if (!p.end()) {
        if (error)
            *error = QStringLiteral("the printer did not finish the page");
        return false;
    }
    return true;
}
