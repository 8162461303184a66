/*
 * Declares the window for measuring units, a standard record window with a single name field that
 * supplies its own loading, checking, saving and deleting.
 */
#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;

// The units of measure.
class frm_A_TVahed : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frm_A_TVahed(QWidget *parent = nullptr);
    frm_A_TVahed(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    QLineEdit *m_name;
};
