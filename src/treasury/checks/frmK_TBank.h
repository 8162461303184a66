#pragma once

#include "ui/StandardRecordWindow.h"

class QLineEdit;

// The banks (as institutions): one name each. Bank accounts and received
// checks refer to a bank by its id, so a bank in use is not deleted.
class frmK_TBank : public StandardRecordWindow
{
    Q_OBJECT
public:
    explicit frmK_TBank(QWidget *parent = nullptr);
    frmK_TBank(Database &db, QWidget *parent);

protected:
    void L_Data(qint64 id) override;
    bool validate() override;
    bool S_Data(qint64 id, qint64 *savedId) override;
    bool removeRow(qint64 id) override;

private:
    QLineEdit *m_name;
};
