#pragma once

#include "ui/FormBase.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The answer of the print dialog: PrintOk is true only when the user left
// it with its print button; PrintTitle is the title confirmed there and
// keeps its value between prints (a direct print uses the last one).
extern bool PrintOk;
extern QString PrintTitle;

// The print dialog: printer, copies (never below 1) and title. Opened only
// by ShowPrintDialog.
class frmPrint : public FormBase
{
    Q_OBJECT
public:
    explicit frmPrint(QWidget *parent = nullptr);

protected:
    void formLoad() override;

private:
    void copiesChanged(const QString &text);
    void print();
    void leave();

    QComboBox *m_printers;
    QLineEdit *m_copies;
    QLineEdit *m_title;
    QPushButton *m_print;
};

// Asks for printer, copies and title before a print; true when the user
// chose to print. An empty `title` becomes the owner's caption, written back.
bool ShowPrintDialog(QWidget *owner, QString &title);

// Who answers ShowPrintDialog: the dialog by default; tests install a
// handler that answers from a script (it sets PrintTitle and the current
// printer as the dialog would, and returns whether to print). Returns the
// handler it replaces.
using PrintDialogHandler = std::function<bool(QWidget *owner, const QString &title)>;
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// Who names the file when the dialog's PDF printer is chosen (the proposed
// path in, the chosen one out, empty when cancelled): a file dialog by
// default; an empty chooser restores it. Returns the chooser it replaces.
using PdfFileChooser = std::function<QString(QWidget *owner, const QString &proposed)>;
PdfFileChooser SetPdfFileChooser(PdfFileChooser chooser);
