#pragma once

#include "ledger/vouchers/engine/Posting.h"
#include "ui/FormBase.h"

class Database;
class QLineEdit;
class Z_Date;

// The voucher that receives a document's lines: the proposal of the
// posting service first (the latest voucher of the document's date that is
// not permanent, else a new voucher with the next free number); a typed
// number shows that voucher. "ذخيره" posts into the voucher shown (a new one
// when the number names none), "خروج" into a new voucher; the close box into
// the voucher last shown with the description as handed in.
class frmH_A_SelSanad : public FormBase
{
    Q_OBJECT
public:
    frmH_A_SelSanad(Database &db, const AutoSanadProposal &proposal, QWidget *parent = nullptr);

    // Shows voucher number `code`; 0 shows the proposal again.
    void L_Data(qint64 code);
    void cmdSave_Click();
    void cmdExit_Click();

    // The answer for the posting.
    AutoSanadChoice choice() const;
    // ID_S of the voucher shown; 0 for a new one.
    qint64 shownId() const { return m_shownId; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &m_db;
    AutoSanadProposal m_proposal;
    AutoSanadChoice m_choice;
    bool m_decided = false;
    qint64 m_shownId = 0;
    QLineEdit *m_number;
    Z_Date *m_date;
    QLineEdit *m_description;
};
