#pragma once

#include "core/Database.h"
#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

#include <QVariantList>

class Database;
class QComboBox;
class QLineEdit;
class QTableView;

// A list of stored voucher lines of every state, filtered by one field
// (description, amount, debit, credit, sub-heading name, account name and,
// in the search, voucher number). Enter opens the line's voucher; the
// search also corrects a line with the stored-line editor.
class VoucherLineSearch : public FormBase
{
    Q_OBJECT
public:
    // The condition of a search field and its bound values.
    struct Filter
    {
        QString where;
        QVariantList values;
    };
    static Filter filterFor(int kind, const QString &text, Dialect dialect);
    // The number a numeric search box holds (core/SearchTerms.h).
    static qint64 leadingNumber(const QString &text);

    void SMA();
    void cmdFind_Click();
    void cmdExit_Click();
    void openVoucher();

    QTableView *grid() const { return m_grid; }
    Filter filter() const { return m_filter; }

protected:
    VoucherLineSearch(Database &db, bool withVoucherCode, QWidget *parent);
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual qint64 lineLimit() const = 0;
    virtual bool newestFirst() const = 0;
    virtual void afterFill() {}
    virtual void editLine() {}

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    QComboBox *m_kind;
    QLineEdit *m_text;
    QTableView *m_grid;
    QLineEdit *m_accountName = nullptr;
    QLineEdit *m_count = nullptr;
    class QHBoxLayout *m_bottom = nullptr;
    Filter m_filter;
};

// "جستجو در اسناد حسابداري": newest vouchers first, as many lines as the
// count box says (100 at first).
class frmH_SH_Sabt : public VoucherLineSearch
{
    Q_OBJECT
public:
    explicit frmH_SH_Sabt(Database &db, QWidget *parent = nullptr);
    void cmdEdit_Click();

protected:
    qint64 lineLimit() const override;
    bool newestFirst() const override { return true; }
    void editLine() override { cmdEdit_Click(); }
};

// The voucher-line finder: at most 500 lines in voucher-number order; the
// search text is emptied after every refresh.
class frmH_Match : public VoucherLineSearch
{
    Q_OBJECT
public:
    explicit frmH_Match(Database &db, QWidget *parent = nullptr);

protected:
    qint64 lineLimit() const override { return 500; }
    bool newestFirst() const override { return false; }
    void afterFill() override;
};
