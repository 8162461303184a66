#pragma once

#include "ui/FormBase.h"
#include "core/UserSession.h"

class Database;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The opening picture and the login. Accepted after a login; rejected when
// the user leaves, which ends the program.
class frmSplash : public FormBase
{
    Q_OBJECT
public:
    // `main` is where users are looked up (the main connection when null).
    explicit frmSplash(Database *main = nullptr, const MasterLoginSetting &master = LoadMasterLoginSetting(),
                       QWidget *parent = nullptr);

    // The login check; true when a user (or the master login) is in.
    bool L_Data();
    void cmdSelect_Click();
    void cmdExit_Click();

    // One step of the fade-in (the timer's tick).
    void tick();
    bool fieldsShown() const;
    int fadeStep() const { return m_step; }
    bool secondPass() const { return m_secondPass; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    Database *m_main;
    MasterLoginSetting m_master;
    QLabel *m_image;
    QProgressBar *m_progress;
    QTimer *m_timer;
    QFrame *m_frame;
    QLineEdit *m_code;
    QLineEdit *m_password;
    QPushButton *m_select;
    QPushButton *m_exit;
    QLabel *m_version;
    QLabel *m_company;
    int m_step = 2;
    bool m_alpha = false;
    bool m_secondPass = false;
};
