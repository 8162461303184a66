/*
 * Builds the ledger filter window for one of three subjects and turns what the user enters into a
 * report request. The constructor creates only the controls its subject needs, and later code
 * branches on m_subject or on whether a pointer such as m_account or m_list is null.
 * cmdSelect_Click() calls makeChoice(), which checks the subject, reads the filters and lets
 * PrepareLedger() work out the opening. The result is then copied into the request given to
 * OpenReportWindow().
 */
#include "reports/Gfrm_H_Daftar_H.h"

#include "core/Connections.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "reports/Gfrm_H_PR.h"
#include "reports/LedgerReportTexts.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The switch has no default label, so compilers can warn when a new subject is not handled; the
// final return covers values outside the enumeration.
QString captionOf(LedgerWindow::Subject s)
{
    switch (s) {
    case LedgerWindow::Account:
        return LedgerText::DaftarH;
    case LedgerWindow::SubHeading:
        return LedgerText::DaftarS;
    case LedgerWindow::AccountAndSubHeading:
        return LedgerText::DaftarHS;
    }
    return QString();
}
QString nameOf(LedgerWindow::Subject s)
{
    switch (s) {
    case LedgerWindow::Account:
        return QStringLiteral("Gfrm_H_Daftar_H");
    case LedgerWindow::SubHeading:
        return QStringLiteral("Gfrm_H_Daftar_S");
    case LedgerWindow::AccountAndSubHeading:
        return QStringLiteral("Gfrm_H_Daftar_HS");
    }
    return QString();
}
} // namespace

// nameOf() and captionOf() run before the base class is constructed, which is why they are free
// functions taking the subject and not members.
LedgerWindow::LedgerWindow(Subject subject, QWidget *parent)
    : LedgerFilterForm(nameOf(subject), captionOf(subject), parent)
    , m_subject(subject)
{
    auto *subjectRow = new QHBoxLayout;
    if (subject == SubHeading) {
        subjectRow->addWidget(new QLabel(LedgerText::SubHeadingLabel, this));
        m_sfCode = new QLineEdit(this);
        m_sfCode->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
        m_sfCode->setMaxLength(5);
        SetKeyFilter(m_sfCode, KeyFilter::Digits);
        m_sfName = new QLineEdit(this);
        m_sfName->setObjectName(QStringLiteral("TxTNorek"));
        m_sfName->setReadOnly(true);
        // Only shows the name: Enter and Tab pass it by.
        m_sfName->setFocusPolicy(Qt::ClickFocus);
        subjectRow->addWidget(m_sfCode);
        subjectRow->addWidget(m_sfName);
        // Fires on Enter and when the box loses the focus, so the name follows the code without a
        // button.
        connect(m_sfCode, &QLineEdit::editingFinished, this, &LedgerWindow::lookUpSubHeading);
    } else {
        m_account = new Z_Norek(this);
        m_account->setObjectName(QStringLiteral("Z_Norek"));
        // True only for the combined window, the one where makeChoice() also insists on
        // MSG_Is_End_Sath().
        m_account->SetEND_Sath(subject == AccountAndSubHeading);
        subjectRow->addWidget(m_account);
        if (subject == AccountAndSubHeading) {
            m_sarfasl = new Z_Sarfasl(this);
            m_sarfasl->setObjectName(QStringLiteral("Z_Sarfasl"));
            subjectRow->addWidget(m_sarfasl);
            // The sub-heading list follows the account chosen.
            connect(m_account, &Z_Norek::KeyLost, this, [this] { m_sarfasl->SetID_H(m_account->ID_H()); });
        }
        // A complete code moves on as Tab does; leaving the box fills the name.
        connect(m_account, &Z_Norek::KeyLost, this, [this] {
            // Slots run in the order they were connected, so in the combined window the
            // sub-heading list is already bound when this key moves the focus. sendEvent()
            // delivers at once, so the event can live on the stack.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(m_account->codeBox(), &tab);
        });
    }
    // Index 0 puts the subject above what the base class laid out. The layout must be a
    // QVBoxLayout, since the cast gives null for another type.
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, subjectRow);

    // These indexes must match the first argument of the addOption() calls below. Option 5, the
    // code list, has no member and is tested as ticked(5).
    m_dateBox = 0;
    m_numberBox = 1;
    m_projectBox = 2;
    m_hazineBox = 3;
    m_stateBox = 4;
    addOption(0, LedgerText::VoucherDate, {datePair(&m_dateFrom, &m_dateTo)});
    addOption(1, LedgerText::VoucherNumber, {subject == SubHeading ? voucherNumbers(1, 5) : voucherNumbers(0, 15)});
    if (subject == AccountAndSubHeading)
        m_afterNumbers = m_select;
    m_project = new Z_Project(this);
    m_project->setObjectName(QStringLiteral("Z_Project"));
    addOption(2, LedgerText::Projects, {m_project});
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(QStringLiteral("Z_Hazine"));
    addOption(3, LedgerText::CostCentre, {m_hazine});
    m_state = stateList(0);
    addOption(4, LedgerText::VoucherKind, {m_state});
    if (subject != AccountAndSubHeading) {
        m_list = new QLineEdit(this);
        // The index differs by window; in the sub-heading window, index 0 already belongs to
        // m_sfCode.
        m_list->setObjectName(ControlArrayName(QStringLiteral("TxT"), subject == SubHeading ? 3 : 2));
        addOption(5, subject == SubHeading ? LedgerText::AccountCode : LedgerText::SubHeadingList, {m_list});
        auto *note =
            new QLabel(subject == SubHeading ? LedgerText::AccountListNote : LedgerText::SubHeadingListNote, this);
        auto *example =
            new QLabel(subject == SubHeading ? LedgerText::AccountExample : LedgerText::SubHeadingExample, this);
        m_options->addWidget(note, m_options->rowCount(), 0, 1, 2);
        m_options->addWidget(example, m_options->rowCount(), 0, 1, 2);
    }
    // Added last, so the buttons sit below the options.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_exit);
    qobject_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(m_select, &QPushButton::clicked, this, &LedgerWindow::cmdSelect_Click);
    // The window opens on its subject, not on its confirm button.
    (m_account ? static_cast<QWidget *>(m_account) : m_sfCode)->setFocus();
}

