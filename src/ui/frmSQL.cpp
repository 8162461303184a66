/*
 * Lets a user type one SQL statement and run it over a connection the window owns. SMA is the
 * core: it sorts the statement into read or write, asks before a write, and hands the running and
 * grid filling to the hook in GridHooks. The result grid and the message list share the space, so
 * a finished run shows one and hides the other. The hooks must be installed beforehand; without a
 * filler a run ends silently.
 */
#include "ui/frmSQL.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/SqlConsole.h"
#include "core/UpgradeReport.h"
#include "core/UpgradeTexts.h"
#include "core/UserRights.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// One shared instance, made at the first call, with both functions empty until someone assigns
// them.
GridService &GridHooks()
{
    static GridService service;
    return service;
}

std::function<bool()> &frmSQL::rightCheck()
{
    static std::function<bool()> check;
    return check;
}

// A hook that is set decides alone; the user's stored rights are then not consulted.
bool frmSQL::userMayOpen()
{
    return rightCheck() ? rightCheck()() : UserHasRight(RightsAdmin, RightConsole);
}

frmSQL::frmSQL(const ConnectionSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_conn(std::make_unique<Database>())
{
    setObjectName(QStringLiteral("frmSQL"));
    setWindowTitle(AdminText::ConsoleCaption);
    setLayoutDirection(Qt::RightToLeft);

    m_txtSQL = new QPlainTextEdit(this);
    m_txtSQL->setObjectName(QStringLiteral("txtSQL"));
    m_txtSQL->setLayoutDirection(Qt::LeftToRight);
    m_txtSQL->setFont(QFont(QStringLiteral("Arial")));
    m_cmdSave = new QPushButton(AdminText::ConsoleRun, this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdExit = new QPushButton(AdminText::ExitButton, this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdPrint = new QPushButton(this);
    m_cmdPrint->setObjectName(QStringLiteral("cmd_MSHPrint"));
    m_cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listError = new QListWidget(this);
    m_listError->setObjectName(QStringLiteral("ListError"));
    m_listError->setFont(QFont(QStringLiteral("Arial")));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdPrint);
    buttons->addStretch();
    buttons->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txtSQL, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_listError, 3);
    // Hidden until a statement returns rows; the list has the space until then.
    m_grid->hide();
    resize(800, 600);

    connect(m_cmdSave, &QPushButton::clicked, this, &frmSQL::cmdSave_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmSQL::cmdExit_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmSQL::cmd_MSHPrint_Click);

    if (!m_conn->open(settings)) {
        // Without its connection the window can only say so.
        m_listError->addItem(QStringLiteral("Error : ") + m_conn->lastError().text());
        // Ctrl+S still reaches SMA with the button off, which is why SMA tests the connection
        // itself.
        m_cmdSave->setEnabled(false);
    }
}

frmSQL::~frmSQL() = default;

bool frmSQL::isConnected() const
{
    return m_conn && m_conn->isOpen();
}

void frmSQL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtSQL->setFocus();
}

void frmSQL::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        cmdExit_Click();
        return;
    }
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+S goes on to the dialog, as does Esc,
    // which closes it.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S) {
        cmdSave_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSQL::cmdSave_Click()
{
    if (!m_txtSQL->toPlainText().trimmed().isEmpty())
        SMA();
}

void frmSQL::cmdExit_Click()
{
    close();
}

void frmSQL::cmd_MSHPrint_Click()
{
    // The preview takes the caption by reference, so it needs a variable even though it starts
    // empty.
    QString caption;
    if (GridHooks().previewGrid)
        GridHooks().previewGrid(m_grid, caption, true, 1);
}

void frmSQL::SMA()
{
    // Cleared first, so messages of an earlier run do not stay beside a statement that is refused
    // or declined.
    m_listError->clear();
    const QString sql = m_txtSQL->toPlainText().trimmed();
    if (sql.isEmpty() || !isConnected() || !GridHooks().fillReportGrid)
        return;
    const bool read = IsPlainRead(sql);
    // An answer other than Yes, such as closing the question, leaves the database untouched.
    if (!read && ShowMessage(AdminText::ConsoleAskWrite, MessageType::ErrorQuestion, windowTitle()) != AnswerYes)
        return;
    // Just defined here and called below, so that a read runs inside its scope object.
    const auto fill = [&] { return GridHooks().fillReportGrid(m_grid, *m_conn, sql, {}, true, -1, -1, 1, false); };
    bool ok = false;
    if (read) {
        ReadOnlyScope scope(*m_conn);
        // If the read-only scope could not be started, the statement is not run at all and the
        // branch for errors reports it. The scope has to outlive the call to fill.
        ok = scope.isActive() && fill();
    } else {
        ok = fill();
    }
    if (ok) {
        // A statement typed here is shown in the order it names its columns,
        // the first at the right, with the grid's own row numbers: the
        // program's lists are turned to read from the right, this one is not.
        QHeaderView *header = m_grid->horizontalHeader();
        // Puts column n at visual place n, from the left of the list upward. With the visual order
        // 2 1 0, moving column 0 gives 0 2 1 and moving column 1 gives 0 1 2; places already
        // settled are not disturbed.
        for (int column = 0; column < header->count(); ++column)
            header->moveSection(header->visualIndex(column), column);
        m_grid->verticalHeader()->show();
        m_listError->addItem(AdminText::ConsoleDone);
        // Rows came back when the result holds any, whatever their cells hold.
        const bool rows = m_grid->model() && m_grid->model()->rowCount() > 0;
        m_grid->setVisible(rows);
        // A statement without rows, such as an update, leaves the list in view with its done
        // message.
        m_listError->setVisible(!rows);
    } else {
        m_listError->addItem(QStringLiteral("Error ") + QString::number(LastErrNumber) + QStringLiteral(" : ") +
                             LastErrText);
        m_grid->hide();
        m_listError->show();
    }
}
