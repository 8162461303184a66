#pragma once

#include "treasury/cash/engine/CashDocuments.h"
#include "ui/FormBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Database;
class Z_Date;
class Z_Hazine;
class Z_Norek;
class Z_Price;
class Z_Project;
class Z_Sarfasl;

// One cash payment (100) or receipt (101): gathers the document, hands it
// to the engine, shows the receipt after the commit and closes. A document
// whose ledger voucher is permanent opens read-only.
class frmK_Naghd : public FormBase
{
    Q_OBJECT
public:
    // `editId` 0 for a new document of `kind`.
    frmK_Naghd(int kind, qint64 editId, QWidget *parent = nullptr);
    frmK_Naghd(Database &db, int kind, qint64 editId, QWidget *parent = nullptr);

    // Saves into the document being edited (0: new); the saved key as
    // text, "" when nothing was stored.
    QString S_Data();
    void cmdSave_Click();
    void CmdFindB_Click(int index);

    // Set once a save has committed (the list reloads then).
    bool saved() const { return m_saved; }
    qint64 currentId() const { return m_curId; }

protected:
    void formLoad() override;

private:
    void loadNaghd(qint64 id);
    void fillBoxes();
    void boxChosen(bool keepTavasot);

    Database &m_db;
    int m_kind;
    qint64 m_curId;
    bool m_saved = false;
    bool m_loading = false;
    CashDocument m_loaded;
    Z_Norek *m_account = nullptr;
    Z_Sarfasl *m_heading = nullptr;
    Z_Project *m_project = nullptr;
    Z_Hazine *m_cost = nullptr;
    QLineEdit *m_boxCode = nullptr;
    QLineEdit *m_babat = nullptr;
    QLineEdit *m_tavasot = nullptr;
    QComboBox *m_boxes = nullptr;
    Z_Price *m_price = nullptr;
    QLabel *m_words = nullptr;
    Z_Date *m_date = nullptr;
    QGroupBox *m_partyFrame = nullptr;
    QGroupBox *m_boxFrame = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};
