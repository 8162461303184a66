#pragma once

#include "shell/UserRules.h"
#include "ui/FormBase.h"

class Database;
class QComboBox;
class QLineEdit;

// Edits one shortcut button of the logged-in user: its caption, its target
// (a title of the shortcut catalogue, no free text) and its tooltip.
class frmUserSC : public FormBase
{
    Q_OBJECT
public:
    // `index` is the button's number, `currentName` its target now.
    frmUserSC(Database &main, int userId, int index, const QString &currentName, QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();
    bool S_Data();
    // The stored shortcut after a save.
    const ShortcutRecord &saved() const { return m_saved; }
    bool wasSaved() const { return m_wasSaved; }

protected:
    // A key in the target list, once a target is chosen, goes on to the caption.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &m_main;
    int m_userId;
    int m_index;
    QLineEdit *m_caption;
    QLineEdit *m_tip;
    QComboBox *m_target;
    ShortcutRecord m_saved;
    bool m_wasSaved = false;
};
