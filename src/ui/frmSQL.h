#pragma once

#include "core/Database.h"

#include <QDialog>
#include <functional>
#include <memory>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Filling a grid from a query and its print preview belong to the report
// module, which sits above this library; it installs them here (tests
// install their own). Empty: not available. The filler binds `values` to
// the statement's "?" and fetches rows as the grid shows them.
struct GridService
{
    std::function<bool(QTableView *grid, Database &conn, const QString &sql, const QVariantList &values, bool tint,
                       int debitColumn, int creditColumn, int fontColumns, bool shadeLast)>
        fillReportGrid;
    std::function<void(QTableView *grid, QString &caption, bool transparentBack, int landscape)> previewGrid;
};
GridService &GridHooks();

// The SQL console: one statement against the working period's database on
// a connection of its own. Reads run in a read-only transaction; anything
// else is asked about first. Open only to a user with the console right.
class frmSQL : public QDialog
{
    Q_OBJECT
public:
    // `settings` are the period connection's; the window opens its own.
    explicit frmSQL(const ConnectionSettings &settings, QWidget *parent = nullptr);
    ~frmSQL() override;

    // The console right: the hook when set, else the logged-in user's
    // administration string.
    static std::function<bool()> &rightCheck();
    static bool userMayOpen();

    bool isConnected() const;

public slots:
    void cmdSave_Click();
    void cmdExit_Click();
    void cmd_MSHPrint_Click();
    void SMA();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Database> m_conn;
    QPlainTextEdit *m_txtSQL;
    QPushButton *m_cmdSave;
    QPushButton *m_cmdExit;
    QPushButton *m_cmdPrint;
    QTableView *m_grid;
    QListWidget *m_listError;
};
