/*
 * Lets the user pick a leaf for the issue window. Filling the book combo in formLoad starts the
 * chain: each change of book runs bookChosen, which refills the leaf combo and enables the confirm
 * button only when that fill succeeds. select() leaves the chosen id in the shared CurCheckID and
 * then calls the registered frmK_GCheck opener, whose arguments carry no check id.
 */
#include "treasury/checks/frmK_SelDaste.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/TreasuryState.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace T = IssuedCheckTexts;

frmK_SelDaste::frmK_SelDaste(QWidget *parent)
    : frmK_SelDaste(FiscalConnection(), parent)
{
}

frmK_SelDaste::frmK_SelDaste(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_SelDaste"));
    setWindowTitle(T::SelCaption);
    auto *grid = new QGridLayout(this);
    m_book = new QComboBox(this);
    m_book->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_serial = new QComboBox(this);
    m_serial->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    m_select = new QPushButton(T::Confirm, this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    auto *exit = new QPushButton(T::Cancel, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_book, 0, 0);
    grid->addWidget(new QLabel(T::BookLabel, this), 0, 1);
    grid->addWidget(m_serial, 1, 0);
    grid->addWidget(new QLabel(T::SerialLabel, this), 1, 1);
    grid->addWidget(m_select, 2, 0);
    grid->addWidget(exit, 2, 1);
    connect(m_book, &QComboBox::currentIndexChanged, this, &frmK_SelDaste::bookChosen);
    connect(m_select, &QPushButton::clicked, this, &frmK_SelDaste::select);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmK_SelDaste::formLoad()
{
    MDL_Fill_Combox(m_book, m_db, 1, 3);
    if (m_book->count() > 0)
        return;
    // All three inputs go off at once, so nothing can be picked before the queued message runs.
    m_book->setEnabled(false);
    m_serial->setEnabled(false);
    m_select->setEnabled(false);
    // Said once the window is up, then it closes; a Yes opens the books.
    QTimer::singleShot(0, this, [this] {
        const int answer = ShowMessage(T::NoBookYet, MessageType::Warning, T::SelBookTitle);
        UnloadForm(this);
        if (answer == AnswerYes)
            if (const ActionOpener open = FindOpener(QStringLiteral("frmK_Daste")))
                open(parentWidget(), true, 0);
    });
}

void frmK_SelDaste::bookChosen()
{
    // Switched off before the early return: without a valid book the leaf combo keeps its former
    // entries, and only the disabled button stops them from being confirmed.
    m_select->setEnabled(false);
    const QVariant book = ComboId(m_book);
    if (!book.isValid())
        return;
    // The result of the fill is the button's state. The book id is bound as a parameter, and ID_NC
    // = 0 keeps leaves in any other state out of the list.
    m_select->setEnabled(
        MDL_Fill_Combox(m_serial, m_db, 1, 5, SqlFilter{QStringLiteral("WHERE ID_NC = 0 AND ID_D = ?"), {book}}));
}

void frmK_SelDaste::select()
{
    if (!ValidateField(m_book, 0) || !ValidateField(m_serial, 0))
        return;
    // Set before the window is unloaded and the opener runs, because the combo is the only source
    // of the id.
    CurCheckID = ComboId(m_serial).toLongLong();
    UnloadForm(this);
    if (const ActionOpener open = FindOpener(QStringLiteral("frmK_GCheck")))
        open(parentWidget(), true, 0);
}
