/*
 * Takes the details of a new check book from the user, checks them in several steps, hands them to
 * CreateCheckBook and reports the engine's answer. The form starts idle; New opens it for typing,
 * and Cancel or a completed save calls ToggleEditMode again to leave editing. Enter leads from the
 * account number through bank, title, layout and the two serials to the Save button, partly by
 * signals and partly by eventFilter. The account number and the bank list follow each other:
 * picking a bank fills the number, and leaving the number looks up the bank.
 */
#include "treasury/checks/frmK_Daste.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "treasury/checks/BankNumberBox.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/frmK_Edit.h"
#include "treasury/checks/frmK_HBank.h"
#include "ui/ComboFill.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = IssuedCheckTexts;

frmK_Daste::frmK_Daste(QWidget *parent)
    : frmK_Daste(FiscalConnection(), parent)
{
}

// The form keeps only a reference to the connection, so db must outlive it. The other constructor
// passes FiscalConnection() here.
frmK_Daste::frmK_Daste(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_Daste"));
    setWindowTitle(T::DasteCaption);
    auto *grid = new QGridLayout(this);
    // Longest text of the account number, book title, first serial and last serial, in the index
    // order of m_txt.
    const int lengths[4] = {15, 30, 12, 50};
    for (int i = 0; i < 4; ++i) {
        m_txt[size_t(i)] = new QLineEdit(this);
        m_txt[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_txt[size_t(i)]->setMaxLength(lengths[i]);
    }
    SetKeyFilter(m_txt[0], KeyFilter::Decimal);
    SetKeyFilter(m_txt[2], KeyFilter::Digits);
    SetKeyFilter(m_txt[3], KeyFilter::Digits);
    QPushButton *find[2];
    for (int i = 0; i < 2; ++i) {
        m_combo[size_t(i)] = new QComboBox(this);
        m_combo[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Combox"), i));
        find[i] = new QPushButton(QStringLiteral("..."), this);
        find[i]->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), i));
        find[i]->setAutoDefault(false);
    }
    grid->addWidget(m_txt[0], 0, 1);
    grid->addWidget(new QLabel(T::AccountNumberLabel, this), 0, 2);
    grid->addWidget(find[0], 1, 0);
    grid->addWidget(m_combo[0], 1, 1);
    grid->addWidget(new QLabel(T::BankLabel, this), 1, 2);
    grid->addWidget(m_txt[1], 2, 1);
    grid->addWidget(new QLabel(T::BookTitleLabel, this), 2, 2);
    grid->addWidget(find[1], 3, 0);
    grid->addWidget(m_combo[1], 3, 1);
    grid->addWidget(new QLabel(T::LayoutLabel, this), 3, 2);
    grid->addWidget(m_txt[2], 4, 1);
    grid->addWidget(new QLabel(T::FromLabel, this), 4, 2);
    grid->addWidget(m_txt[3], 5, 1);
    grid->addWidget(new QLabel(T::ToLabel, this), 5, 2);
    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, QString> names[4] = {
        {"cmdNew", T::New}, {"cmdSave", T::Save}, {"cmdCancel", T::Cancel}, {"cmdExit", T::Exit}};
    // The array ends with the constructor while the buttons live on as children of the form, so
    // the Enter handler of the last serial copies the pointer b[1] instead of referring to the
    // array.
    QPushButton *b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = new QPushButton(names[i].second, this);
        b[i]->setObjectName(QLatin1String(names[i].first));
        b[i]->setAutoDefault(false);
        buttons->addWidget(b[i]);
    }
    grid->addLayout(buttons, 6, 0, 1, 3);
    // The idle state: of the fields and buttons, only New and Exit are left enabled.
    // ToggleEditMode starts from this state, so a control added to the form needs its place in
    // this list too.
    for (QWidget *w :
         {static_cast<QWidget *>(m_txt[0]), static_cast<QWidget *>(m_txt[1]), static_cast<QWidget *>(m_txt[2]),
          static_cast<QWidget *>(m_txt[3]), static_cast<QWidget *>(m_combo[0]), static_cast<QWidget *>(m_combo[1]),
          static_cast<QWidget *>(find[0]), static_cast<QWidget *>(find[1]), static_cast<QWidget *>(b[1]),
          static_cast<QWidget *>(b[2])})
        w->setEnabled(false);

    connect(b[0], &QPushButton::clicked, this, [this] {
        ToggleEditMode(this);
        ClearForm(this);
        m_txt[0]->setFocus();
    });
    connect(b[1], &QPushButton::clicked, this, &frmK_Daste::save);
    // What was typed is not cleared here; the next New does that through ClearForm.
    connect(b[2], &QPushButton::clicked, this, [this] {
        ToggleEditMode(this);
        if (QWidget *n = FindControl(this, QStringLiteral("cmdNew")))
            n->setFocus();
    });
    connect(b[3], &QPushButton::clicked, this, [this] { UnloadForm(this); });
    connect(find[0], &QPushButton::clicked, this, [this] {
        // The bank form may add or change banks, so the list is filled again once it has closed.
        frmK_HBank w(m_db, this);
        ShowForm(&w, true);
        MDL_Fill_Combox(m_combo[0], m_db, 0, 1);
    });
    // The layouts are made in the designer, reached through its chooser; a
    // layout made there is the book's choice when the list comes back.
    connect(find[1], &QPushButton::clicked, this, [this] {
        // The texts are noted before the chooser opens, because a new layout is recognised only by
        // a text that was not in the list before.
        QStringList before;
        for (int i = 0; i < m_combo[1]->count(); ++i)
            before << m_combo[1]->itemText(i);
        const QString chosen = m_combo[1]->currentText();
        {
            // The inner block destroys the chooser before the list is filled again.
            frmK_Edit chooser(this);
            ShowForm(&chooser, true);
        }
        MDL_Fill_Combox(m_combo[1], m_db, 0, 4);
        QString pick = chosen;
        // With A and B before, A chosen, and A, B and C afterwards, C is picked; with nothing new,
        // A is chosen again. Of several new layouts the last in the list wins. If the old choice
        // is gone and nothing is new, findText gives -1 and the box is left without a choice.
        for (int i = 0; i < m_combo[1]->count(); ++i) {
            if (!before.contains(m_combo[1]->itemText(i)))
                pick = m_combo[1]->itemText(i);
        }
        m_combo[1]->setCurrentIndex(m_combo[1]->findText(pick));
        m_combo[1]->setFocus();
    });
    // The activated signal comes only from a choice by the user, so filling the list or setting
    // its index in code does not overwrite the typed account number. A bank without a row empties
    // the box.
    connect(m_combo[0], &QComboBox::activated, this, [this] {
        const DbResult r =
            Sql::first(m_db, QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"), {ComboId(m_combo[0])});
        m_txt[0]->setText(r.found ? r.value(0).toString() : QString());
    });
    connect(m_txt[0], &QLineEdit::editingFinished, this, &frmK_Daste::accountNumberLeft);

    // Enter walks the fields in the order a book is typed; a box still
    // empty keeps the focus (the account number opens the bank list anyway,
    // to choose by name).
    for (QLineEdit *box : m_txt)
        box->setProperty("mvOwnEnter", true);
    // A combo box has no returnPressed signal, so its Enter key is caught by the event filter.
    for (QComboBox *combo : m_combo) {
        combo->setProperty("mvOwnEnter", true);
        combo->installEventFilter(this);
    }
    const auto dropDown = [](QComboBox *combo) {
        combo->setFocus();
        combo->showPopup();
    };
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this, dropDown] { dropDown(m_combo[0]); });
    connect(m_txt[1], &QLineEdit::returnPressed, this, [this, dropDown] {
        if (!m_txt[1]->text().isEmpty())
            dropDown(m_combo[1]);
    });
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[2]->text().isEmpty())
            m_txt[3]->setFocus();
    });
    // Enter on the last serial only reaches Save: the question comes from Save itself.
    connect(m_txt[3], &QLineEdit::returnPressed, this, [this, save = b[1]] {
        if (!m_txt[3]->text().isEmpty())
            save->setFocus();
    });
}

