#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;
class QPushButton;

// The item-group levels: number, name and segment length of each. The
// engine keeps stored codes meaningful; the level cache follows every save
// and the closing of the window.
class Frm_A_Sotoh : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit Frm_A_Sotoh(QWidget *parent = nullptr);
    Frm_A_Sotoh(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    void proposeCode() override;
    void afterSave() override;
    bool removeRow(qint64 id) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_length;
    QPushButton *m_colorButton;
    int m_color = 0;
};
