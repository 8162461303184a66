#pragma once

#include "ui/FormBase.h"

class QComboBox;
class QLineEdit;

// Where the databases are: "(Local)" for the embedded engine, or a
// PostgreSQL host (with "\" and a port when not the default), its login,
// password and the data folder. Saving writes "Setting.Inf".
class frmZ_Server : public FormBase
{
    Q_OBJECT
public:
    explicit frmZ_Server(QWidget *parent = nullptr);

    // Writes the file and closes; false (the window stays) when the server
    // box is empty or the file cannot be written.
    bool cmdSave_Click();
    void cmdExit_Click();

    // The data folder with its closing separator.

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load_Server();

    QComboBox *m_server;
    QLineEdit *m_login;
    QLineEdit *m_password;
    QLineEdit *m_dataDir;
};