// Carries the Enter walk over the two lists: bank to book title, layout to first serial. Returning
// true keeps the key from the list itself; other keys and widgets go to the base class.
bool frmK_Daste::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == m_combo[0]) {
                m_txt[1]->setFocus();
                return true;
            }
            if (watched == m_combo[1]) {
                m_txt[2]->setFocus();
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmK_Daste::formLoad()
{
    MDL_Fill_Combox(m_combo[0], m_db, 0, 1);
    MDL_Fill_Combox(m_combo[1], m_db, 0, 4);
}

// False means the typed number did not lead to a bank and the caller must stop. Empty text, or
// text that is no number, reads as 0 and counts as nothing to look up, so it passes here and is
// left to ValidateField in save().
bool frmK_Daste::accountNumberLeft()
{
    if (m_txt[0]->text().toDouble() == 0)
        return true;
    return ChooseBankByTypedNumber(m_txt[0], m_combo[0], m_db, windowTitle());
}

void frmK_Daste::save()
{
    // The editingFinished connection ignores the result of this check, so it is run again where a
    // false can stop the save.
    if (!accountNumberLeft())
        return;
    if (!ValidateField(m_txt[0], 0) || !ValidateField(m_txt[1], 0) || !ValidateField(m_txt[2], 1) ||
        !ValidateField(m_txt[3], 1) || !ValidateField(m_combo[0], 0) || !ValidateField(m_combo[1], 0))
        return;
    const qint64 first = m_txt[2]->text().toLongLong();
    const qint64 last = m_txt[3]->text().toLongLong();
    if (first > last) {
        ShowMessage(T::BadSerials, MessageType::Warning, windowTitle());
        m_txt[2]->setFocus();
        return;
    }
    // The serials are inclusive: 101 to 150 differ by 49 but make 50 leaves. Comparing the
    // difference with >= therefore lets a book of exactly MaxLeavesPerBook through and refuses one
    // leaf more.
    if (last - first >= MaxLeavesPerBook) {
        ShowMessage(T::BookTooLarge, MessageType::Warning, windowTitle());
        m_txt[3]->setFocus();
        return;
    }
    if (ShowMessage(T::BookQuestion(last - first + 1, first, last), MessageType::WarningQuestion, windowTitle()) !=
        AnswerYes)
        return;
    if (S_Data())
        ToggleEditMode(this);
}

// Reads the fields again and checks nothing itself, so a direct caller depends on the engine's
// refusals alone. True only when the book was created; save() leaves edit mode on that answer, and
// after a refusal the typed values stay for correction.
bool frmK_Daste::S_Data()
{
    const qint64 first = m_txt[2]->text().toLongLong();
    const qint64 last = m_txt[3]->text().toLongLong();
    const IssuedCheckResult r = CreateCheckBook(
        m_db, {m_txt[1]->text(), ComboId(m_combo[0]).toLongLong(), ComboId(m_combo[1]).toLongLong(), first, last});
    switch (r.refusal) {
    case IssuedCheckRefusal::None:
        ShowMessage(T::BookSaved(first, last), MessageType::Notice, windowTitle());
        return true;
    // Only the engine can find this one, as it knows the leaves already stored; the serial it
    // reports is added to the message.
    case IssuedCheckRefusal::Overlap:
        ShowMessage(T::RepeatedSerial + QLatin1Char(' ') + QString::number(r.serial), MessageType::Warning,
                    windowTitle());
        m_txt[2]->setFocus();
        return false;
    case IssuedCheckRefusal::BadRange:
        ShowMessage(T::BadSerials, MessageType::Warning, windowTitle());
        m_txt[2]->setFocus();
        return false;
    case IssuedCheckRefusal::TooManyLeaves:
        ShowMessage(T::BookTooLarge, MessageType::Warning, windowTitle());
        m_txt[3]->setFocus();
        return false;
    case IssuedCheckRefusal::NoName:
    case IssuedCheckRefusal::NoBank:
        ShowMessage(T::FillAll, MessageType::Warning, windowTitle());
        return false;
    // Whatever is not a refusal of the input is treated as a database failure and shown with its
    // error text.
    default:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("S_Data"), QString());
        return false;
    }
}
