/*
 * Edits the account side and description of one stored voucher line in a modal window.
 * EditSabtById is the way in: it runs the checks, opens the window on the line and returns whether
 * it was saved. L_Data fills the controls and sets m_keepAccount, which then decides which
 * controls are disabled, which checks the save skips and what SaveStoredLine is told. S_Data
 * gathers the controls into one StoredLineEdit, and the window closes only when that was stored.
 */
#include "ledger/vouchers/frmH_ESabt.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ui/FormControls.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QPushButton *button(QWidget *form, QBoxLayout *row, const char *name, const char16_t *caption)
{
    auto *b = new QPushButton(t(caption), form);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Passes on both the error and the statement that caused it, so the DbResult given must be the one
// of the failed query.
void report(QWidget *window, const DbResult &r, const QString &sender)
{
    HandleError(window, r.error.nativeErrorCode().toInt(), r.error.text(), sender, r.sql);
}

} // namespace

frmH_ESabt::frmH_ESabt(Database &db, qint64 lineId, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_lineId(lineId)
{
    setObjectName(QStringLiteral("frmH_ESabt"));
    m_account = new Z_Norek(this);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_description = new QLineEdit(this);
    m_description->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_description->setMaxLength(250);
    m_description->setProperty("mvOwnEnter", true);
    m_debit = new Z_Price(this);
    m_debit->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_credit = new Z_Price(this);
    m_credit->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 1));
    // The locked amounts are for display: S_Data does not copy them into the edit it sends.
    m_debit->SetLocked(true);
    m_credit->SetLocked(true);
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("LblPrice"));

    auto *fields = new QGridLayout;
    fields->addWidget(m_account, 0, 0, 1, 2);
    fields->addWidget(m_sarfasl, 1, 0, 1, 2);
    fields->addWidget(m_project, 2, 0);
    fields->addWidget(m_hazine, 2, 1);
    fields->addWidget(m_description, 3, 0);
    fields->addWidget(new QLabel(t(VText::LineDescriptionLabel), this), 3, 1);
    fields->addWidget(m_debit, 4, 0);
    fields->addWidget(new QLabel(t(VText::DebitLabel), this), 4, 1);
    fields->addWidget(m_credit, 5, 0);
    fields->addWidget(new QLabel(t(VText::CreditLabel), this), 5, 1);
    fields->addWidget(m_words, 6, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = button(this, buttons, "cmdSave", VText::Save);
    QPushButton *exit = button(this, buttons, "cmdExit", VText::Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &frmH_ESabt::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_ESabt::cmdExit_Click);
    // The sub-heading control must know the new account before the focus enters it. The Change
    // connection below does the same hand-over for changes that do not leave the account field by
    // key.
    connect(m_account, &Z_Norek::KeyLost, this, [this] {
        m_sarfasl->SetID_H(m_account->ID_H());
        m_sarfasl->setFocus();
    });
    connect(m_account, &Z_Norek::Change, this, [this] { m_sarfasl->SetID_H(m_account->ID_H()); });
    connect(m_sarfasl, &Z_Sarfasl::KeyLost, this, &frmH_ESabt::afterSarfasl);
    connect(m_project, &Z_Project::KeyLost, this, &frmH_ESabt::afterProject);
    connect(m_hazine, &Z_Hazine::KeyLost, m_description, [this] { m_description->setFocus(); });
    // A line carries one side, so an amount above zero empties the other box. If emptying raises
    // Change there too, its amount of 0 does not clear this side in turn, and the words are
    // written last so that they describe the box that was changed.
    for (Z_Price *box : {m_debit, m_credit})
        connect(box, &Z_Price::Change, this, [this, box] {
            Z_Price *other = box == m_debit ? m_credit : m_debit;
            if (box->amount() > 0)
                other->SetText(QString());
            m_words->setText(box->Horof());
        });
    m_description->installEventFilter(this);
}

void frmH_ESabt::formLoad()
{
    // Always the first skin.
    ApplyFormSkin(this, 0);
    // Clears the cost centre before L_Data, which sets the stored one; the other way round the
    // loaded value would be lost.
    m_hazine->SetCode_Hz(QVariant());
    // A line id of 0 or less loads nothing and leaves the fields as they are.
    if (m_lineId > 0)
        L_Data();
}

void frmH_ESabt::L_Data()
{
    const StoredLine line = LoadStoredLine(m_db, m_lineId);
    if (!line.ok) {
        // The probe on the same row supplies the DbResult that report needs.
        report(this, Sql::first(m_db, QStringLiteral("SELECT 1 FROM SSanad WHERE ID_SS = ?"), {m_lineId}),
               QStringLiteral("L_Data"));
        return;
    }
    if (!line.found)
        return;
    m_account->SetID_H(line.accountId);
    m_sarfasl->SetID_H(line.accountId);
    // The link is set after the account on purpose. The account's Change handler also calls
    // SetID_H on this control, so a link set earlier could be replaced.
    m_sarfasl->SetID_SFH(line.sarfaslLinkId);
    m_project->SetID_Pr(line.projectId);
    m_hazine->SetID_Hz(line.costCentreId);
    m_description->setText(line.description);
    // A double holds whole amounts exactly up to 2^53, about nine quadrillion.
    m_debit->SetPrice(double(line.debit));
    m_credit->SetPrice(double(line.credit));
    // True means that the account side of this line must stay as it is. The flag is kept because
    // cmdSave_Click and S_Data need it later.
    m_keepAccount = WarnAutoSabt(line.documentId);
    if (m_keepAccount) {
        m_account->SetEnabled(false);
        m_sarfasl->SetEnabled(false);
        m_debit->SetEnabled(false);
        m_credit->SetEnabled(false);
    }
}

