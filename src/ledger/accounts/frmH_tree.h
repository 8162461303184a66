#pragma once

#include "core/PeriodUsers.h"
#include "ledger/accounts/engine/AccountTree.h"
#include "ui/FormBase.h"

#include <functional>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The ledgers the tree opens; the reports module (above this one) fills
// them. Empty: Enter on a node opens nothing.
struct AccountTreeService
{
    std::function<void(QWidget *owner, const QString &code, const QString &name)> showDaftarH;
    std::function<void(QWidget *owner, const QString &code, const QString &subHeadingCode, const QString &name)>
        showDaftarHS;
};
AccountTreeService &AccountTreeReports();

// "مانده حسابها": the chart of accounts as a tree with the posted balance
// of every account and every sub-heading link, filtered by the sign of the
// balance. Enter opens the node's ledger; the right button offers the
// upkeep of accounts and sub-headings. Every item keeps the ids of its
// node, so nothing is read back out of a text.
class frmH_tree : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_tree(QWidget *parent = nullptr);

    QTreeWidget *TrV() const { return m_tree; }
    QComboBox *filter() const { return m_filter; }
    // Clears the tree and builds it again; `SMA` adds what is new only.
    bool L_Data();
    bool SMA();
    // The pop-up menus' items by index.
    void Click_Right_Norek(int index);
    void Click_Right_Sarfasl(int index);
    void cmdExit_Click();
    // Enter on the selected node.
    void openLedger();

    // Roles of the items' data.
    enum Role { AccountIdRole = Qt::UserRole + 1, LinkIdRole, CodeRole, SubHeadingCodeRole, NameRole, LevelRole };

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool build(bool clear);
    void popup(const QPoint &at);

    PeriodConnectionUse m_periodUse;
    QTreeWidget *m_tree;
    QComboBox *m_filter;
    QPushButton *m_exit;
};
