#pragma once

#include "ui/FormBase.h"

#include <QList>

#include <functional>

class Database;
class QComboBox;
class QLineEdit;
class Z_Price;

// The item editor: one item of a last-level group with its units, units
// per package, order point, weight and three prices. Its unit lists carry
// the unit ids, so the stored unit is the one chosen. After a save it stays
// open on a new item of the same group.
class frm_A_Tkala : public FormBase
{
    Q_OBJECT
public:
    // `itemId` 0: a new item of `groupId`.
    frm_A_Tkala(Database &db, qint64 groupId, qint64 itemId, QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();
    bool saved() const { return m_saved; }
    // Called after each save, so the list behind shows the saved item.
    std::function<void()> afterSave;

private:
    void fillUnits();
    void findUnits();

    Database &m_db;
    qint64 m_groupId;
    qint64 m_itemId;
    QLineEdit *m_groupCode;
    QLineEdit *m_segment;
    QLineEdit *m_name;
    QLineEdit *m_serial;
    QLineEdit *m_notes;
    QLineEdit *m_perPackage;
    QLineEdit *m_orderPoint;
    QLineEdit *m_weight;
    QList<Z_Price *> m_prices;
    QComboBox *m_unit;
    QComboBox *m_packUnit;
    bool m_saved = false;
};