// Picks the next field by what exists: projects first, then cost centres, else the description.
// With no projects but some cost centres, the focus goes from the sub-heading straight to
// m_hazine. A failed lookup counts as none, so the user can go on typing.
void frmH_ESabt::afterSarfasl()
{
    const HasRows has = HasProjectOrHazine(m_db, 0);
    if (has.ok && has.has)
        m_project->setFocus();
    else
        afterProject();
}

void frmH_ESabt::afterProject()
{
    const HasRows has = HasProjectOrHazine(m_db, 1);
    if (has.ok && has.has)
        m_hazine->setFocus();
    else
        m_description->setFocus();
}

// Collects the ids as numbers; a control that returns an empty QVariant contributes 0, which
// stands for no choice.
bool frmH_ESabt::S_Data()
{
    StoredLineEdit edit;
    edit.accountId = m_account->ID_H().toLongLong();
    edit.sarfaslLinkId = m_sarfasl->ID_SFH().toLongLong();
    edit.projectId = m_project->ID_Pr().toLongLong();
    edit.costCentreId = m_hazine->ID_Hz().toLongLong();
    edit.description = m_description->text();
    edit.keepAccount = m_keepAccount;
    const BookResult r = SaveStoredLine(m_db, m_lineId, edit);
    if (r)
        return true;
    // The voucher can have become permanent after EditSabtById tested it, so the refusal is
    // handled here too. The voucher's id is read through the line, as the window keeps just the
    // line's id.
    if (r.refusal == BookRefusal::Permanent)
        IsSanadDaem(Sql::first(m_db, QStringLiteral("SELECT ID_S FROM SSanad WHERE ID_SS = ?"), {m_lineId}).toInt());
    else if (r.refusal == BookRefusal::DatabaseError)
        report(this, r.failure, QStringLiteral("S_Data"));
    return false;
}

void frmH_ESabt::cmdSave_Click()
{
    if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    if (!ValidateField(m_description, 0))
        return;
    // With the account kept, its two controls are disabled and the user could not correct them, so
    // their checks are skipped.
    if (!m_keepAccount) {
        if (!m_account->MSG_Is_End_Sath(true))
            return;
        if (!m_sarfasl->MSG_Empty_ID_SF())
            return;
    }
    if (!S_Data())
        return;
    // Set before the window closes, because EditSabtById reads it as soon as exec() returns.
    m_saved = true;
    UnloadForm(this);
}

void frmH_ESabt::cmdExit_Click()
{
    UnloadForm(this);
}

bool frmH_ESabt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_description && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A plus sign typed into the empty box fetches the text from the lastSabtSharh hook and is
        // itself swallowed. Once the box has text, the sign is typed like other characters.
        if (key->text() == QLatin1String("+") && m_description->text().isEmpty()) {
            m_description->setText(VoucherTools().lastSabtSharh ? VoucherTools().lastSabtSharh() : QString());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (m_description->text().isEmpty()) {
                if (VoucherTools().pickTShath) {
                    m_description->setText(VoucherTools().pickTShath(this));
                    // setText leaves the cursor at the end, and this moves it one place back: a
                    // text of 12 characters gets the cursor at 11. qMax keeps an empty text at 0.
                    m_description->setCursorPosition(qMax(0, m_description->cursorPosition() - 1));
                }
            } else if (QWidget *save = FindControl(this, QStringLiteral("cmdSave"))) {
                save->setFocus();
            }
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Each check can end the call with false before a window exists. The user's right comes first, so
// that nothing is read from the database without it.
bool EditSabtById(QWidget *owner, qint64 lineId)
{
    // Changing a stored line is editing a voucher.
    if (!CanEditAsnad())
        return false;
    Database &db = FiscalConnection();
    // Read here for the voucher id and the matching group that the checks need; the window loads
    // the line again for its own fields.
    const StoredLine line = LoadStoredLine(db, lineId);
    if (!line.ok) {
        report(owner, Sql::first(db, QStringLiteral("SELECT Mach, ID_S FROM SSanad WHERE ID_SS = ?"), {lineId}),
               QStringLiteral("EditSabtById"));
        return false;
    }
    if (line.found && IsSanadDaem(line.voucherId))
        return false;
    // Note the sense of the result: true means stop, so the line and its matching stay untouched.
    if (ConfirmMachLoss(line.matchGroup, false))
        return false;
    // The window lives on the stack, so its saved flag can still be read after exec() has
    // returned.
    frmH_ESabt window(db, lineId, owner);
    window.ensureLoaded();
    window.exec();
    return window.saved();
}
