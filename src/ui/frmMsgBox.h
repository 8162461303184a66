#pragma once

#include "ui/FormBase.h"

class QFrame;
class QLabel;
class QPushButton;

// The program's message box, shown by ShowMessage once InstallMessageBox has
// made it the message handler. Types: 0 notice, 1 warning, 4 error (OK and
// Cancel); 2 warning question, 3 question, 5 error question (OK, No and
// Cancel, No focused). Answers 6 (OK), 7 (No), 2 (Cancel, Esc, F12, close).

// Shared with the window: what to show, and the answer.
extern QString MsgPrompt;
extern int MsgType;
extern QString MsgTitle;
extern int MsgResult;

class frmMsgBox : public FormBase
{
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget *parent = nullptr);

public slots:
    void cmdSelect_Click();
    void cmdNO_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;
    void formActivate() override;

private:
    QLabel *m_lblCap;
    QLabel *m_image[3];
    QFrame *m_frOK;
    QPushButton *m_cmdSelect;
    QPushButton *m_cmdNO;
    QPushButton *m_cmdExit;
};

// Makes the message box the handler of ShowMessage, and Qt's input box the
// handler of AskText; the app calls it at start.
void InstallMessageBox();

// Shows the message box and answers 6, 7 or 2. A null title stands for the
// program's title.
int ShowMessageBox(const QString &prompt, int type, const QString &title);

// The 60 x 60 badge of a message: 0 red cross, 1 green check mark,
// 2 yellow exclamation mark (Image1, Image2, Image3).
QPixmap MessageBadge(int image, qreal devicePixelRatio = 1.0);
