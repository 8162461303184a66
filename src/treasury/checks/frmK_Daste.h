#pragma once

#include "ui/FormBase.h"

#include <array>

class Database;
class QComboBox;
class QLineEdit;

// Creates a check book: its row and a blank leaf for each serial of the
// range, together (the engine refuses a range that touches a leaf of the
// same bank account). It has no list and edits no book.
class frmK_Daste : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Daste(QWidget *parent = nullptr);
    frmK_Daste(Database &db, QWidget *parent);

    bool S_Data();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    bool accountNumberLeft();

    Database &m_db;
    std::array<QLineEdit *, 4> m_txt{};
    std::array<QComboBox *, 2> m_combo{};
};