// Sets m_idSf and the shown name together. A code that is not found resets the id to 0 and clears
// the name, so neither keeps a value from an earlier code.
void LedgerWindow::lookUpSubHeading()
{
    const DbResult r =
        Sql::first(FiscalConnection(), QStringLiteral("SELECT ID_SF, Name_SF FROM H_Sarfasl WHERE Code_SF = ?"),
                   {m_sfCode->text().trimmed()});
    m_idSf = r.found ? r.toInt(0) : 0;
    m_sfName->setText(r.found ? r.value(1).toString() : QString());
}

// Fills `out` and returns true, or returns false when the window must stay as it is. On false
// `out` may be partly filled, so the caller must not use it.
bool LedgerWindow::makeChoice(Choice &out)
{
    // Shows the warning, moves the focus to the field to correct and returns false, so a check can
    // refuse in a single return statement.
    const auto refuse = [this](const QString &text, QWidget *field) {
        ShowMessage(text, MessageType::Warning, windowTitle());
        if (field)
            field->setFocus();
        return false;
    };
    LedgerSubject subject;
    QString name;
    switch (m_subject) {
    case Account:
        // A code without a name counts as incomplete too.
        if (m_account->Code_H().isEmpty() || m_account->Text().isEmpty())
            return refuse(LedgerText::Incomplete, m_account);
        subject.kind = LedgerSubject::Account;
        subject.accountCode = m_account->Code_H();
        name = m_account->Text();
        // The four texts are account code, account name, sub-heading code and sub-heading name;
        // those the subject lacks stay empty.
        out.printTexts = {subject.accountCode, name, QString(), QString()};
        out.kind = ReportKind::LedgerAccount;
        break;
    case SubHeading:
        // Looks the code up again, so id and name belong to the text now in the box even if
        // editingFinished has not fired since it changed.
        lookUpSubHeading();
        if (m_sfCode->text().trimmed().isEmpty())
            return refuse(LedgerText::Incomplete, m_sfCode);
        subject.kind = LedgerSubject::SubHeading;
        subject.subHeadingId = m_idSf;
        name = m_sfName->text();
        out.printTexts = {QString(), QString(), m_sfCode->text().trimmed(), name};
        out.kind = ReportKind::LedgerSubHeading;
        break;
    case AccountAndSubHeading:
        // No account at all is refused like an incomplete form.
        if (m_account->Code_H().isEmpty())
            return refuse(LedgerText::Incomplete, m_account);
        if (!m_account->MSG_Is_End_Sath())
            return false;
        // Binds the list to the current account before the sub-heading is checked, in case the
        // account box has not sent KeyLost since its last change.
        m_sarfasl->SetID_H(m_account->ID_H());
        if (!m_sarfasl->MSG_Empty_ID_SF())
            return false;
        subject.kind = LedgerSubject::AccountAndSubHeading;
        subject.accountCode = m_account->Code_H();
        // Here the sub-heading is passed by code, whereas the SubHeading case passes the id found
        // by lookUpSubHeading().
        subject.subHeadingCode = m_sarfasl->Code_SF();
        name = m_account->Text();
        out.printTexts = {subject.accountCode, name, m_sarfasl->Code_SF(), m_sarfasl->Text()};
        out.kind = ReportKind::LedgerAccountSubHeading;
        break;
    }
    RangeTerms range;
    LineTerms lines;
    readRange(range);
    // With the number range in use both ends must be at least 1: 0 to 50 is refused. The focus
    // goes to the first box, whichever end is wrong.
    if (range.byNumber && (range.numberFrom <= 0 || range.numberTo <= 0))
        return refuse(LedgerText::BelowMinimum, m_numFrom);
    if (!readLines(lines))
        return false;
    // m_list is null in the combined window. The same box holds account codes in the sub-heading
    // window and sub-heading codes in the account window.
    if (m_list && ticked(5)) {
        if (m_subject == SubHeading)
            lines.accountCodes = SplitCodeList(m_list->text());
        else
            lines.subHeadingCodes = SplitCodeList(m_list->text());
    } else if (m_subject == SubHeading) {
        // Without a list only the lines of last-level accounts count.
        lines.accountCodeLength = NorekCodeLength;
    }
    // The starting date or number is passed on only when its range is in use; otherwise an empty
    // text or 0 goes in its place.
    out.opening = PrepareLedger(subject, name, lines, range, range.byDate ? range.dateFrom : QString(),
                                range.byNumber ? range.numberFrom : 0);
    return true;
}

void LedgerWindow::cmdSelect_Click()
{
    // Taking the focus ends an open edit, so its editingFinished handlers run before makeChoice()
    // reads the fields.
    m_select->setFocus();
    Choice c;
    if (!makeChoice(c))
        return;
    // Title, ledger request and both range texts come from PrepareLedger()'s result; only the kind
    // and the printed subject texts are set by makeChoice() itself.
    GeneralReportRequest r;
    r.kind = c.kind;
    r.title = c.opening.title;
    r.ledger = c.opening.request;
    r.dateRange = c.opening.dateRange;
    r.codeRange = c.opening.codeRange;
    r.ledgerTexts = c.printTexts;
    OpenReportWindow(this, r);
}
