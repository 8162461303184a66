#pragma once

#include "ui/FormBase.h"
#include "ui/PickerServices.h"

#include <QVariantList>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
struct SelectionConfig;

// The shared list dialog of the small code tables: lists the rows of one
// selection type, filters them by name, jumps to a typed code, and offers
// New, Edit, Delete and Select. Configured by the selection context, it
// answers through SelId, SelCode and SelName. Its keys are its own (see
// keyPressEvent): the framework only loads, skins and activates it.
class frmH_Sel_HPS : public FormBase
{
    Q_OBJECT
public:
    explicit frmH_Sel_HPS(QWidget *parent = nullptr);

    void setSelectVisible(bool visible);
    bool selectVisible() const { return m_selectVisible; }

    // Reloads the list; false when the query failed (the grid keeps its rows).
    bool SMA();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    int listType() const { return m_type; }
    int rowCount() const { return int(m_rows.size()); }
    QVariantList row(int i) const { return m_rows.value(i); }
    // The key of the current row; 0 without one.
    qint64 currentId() const;
    QString codeBuffer() const { return m_codeBuffer; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *filterBox() const { return m_filter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restoreContext();
    bool allowed(SelAction action);
    void codeKey(QChar c);
    void clearFilterAndReload();
    // New and Edit: the types kept by other modules open their own window,
    // the others the row editor.
    bool ownedElsewhere() const;
    void openOwnerWindow(qint64 personId);
    void openRowEditor(qint64 id, const QString &code, const QString &name);
    int currentRow() const;

    const SelectionConfig *m_config = nullptr;
    int m_type = 0;
    qint64 m_parentId = 0;
    QString m_codeBuffer;
    QString m_pendingFilter;
    bool m_selectVisible = true;
    QList<QVariantList> m_rows;

    QLineEdit *m_filter;
    QTableView *m_grid;
    QStandardItemModel *m_model;
    QPushButton *m_new, *m_edit, *m_delete, *m_select, *m_exit;
    QTimer *m_typeAhead;
};
