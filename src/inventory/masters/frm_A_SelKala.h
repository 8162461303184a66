#pragma once

#include "ui/FormBase.h"

#include <QList>

class Database;
class QLabel;
class QLineEdit;
class QTableWidget;

// The item tree: one level at a time, each level in a grid of its own: the
// warehouses (level 0, MSHA), the groups of level k under the group chosen
// above (MSH_k), the items of a last-level group (MSHK). Enter or a double
// click goes down and loads the level below; Backspace goes up and shows
// the level above as it was left, on the row chosen before. New, Edit and
// Delete act on the level shown; Select picks an item.
class frm_A_SelKala : public FormBase
{
    Q_OBJECT
public:
    explicit frm_A_SelKala(QWidget *parent = nullptr);
    frm_A_SelKala(Database &db, QWidget *parent);

    int K_Sath() const { return m_level; }
    int itemLevel() const;
    // The grid of the level shown.
    QTableWidget *grid() const { return m_grid; }
    // Reloads the level shown.
    void SMA();
    void goDown();
    void goUp();
    // Makes the row whose code is `code` current; false when none.
    bool selectCode(const QString &code);
    // Walks down to the item of that full code, as far as it exists.
    void positionOn(const QString &code);

    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step
    {
        qint64 id = 0;
        QString code;
        QString name;
    };
    qint64 currentId() const;
    // The grid of `level`, made on first use; shows it and hides the others.
    void showLevel(int level);
    QString currentText(int column) const;

    Database &m_db;
    int m_level = 0;
    QList<Step> m_path; // entry k: the row chosen on level k
    QLabel *m_pathLabel;
    QLineEdit *m_filter;
    QTableWidget *m_grid = nullptr;
    QList<QTableWidget *> m_grids; // entry k: the grid of level k
    class QVBoxLayout *m_gridBox;
};
