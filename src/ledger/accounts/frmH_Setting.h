/*
 * Declares a settings window that loads its controls when it opens and closes itself after a
 * successful save.
 */
#pragma once

#include "ui/FormBase.h"

class Database;
class QCheckBox;
class QLineEdit;

// The company settings: title, backup folder and the automatic backup.
class frmH_Setting : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Setting(QWidget *parent = nullptr);
    explicit frmH_Setting(Database &main, QWidget *parent = nullptr);

    void L_Data();
    bool S_Data();
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;

private:
    // Held by reference, so the connection must outlive the window.
    Database &m_main;
    QLineEdit *m_title;
    QCheckBox *m_auto;
    QLineEdit *m_dir;
};
