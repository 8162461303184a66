#pragma once

#include "inventory/invoices/FaktorLine.h"
#include "inventory/invoices/engine/Invoice.h"
#include "inventory/invoices/frm_A_NKala.h"
#include "ui/FormBase.h"

#include <QHash>
#include <QPointer>

class Database;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Z_Date;
class Z_Hazine;
class Z_Price;
class Z_Project;
class Z_TNorek;
class Z_VNorek;

// The invoice of one kind (purchase, sale, the two returns, pro-forma):
// header, item lines (through the line dialogs), cost lines (through the
// cost dialog) and the totals, all computed by the engine's one totals
// function. Save hands the invoice to the invoice service, which checks it
// and writes it with its voucher in one transaction; the voucher is chosen
// before. An invoice whose voucher is permanent opens read-only.
class frm_A_Faktor : public FormBase
{
    Q_OBJECT
public:
    frm_A_Faktor(int kind, QWidget *parent = nullptr);
    frm_A_Faktor(int kind, Database &db, QWidget *parent);

    // Loads the invoice the window was opened with (the document context's
    // CurFaktorID), or nothing for a new one.
    void SMA();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdPrint_Click();
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();
    void cmdHNew_Click();
    void cmdHEdit_Click();
    void cmdHDelete_Click();

    int kind() const { return m_kind; }
    qint64 invoiceId() const { return m_id; }
    bool editing() const;
    // The invoice as the window holds it.
    Invoice current() const;
    FaktorLineModel *lines() const { return m_lines; }
    FaktorCostModel *costs() const { return m_costs; }
    QTableView *lineGrid() const { return m_lineGrid; }
    QTableView *costGrid() const { return m_costGrid; }

protected:
    void formLoad() override;
    void formActivate() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditState(bool edit);
    void clearAll();
    void refreshTotals();
    void applyTax(bool focus);
    void showItemName();
    FaktorLineContext lineContext() const;
    void focusAfterDialog(QWidget *next);
    void afterLineCommand();
    void afterCostCommand();
    void focusField(const QString &field);
    bool permanent(qint64 invoiceId);

    Database &m_db;
    int m_kind;
    qint64 m_id = 0;
    bool m_lineBusy = false;
    TaxRates m_rates;
    QHash<qint64, QString> m_fullNames;
    QPointer<QWidget> m_focusAfterDialog;

    QLineEdit *m_number, *m_serial, *m_description;
    Z_Date *m_date;
    Z_Project *m_project;
    Z_Hazine *m_centre;
    Z_TNorek *m_party;
    Z_VNorek *m_agent;
    Z_Price *m_fee;
    QWidget *m_agentSection;
    FaktorLineModel *m_lines;
    FaktorCostModel *m_costs;
    QTableView *m_lineGrid, *m_costGrid;
    QLabel *m_itemName;
    Z_Price *m_total, *m_discount, *m_lineDiscounts, *m_costTotal, *m_vat, *m_duty, *m_payable;
    QCheckBox *m_taxed;
    QLabel *m_vatLabel, *m_dutyLabel;
    QPushButton *m_new, *m_save, *m_cancel, *m_exit, *m_print;
    QPushButton *m_lineNew, *m_lineEdit, *m_lineDelete, *m_costNew, *m_costEdit, *m_costDelete;
};
