/*
 * Asks for printer, copies and title, and leaves the answer in shared state: PrintOk, PrintTitle
 * and CurrentPrinter(). ShowPrintDialog resets that state, then lets an installed handler answer
 * or runs frmPrint modally. In the dialog, print() stores the choices and unloads the form, while
 * leave() stores a refusal. The PDF entry stands last in the printer list and takes its file name
 * from a replaceable chooser.
 */
#include "reports/frmPrint.h"

#include "core/DataAccess.h"
#include "core/WorkingState.h"
#include "reports/CurrentPrinter.h"
#include "reports/PrintTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Stays false when the dialog closes by a way other than print(), since ShowPrintDialog clears it
// first.
bool PrintOk = false;
QString PrintTitle;

namespace {
PrintDialogHandler &handler()
{
    static PrintDialogHandler h;
    return h;
}
PdfFileChooser defaultPdfChooser()
{
    return [](QWidget *owner, const QString &proposed) {
        return QFileDialog::getSaveFileName(owner, PrintText::PdfChooserTitle, proposed, PrintText::PdfFilter);
    };
}

PdfFileChooser &pdfChooser()
{
    static PdfFileChooser chooser = defaultPdfChooser();
    return chooser;
}
} // namespace

frmPrint::frmPrint(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(PrintText::PrintCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto *frame = new QGroupBox(PrintText::ChoosePrinter, this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_printers = new QComboBox(frame);
    m_printers->setObjectName(QStringLiteral("Combo1"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_printers);

    auto *copiesLabel = new QLabel(PrintText::Copies, this);
    m_copies = new QLineEdit(QStringLiteral("1"), this);
    m_copies->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    SetKeyFilter(m_copies, KeyFilter::Digits);
    m_title = new QLineEdit(this);
    m_title->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    // Enter in the title box goes to the print button.
    m_title->setProperty("mvOwnEnter", true);

    auto *settings = new QPushButton(PrintText::PrintSettings, this);
    settings->setObjectName(QStringLiteral("cmdSetPrint"));
    m_print = new QPushButton(PrintText::Print, this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    auto *exit = new QPushButton(PrintText::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));

    auto *fields = new QGridLayout;
    fields->addWidget(copiesLabel, 0, 0);
    fields->addWidget(m_copies, 0, 1);
    fields->addWidget(m_title, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(settings);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_copies, &QLineEdit::textChanged, this, &frmPrint::copiesChanged);
    connect(m_title, &QLineEdit::returnPressed, m_print, [this] { m_print->setFocus(); });
    connect(m_print, &QPushButton::clicked, this, &frmPrint::print);
    connect(exit, &QPushButton::clicked, this, &frmPrint::leave);
}

void frmPrint::formLoad()
{
    FormBase::formLoad();
    const QStringList printers = PrinterCatalogue() ? PrinterCatalogue()() : QStringList();
    // A PDF file is always there to print on, beside the installed printers.
    m_printers->addItems(printers);
    m_printers->addItem(PrintText::PdfPrinter);
    // A remembered output file means the last choice was the PDF entry, so it wins over the
    // printer name.
    const bool toFile = !CurrentPrinter().outputFile.isEmpty();
    int current = toFile ? -1 : printers.indexOf(CurrentPrinter().name);
    // With printers A and B the list has three entries: a file selects index 2, the name B index 1
    // and an unknown name index 0. With no printers the PDF entry is the sole one, at index 0.
    if (current < 0)
        current = toFile || printers.isEmpty() ? m_printers->count() - 1 : 0;
    m_printers->setCurrentIndex(current);
    m_title->setText(PrintTitle);
}

void frmPrint::copiesChanged(const QString &text)
{
    // The number the text starts with; never below 1.
    const qint64 n = qMax<qint64>(1, qint64(LeadingValue(ToAsciiDigits(text))));
    const QString fixed = QString::number(n);
    // setText raises textChanged again; the comparison ends that second round, because the text
    // then equals its corrected form.
    if (fixed != text)
        m_copies->setText(fixed);
}

void frmPrint::print()
{
    const QStringList printers = PrinterCatalogue() ? PrinterCatalogue()() : QStringList();
    // The PDF entry is known by its position, so a printer with the same caption can't be mistaken
    // for it. formLoad must keep adding it last.
    if (m_printers->currentIndex() == m_printers->count() - 1) {
        // The file is asked here; no file chosen keeps the dialog open.
        QString proposed = m_title->text().trimmed();
        // These characters can't stand in a Windows file name, and a slash would split the path:
        // "Sales 1/2" is proposed as "Sales 1-2".
        proposed.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
        const QString file = pdfChooser()(
            this, QDir(QDir::homePath())
                      .filePath((proposed.isEmpty() ? PrintText::PrintCaption : proposed) + QStringLiteral(".pdf")));
        if (file.isEmpty())
            return;
        // The ending is compared without regard to case, so "a.PDF" stays as it is and "a" becomes
        // "a.pdf".
        CurrentPrinter().outputFile =
            file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf");
        CurrentPrinter().fileChosen = true;
    } else if (printers.contains(m_printers->currentText())) {
        CurrentPrinter().name = m_printers->currentText();
        // Clearing the file matters: a leftover path would make formLoad select the PDF entry next
        // time.
        CurrentPrinter().outputFile.clear();
    }
    // The digits need no conversion here, because copiesChanged has already rewritten the box in
    // ASCII.
    CurrentPrinter().copies = qMax(1, qRound(LeadingValue(m_copies->text())));
    PrintTitle = m_title->text();
    PrintOk = true;
    UnloadForm(this);
}

void frmPrint::leave()
{
    PrintOk = false;
    UnloadForm(this);
}

PdfFileChooser SetPdfFileChooser(PdfFileChooser chooser)
{
    PdfFileChooser previous = std::move(pdfChooser());
    // An empty chooser is replaced by the default, so print() can call the result without testing
    // it.
    pdfChooser() = chooser ? std::move(chooser) : defaultPdfChooser();
    return previous;
}

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler h)
{
    PrintDialogHandler previous = std::move(handler());
    // An empty handler is stored as it is and brings the real dialog back, as ShowPrintDialog
    // tests for it.
    handler() = std::move(h);
    return previous;
}

bool ShowPrintDialog(QWidget *owner, QString &title)
{
    // The caller's title changes only here. What the user types in the dialog comes back through
    // PrintTitle, not through this reference.
    if (title.isEmpty() && owner)
        title = owner->window()->windowTitle();
    PrintOk = false;
    PrintTitle = title;
    // Cleared for each print, so that true afterwards means a file was picked during this one.
    CurrentPrinter().fileChosen = false;
    if (handler()) {
        // The handler's return value has the last word: it overwrites a PrintOk that the handler
        // set itself.
        PrintOk = handler()(owner, title);
        return PrintOk;
    }
    frmPrint dialog(owner);
    ShowForm(&dialog, true);
    return PrintOk;
}
