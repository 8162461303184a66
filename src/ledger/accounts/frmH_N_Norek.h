#pragma once

#include "ui/FormBase.h"

#include <functional>

class Database;
class QComboBox;
class QLineEdit;

// The account dialog: one new or edited account of the level NorekLevel
// under NorekEditParentCode (NorekEditArgs). After every save it calls its
// opener's reload (FrmHHH) and stays open for the next sibling.
class frmH_N_Norek : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_N_Norek(QWidget *parent = nullptr);
    explicit frmH_N_Norek(Database &db, QWidget *parent = nullptr);

    void L_Data();
    void S_Data(qint64 id, bool &ok);
    void cmdSave_Click();
    void cmdExit_Click();

    // The opener's reload, called after each save.
    std::function<void()> FrmHHH;
    qint64 accountId() const { return m_id; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void proposeSegment();

    Database &m_db;
    qint64 m_id = 0;
    int m_level = 1;
    QLineEdit *m_parent;
    QLineEdit *m_segment;
    QLineEdit *m_name;
    QComboBox *m_kind;
};
