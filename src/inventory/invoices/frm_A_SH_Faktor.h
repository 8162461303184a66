#pragma once

#include "core/PeriodUsers.h"
#include "ui/FormBase.h"

#include <QVariantList>

class Database;
class QComboBox;
class QIdentityProxyModel;
class QLineEdit;
class QPushButton;
class QTableView;
struct DocumentBrowserKind;

// The document browser: the documents of one kind (the kind given when it
// opens, kept while it is open), searched by one field at a time; opens the
// kind's window for a new or a listed document, deletes a document with its
// voucher lines, prints it, shows its party's statement. What differs by
// kind comes from the kind's registered provider (DocumentBrowser.h).
class frm_A_SH_Faktor : public FormBase
{
    Q_OBJECT
public:
    frm_A_SH_Faktor(Database &db, int kind, QWidget *parent = nullptr);
    explicit frm_A_SH_Faktor(int kind, QWidget *parent = nullptr);
    ~frm_A_SH_Faktor() override;

    void cmdFind_Click();
    void cmdPrint_Click();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdExit_Click();
    void SMA();
    void cmdBed_Click();
    void cmd_MSHPrint_Click();

    int kind() const { return m_kind; }
    QTableView *grid() const { return m_grid; }
    QComboBox *fieldList() const { return m_field; }
    QLineEdit *searchBox() const { return m_search; }
    // The id of the current row's document, 0 for none.
    qint64 currentId() const { return m_currentId; }
    int rowCount() const;
    // The text a list cell shows.
    QString cell(int row, int column) const;

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void refreshCurrent();
    // Opens the kind's window on `id` (0: new) and reloads after a save.
    void openDocument(qint64 id);

    Database &m_db;
    PeriodConnectionUse m_use;
    int m_kind;
    const DocumentBrowserKind *m_provider;
    qint64 m_currentId = 0;
    QString m_searchWhere;
    QVariantList m_searchValues;
    QTableView *m_grid = nullptr;
    QIdentityProxyModel *m_view = nullptr;
    QComboBox *m_field = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_statement = nullptr;
};
