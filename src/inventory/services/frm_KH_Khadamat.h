#pragma once

#include "inventory/services/ServiceLineModel.h"
#include "inventory/services/engine/ServiceInvoices.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class QPushButton;
class QTableView;
class Z_Date;
class Z_Hazine;
class Z_Price;
class Z_Project;
class Z_TNorek;
class Z_VNorek;

// One service invoice: the header, the lines (added and changed through the
// line dialog, frm_KH_KKhadamt, in the lines model whose linesChanged the
// totals follow) and the totals. Save hands the invoice to the services
// engine, which writes it and its voucher in one transaction; the voucher
// is chosen before. An invoice whose voucher is permanent opens read-only.
class frm_KH_Khadamat : public FormBase
{
    Q_OBJECT
public:
    // `openedForEdit`: a list opened it on a stored invoice (Documents().
    // CurKhadamatID); Cancel then closes it until the dialog writes a line.
    explicit frm_KH_Khadamat(QWidget *parent = nullptr, bool openedForEdit = false);
    frm_KH_Khadamat(Database &db, QWidget *parent, bool openedForEdit = false);

    void SMA();
    void L_Data(const LoadedServiceInvoice &loaded);
    // Writes the invoice in hand and posts it; true when all of it got through.
    bool S_Data();

    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();

    QTableView *grid() const { return m_grid; }
    ServiceLineModel *lines() const { return m_lines; }
    bool openedForEdit() const { return m_openedForEdit; }
    // Set once a save has committed (the document list reloads then).
    bool saved() const { return m_saved; }
    qint64 invoiceId() const { return m_id; }

protected:
    void formLoad() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshTotal();
    void refreshPayable();
    // The line dialog over row `row`, or -1 for new lines.
    void openLineDialog(int row);
    void afterParty();
    void afterProject();

    Database &m_db;
    qint64 m_id = 0;
    bool m_saved = false;
    bool m_lineDialogOpen = false;
    bool m_openedForEdit;
    QLineEdit *m_number;
    Z_Date *m_date;
    QLineEdit *m_serial;
    Z_TNorek *m_party;
    Z_Project *m_project;
    Z_Hazine *m_centre;
    ServiceLineModel *m_lines;
    QTableView *m_grid;
    Z_VNorek *m_agent;
    Z_Price *m_fee;
    Z_Price *m_total;
    Z_Price *m_discount;
    Z_Price *m_payable;
    QLineEdit *m_description;
    QPushButton *m_new, *m_save, *m_cancel, *m_exit, *m_lineNew, *m_lineEdit, *m_lineDelete;
};
