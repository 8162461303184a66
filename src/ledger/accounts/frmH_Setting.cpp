/*
 * Edits the company title, the backup folder and the automatic backup switch. The values go from
 * the main database to the controls in L_Data when the form loads, and back through a
 * CompanySettings in S_Data. On the Save button cmdSave_Click comes first: it completes and checks
 * the folder before S_Data reads the boxes.
 */
#include "ledger/accounts/frmH_Setting.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/ProgramFolder.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/accounts/engine/CompanySettings.h"
#include "ui/FormControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace AccountsTexts;

frmH_Setting::frmH_Setting(QWidget *parent)
    : frmH_Setting(MainConnection(), parent)
{
}

frmH_Setting::frmH_Setting(Database &main, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmH_Setting"));
    setWindowTitle(SettingCaption);
    m_title = new QLineEdit(this);
    m_title->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_title->setMaxLength(50);
    m_auto = new QCheckBox(AutoBackupCaption, this);
    m_auto->setObjectName(ControlArrayName(QStringLiteral("chBox"), 0));
    m_dir = new QLineEdit(this);
    m_dir->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_dir->setMaxLength(100);

    auto *fields = new QGridLayout;
    fields->addWidget(m_title, 0, 0);
    fields->addWidget(new QLabel(CompanyTitleLabel, this), 0, 1);
    fields->addWidget(m_auto, 1, 0);
    fields->addWidget(m_dir, 2, 0);
    fields->addWidget(new QLabel(BackupDirLabel, this), 2, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *save = AddFormButton(this, buttons, "cmdSave", Save);
    connect(save, &QPushButton::clicked, this, &frmH_Setting::cmdSave_Click);
    connect(AddFormButton(this, buttons, "cmdExit", Exit), &QPushButton::clicked, this, &frmH_Setting::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Enter is handled here: it goes from the title to the check box and from the folder to the
    // Save button, without saving by itself.
    m_title->setProperty("mvOwnEnter", true);
    connect(m_title, &QLineEdit::returnPressed, m_auto, [this] { m_auto->setFocus(); });
    m_dir->setProperty("mvOwnEnter", true);
    connect(m_dir, &QLineEdit::returnPressed, save, [save] { save->setFocus(); });
}

void frmH_Setting::formLoad()
{
    FormBase::formLoad();
    L_Data();
}

void frmH_Setting::L_Data()
{
    CompanySettings s;
    // When the read fails the controls keep what they show.
    if (!ReadCompanySettings(m_main, s))
        return;
    m_title->setText(s.title);
    m_dir->setText(s.backupDir);
    m_auto->setChecked(s.autoBackup);
}

void frmH_Setting::cmdSave_Click()
{
    // The separator is added first and written back to the box, because both the check below and
    // S_Data read the text from there. The box's limit of 100 characters includes it.
    m_dir->setText(WithClosingSeparator(m_dir->text()));
    if (!IsUsableBackupDir(m_dir->text())) {
        ShowMessage(BadBackupDir, MessageType::Warning);
        m_dir->setFocus();
        return;
    }
    if (S_Data())
        UnloadForm(this);
}

// Stores the controls as they stand, with no check of the folder, so a caller must have made the
// check in cmdSave_Click first.
bool frmH_Setting::S_Data()
{
    CompanySettings s;
    s.title = m_title->text();
    s.backupDir = m_dir->text();
    s.autoBackup = m_auto->isChecked();
    if (!SaveCompanySettings(m_main, s)) {
        // The error is taken from the connection at once, before another statement can replace it.
        HandleDbError(this, m_main.sql().lastError(), m_main.dialect(), QStringLiteral("S_Data"),
                      QStringLiteral("UPDATE Setting"));
        return false;
    }
    return true;
}

void frmH_Setting::cmdExit_Click()
{
    UnloadForm(this);
}
