#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QPlainTextEdit;
class QGroupBox;

// The error window: the headline, and the details behind the ">>" button.
class frmError : public QDialog
{
    Q_OBJECT
public:
    frmError(const QString &caption, const QString &details, QWidget *parent = nullptr);

    bool detailsShown() const;

public slots:
    void cmdOK_Click();
    void cmdExit_Click();
    void cmdMore_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_lblCap;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdMore;
    QPlainTextEdit *m_txtMore;
};

// Installs the data-access layer's window services of this library: the
// error window and the hourglass.
void InstallDataAccessWindows();
