#pragma once

#include "reports/LedgerBuilders.h"
#include "reports/LedgerFilterForm.h"

class Z_Norek;
class Z_Sarfasl;

// The three ledger windows, built alike: an account with the accounts
// under it (Gfrm_H_Daftar_H), a sub-heading across the accounts
// (Gfrm_H_Daftar_S), a last-level account with one sub-heading
// (Gfrm_H_Daftar_HS). Each gathers the subject and the filters and opens
// the ledger through its builder.
class LedgerWindow : public LedgerFilterForm
{
    Q_OBJECT
public:
    enum Subject { Account, SubHeading, AccountAndSubHeading };
    LedgerWindow(Subject subject, QWidget *parent);

    // The ledger the window would open: the builder's request with its
    // captions and print texts; false (with the message shown) when the
    // input is refused.
    struct Choice
    {
        LedgerOpening opening;
        QStringList printTexts;
        int kind = 5;
    };
    bool makeChoice(Choice &out);
    void cmdSelect_Click();

    Z_Norek *account() const { return m_account; }
    Z_Sarfasl *subHeading() const { return m_sarfasl; }
    QLineEdit *subHeadingCodeBox() const { return m_sfCode; }
    QLineEdit *listBox() const { return m_list; }

private:
    void lookUpSubHeading();

    Subject m_subject;
    Z_Norek *m_account = nullptr;
    Z_Sarfasl *m_sarfasl = nullptr;
    QLineEdit *m_sfCode = nullptr;
    QLineEdit *m_sfName = nullptr;
    QLineEdit *m_list = nullptr;
    qint64 m_idSf = 0;
};

class Gfrm_H_Daftar_H : public LedgerWindow
{
    Q_OBJECT
public:
    explicit Gfrm_H_Daftar_H(QWidget *parent = nullptr)
        : LedgerWindow(Account, parent)
    {
    }
};
