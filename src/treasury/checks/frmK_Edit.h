#pragma once

#include "ui/FormBase.h"

class QComboBox;

// The layout chooser: lists the stored check layouts and "طرح جديد", and
// opens the designer on the chosen one. With no check pending it puts the
// sample check into CheckPrintBuffer, so layouts can be designed over it.
class frmK_Edit : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Edit(QWidget *parent = nullptr);

    void fillList();
    void cmdSelect_Click();

protected:
    void formLoad() override;
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QComboBox *m_list;
};
