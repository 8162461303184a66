/*
 * Shows a receipt in a fixed-size window and prints it on request. formLoad composes the content
 * once into m_receipt, and both the labels and PrintReceipt take it from there, so the paper
 * carries the time at which the window was opened, not that of printing. The eight labels are
 * known by index alone: the places in the constructor and the texts in formLoad must keep the same
 * order.
 */
#include "treasury/checks/frmK_Resid.h"

#include "core/WorkingState.h"
#include "reports/frmPrint.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/CheckPrinter.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "ui/FormControls.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTime>

namespace {

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips.
constexpr double TwipsPerPixel = 15;

// Each of the four values is cut to a whole pixel on its own, so a part of a pixel is dropped, not
// rounded.
QRect pixels(const ReceiptPlace &p)
{
    return QRect(int(p.left / TwipsPerPixel), int(p.top / TwipsPerPixel), int(p.width / TwipsPerPixel),
                 int(p.height / TwipsPerPixel));
}

} // namespace

frmK_Resid::frmK_Resid(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Resid"));
    setWindowTitle(CheckPrintText::ResidCaption);
    setFixedSize(int(ReceiptWidth / TwipsPerPixel), int(ReceiptHeight / TwipsPerPixel));
    QFont font(QStringLiteral("Traffic"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(pixels(ReceiptFramePlace));
    auto *rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(int(ReceiptRuleLeft / TwipsPerPixel), int(ReceiptRuleTop / TwipsPerPixel),
                      int((ReceiptRuleRight - ReceiptRuleLeft) / TwipsPerPixel), 2);

    const ReceiptPlace places[8] = {ReceiptCompanyPlace, ReceiptNumberPlace, ReceiptDatePlace,      ReceiptBodyPlace,
                                    ReceiptStampPlace,   ReceiptTitlePlace,  ReceiptSignaturePlace, ReceiptNamePlace};
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(ControlArrayName(QStringLiteral("Label1"), i));
        label->setGeometry(pixels(places[i]));
        // The company, title, signature and name are centred. The others need AlignAbsolute,
        // because Qt mirrors a plain AlignRight to the left in a right-to-left layout.
        const bool centred = i == 0 || i == 5 || i == 6 || i == 7;
        label->setAlignment((centred ? Qt::AlignHCenter : (Qt::AlignRight | Qt::AlignAbsolute)) | Qt::AlignTop);
        m_labels[size_t(i)] = label;
    }
    // Only the body may run over several lines.
    m_labels[3]->setWordWrap(true);
    QFont company = font;
    company.setPointSizeF(12);
    m_labels[0]->setFont(company);
    QFont small(QStringLiteral("Tahoma"));
    small.setPointSizeF(6);
    m_labels[4]->setFont(small);

    auto *print = new QPushButton(CheckPrintText::Print, this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    // In pixels this is 584, 200, 73, 29. The exit button starts at 504 and ends at 577, which
    // leaves a gap of 7 between them.
    print->setGeometry(8760 / 15, 3000 / 15, 1095 / 15, 435 / 15);
    auto *exit = new QPushButton(CheckPrintText::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setGeometry(7560 / 15, 3000 / 15, 1095 / 15, 435 / 15);
    connect(print, &QPushButton::clicked, this, &frmK_Resid::cmdPrint_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_Resid::formLoad()
{
    // The receipt takes no skin.
    const QString time = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    m_receipt = ComposeReceipt(ResidKind, ResidTitle, CheckPrintBuffer, CompanyName, Today, time);
    const QString texts[8] = {m_receipt.company, m_receipt.number, m_receipt.date,      m_receipt.body,
                              m_receipt.stamp,   m_receipt.title,  m_receipt.signature, m_receipt.name};
    for (int i = 0; i < 8; ++i) {
        QString shown = texts[i];
        // Only the shown copy gets plain line feeds; m_receipt keeps its own line ends for
        // PrintReceipt.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_labels[size_t(i)]->setText(shown);
    }
    for (int i : {4, 5, 6, 7}) {
        // These labels grow with their text.
        QLabel *label = m_labels[size_t(i)];
        const int need = label->sizeHint().width();
        if (need > label->width()) {
            const int extra = need - label->width();
            const QRect g = label->geometry();
            // The stamp (4) is right-aligned, so it grows to the left and keeps its right edge.
            // The centred labels grow on both sides about their middle: an extra of 7 gives 3 on
            // the left and 4 on the right, so an odd pixel is not lost.
            label->setGeometry(i == 4 ? g.adjusted(-extra, 0, 0, 0) : g.adjusted(-extra / 2, 0, extra - extra / 2, 0));
        }
    }
}

void frmK_Resid::cmdPrint_Click()
{
    QString title;
    // Cancelling the print dialog leaves the receipt open and m_printed as it was.
    if (!ShowPrintDialog(this, title))
        return;
    // The window closes whether or not the print succeeded, so the outcome is kept in m_printed
    // for printed() to report.
    m_printed = PrintCheckJob(this, windowTitle(), CheckPrintText::ReceiptPrintFailed,
                              [this](QPagedPaintDevice &device, int copies, QString *error) {
                                  return PrintReceipt(device, m_receipt, copies, error);
                              });
    UnloadForm(this);
}
