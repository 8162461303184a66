#pragma once

#include "inventory/stock/NoteWindow.h"

class QLineEdit;
class Z_Date;

// The production formula editor: number, date, name, description and the
// materials for one unit of product. A save is one transaction.
class frm_A_Sabad : public NoteWindow
{
    Q_OBJECT
public:
    // `code` 0 opens in browse mode for a new formula.
    frm_A_Sabad(Database &db, qint64 code, QWidget *parent = nullptr);

    void cmdNew_Click();
    void cmdSave_Click();
    bool S_Data();
    qint64 code() const { return m_code; }

protected:
    void loadDocument(qint64 code) override;
    void afterNewLine() override;

private:
    void SMA();
    void L_Data(qint64 code);

    qint64 m_code = 0;
};
