#pragma once

#include "ui/FormBase.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
struct SelectionConfig;

// The editor of one row of a code table with a code, a name and a
// description (projects, cost centres, sub-headings). Configured by the
// selection context; SelId becomes -1 after a save. In link mode (type 3)
// it also links the heading to the account SelParentId.
class frmH_Sel_New : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Sel_New(QWidget *parent = nullptr);

    void L_Data(qint64 id);
    void S_Data(qint64 id, bool &ok);
    void cmdSave_Click();
    void cmdExit_Click();

    QLineEdit *box(int index) const;
    QString proposedCode() const { return m_proposed; }
    qint64 existingHeading() const { return m_existing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool linkMode() const;
    QString nextCode() const;
    void codeLeft();
    bool checkFilled(QLineEdit *box);
    bool checkCode();

    const SelectionConfig *m_config = nullptr;
    int m_type = 0;
    qint64 m_rowId = 0;
    qint64 m_parentId = 0;
    qint64 m_existing = 0; // link mode: the heading the typed code belongs to
    QString m_proposed;
    QLineEdit *m_code, *m_name, *m_desc;
    QPushButton *m_save, *m_exit;
};
