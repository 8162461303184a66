#pragma once

#include "ui/FormBase.h"

#include <functional>

class Database;
class QLineEdit;

// The group editor: one group on one level under its parent (the
// warehouse on level 1, a group of the level above otherwise).
struct GroupEditContext
{
    int level = 0;
    qint64 warehouseId = 0; // level 1
    qint64 parentId = 0;    // deeper levels
    QString parentCode;     // Code_AN or the parent's Code_G
    qint64 groupId = 0;     // 0: a new group
};

class frm_A_TGroh : public FormBase
{
    Q_OBJECT
public:
    frm_A_TGroh(Database &db, const GroupEditContext &context, QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();
    bool saved() const { return m_saved; }
    // Called after each save, so the list behind shows the saved group.
    std::function<void()> afterSave;

private:
    Database &m_db;
    GroupEditContext m_context;
    QLineEdit *m_segment;
    QLineEdit *m_name;
    QLineEdit *m_parentCode;
    bool m_saved = false;

    void proposeSegment();
};
