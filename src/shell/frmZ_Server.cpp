/*
 * Collects a server name, a login, a password and a data folder and hands them to
 * WriteSettingFile. Load_Server fills the boxes when the window loads: from ServerName, DataDir,
 * SqlLogin and SqlPassword when a server name is set, else from defaults. Saving accepts the
 * dialog only once the file is written and ServerHost is set; a refused save leaves the window
 * open with its boxes as typed, and exit rejects without writing.
 */
#include "shell/frmZ_Server.h"

#include "core/Connections.h"
#include "ui/FormControls.h"
#include "core/InstallSettings.h"
#include "shell/LoginTexts.h"
#include "core/MessageService.h"
#include "core/ProgramFolder.h"
#include "core/WorkingState.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmZ_Server::frmZ_Server(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmZ_Server"));
    setWindowTitle(LoginText::ServerCaption);
    auto *grid = new QGridLayout(this);

    m_server = new QComboBox(this);
    m_server->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_server->setEditable(true);
    m_server->setMinimumWidth(280);
    m_server->setLayoutDirection(Qt::LeftToRight);
    m_login = new QLineEdit(this);
    m_login->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_login->setMaxLength(50);
    m_password = new QLineEdit(this);
    m_password->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_password->setMaxLength(50);
    m_password->setEchoMode(QLineEdit::Password);
    m_dataDir = new QLineEdit(this);
    m_dataDir->setObjectName(ControlArrayName(QStringLiteral("TxT"), 2));
    // Folders here are longer than fifty characters as often as not.
    m_dataDir->setMaxLength(255);
    // Paths and logins read from left to right, whatever direction the window itself has.
    for (QLineEdit *box : {m_login, m_password, m_dataDir})
        box->setLayoutDirection(Qt::LeftToRight);
    m_login->installEventFilter(this);

    const QList<QPair<QString, QWidget *>> rows = {{LoginText::ServerLabel, m_server},
                                                   {LoginText::LoginLabel, m_login},
                                                   {LoginText::PasswordLabelLatin, m_password},
                                                   {LoginText::DataLabel, m_dataDir}};
    int row = 0;
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    auto *hint = new QLabel(LoginText::ServerHint, this);
    hint->setWordWrap(true);
    // The four rows leave row at 4: the hint takes row 4 across both columns, and the increment
    // leaves 5 for the button frame.
    grid->addWidget(hint, row++, 0, 1, 2);

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("frmBTN"));
    auto *line = new QHBoxLayout(buttons);
    auto *save = new QPushButton(LoginText::Save, buttons);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(LoginText::Exit, buttons);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {save, exit}) {
        // An auto-default button would be pressed by Enter in one of the text boxes and could save
        // half-filled settings.
        b->setAutoDefault(false);
        line->addWidget(b);
    }
    grid->addWidget(buttons, row, 0, 1, 2);
    connect(save, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(exit, &QPushButton::clicked, this, &frmZ_Server::cmdExit_Click);
}

void frmZ_Server::formLoad()
{
    // No user settings are loaded yet.
    ApplyFormSkin(this, 0);
    Load_Server();
}

void frmZ_Server::Load_Server()
{
    const InstallationSettings install = LoadInstallationSettings();
    const QString local = QStringLiteral("(Local)");
    // Cleared first, so that a second call does not list the servers twice.
    m_server->clear();
    if (!ServerName.isEmpty()) {
        m_server->addItem(ServerName);
        // The server in use comes first and "(Local)" stays on offer; when both are the same, the
        // list holds one entry.
        if (ServerName != local)
            m_server->addItem(local);
        m_dataDir->setText(DataDir);
        m_login->setText(SqlLogin);
        m_password->setText(SqlPassword);
    } else {
        // The embedded engine first: a newcomer only presses save.
        m_server->addItem(local);
        m_server->addItem(QStringLiteral("localhost"));
        m_dataDir->setText(WithClosingSeparator(ProgramPath(QStringLiteral("Data"))));
        m_login->setText(install.defaultLogin);
        m_password->setText(install.defaultPassword);
    }
    m_server->setCurrentIndex(0);
}

bool frmZ_Server::cmdSave_Click()
{
    // The list is editable, so this is the typed text, which need not be an entry. Blanks alone
    // count as empty.
    const QString server = m_server->currentText().trimmed();
    if (server.isEmpty())
        return false;
    // Only the server and the folder are trimmed; login and password go to the file exactly as
    // typed.
    const QString dataDir = WithClosingSeparator(m_dataDir->text().trimmed());
    if (!WriteSettingFile(server, m_login->text(), m_password->text(), dataDir)) {
        ShowMessage(LoginText::SettingNotWritten + QStringLiteral("\n") + SettingFilePath(), MessageType::Warning,
                    LoginText::Error);
        return false;
    }
    // The host is the part before the first backslash: "office\5433" gives "office", and "(Local)"
    // stays whole. It is set after the write, so a failed save leaves the old host in place.
    ServerHost = server.section(QLatin1Char('\\'), 0, 0);
    accept();
    return true;
}

void frmZ_Server::cmdExit_Click()
{
    reject();
}

bool frmZ_Server::eventFilter(QObject *watched, QEvent *event)
{
    // A "+" in the empty login box is dropped.
    if (watched == m_login && event->type() == QEvent::KeyPress) {
        // Returning true swallows the key before the box sees it. With "a" already in the box, a
        // "+" passes through as usual.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QLatin1String("+") && m_login->text().isEmpty())
            return true;
    }
    return FormBase::eventFilter(watched, event);
}
