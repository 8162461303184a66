#pragma once

#include "core/UserRights.h"
#include "ui/FormBase.h"

#include <QList>
#include <array>

class Database;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

// The users and their rights. The rights boxes are built from the menu
// table, one per position of each rights string, so a box always stands for
// the position the menus read. Passwords are typed, never shown: leaving
// them empty on an existing user keeps the stored one.
class frmTUser : public FormBase
{
    Q_OBJECT
public:
    explicit frmTUser(QWidget *parent = nullptr);
    frmTUser(Database &main, QWidget *parent = nullptr);

    void SMA();
    void L_Data(int id);
    bool S_Data();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    // The first administrator of a new installation: a new user with every
    // box checked, in edit mode.
    void prepareFirstAdministrator();

    int shownId() const { return m_id; }
    // The boxes of a family, position k + 1 in element k.
    const QList<QCheckBox *> &boxes(RightsFamily family) const { return m_boxes[family]; }
    // Whether the last save wrote a row.
    bool savedOnce() const { return m_saved; }

protected:
    void formLoad() override;

private:
    void build();
    void buildTab(RightsFamily family, const QString &array, const QString &caption);
    void Load_S_BIN(RightsFamily family, const QString &rights);
    QString Save_S_BIN(RightsFamily family) const;
    bool editing() const;

    Database &m_main;
    int m_id = 0;
    bool m_saved = false;
    QLineEdit *m_txt[4];
    QTabWidget *m_tabs;
    QTableWidget *m_grid;
    std::array<QList<QCheckBox *>, RightsFamilyCount> m_boxes;
    QList<QWidget *> m_frames;
};
