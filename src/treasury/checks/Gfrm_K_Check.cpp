/*
 * Collects seven optional filters and a sort order, builds the matching issued-check rows and
 * prints them. Each filter is a check box whose inputs stay disabled until it is ticked.
 * cmdSelect_Click calls S_Data, which settles the typed account number, reads the controls through
 * filters() and has IssuedChecksSelection fill m_rows for PrintChecks. The account number and the
 * bank list follow each other: a chosen entry writes its number, and a typed number looks for its
 * entry.
 */
#include "treasury/checks/Gfrm_K_Check.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "treasury/checks/BankNumberBox.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/PrintChecks.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = IssuedCheckTexts;

namespace {
// The states an issued leaf can be in; the memorandum state is not offered.
constexpr int ReportStatesBelow = 10;
} // namespace

Gfrm_K_Check::Gfrm_K_Check(QWidget *parent)
    : Gfrm_K_Check(FiscalConnection(), parent)
{
}

// The connection is kept as a reference, so it must outlive the window.
Gfrm_K_Check::Gfrm_K_Check(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
    , m_periodUse(T::ReportCaption)
{
    setObjectName(QStringLiteral("Gfrm_K_Check"));
    setWindowTitle(T::ReportCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout(this);

    // Everything is made in the order Enter walks through it: a box's
    // inputs follow it, and disabled inputs are passed over.
    const auto box = [this, grid](int i) {
        m_box[size_t(i)] = new QCheckBox(T::ReportFilters[i], this);
        m_box[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), i));
        grid->addWidget(m_box[size_t(i)], i, 0);
    };
    const auto text = [this](int i) {
        auto *t = new QLineEdit(this);
        t->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        t->setMaxLength(15);
        // Box 0, the account number, takes decimal input; boxes 1 to 4 are the ends of the number
        // and amount ranges. Fifteen digits always fit the qint64 into which filters() reads those
        // ranges.
        SetKeyFilter(t, i == 0 ? KeyFilter::Decimal : KeyFilter::Digits);
        m_txt[size_t(i)] = t;
        return t;
    };
    const auto label = [this](int i, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), i));
        return l;
    };
    const auto combo = [this](int i) {
        auto *c = new QComboBox(this);
        c->setObjectName(ControlArrayName(QStringLiteral("Combox"), i));
        m_combo[size_t(i)] = c;
        return c;
    };
    const auto date = [this](int i) {
        m_date[size_t(i)] = new Z_Date(this);
        m_date[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
        return m_date[size_t(i)];
    };
    // Entry i lists what check box i switches on and off, range labels included; the loop near the
    // end of the constructor relies on this pairing.
    QList<QWidget *> inputs[7];
    // Places a filter's widgets in grid row i from column 1 on and records them as that filter's
    // inputs.
    const auto row = [grid, &inputs](int i, const QList<QWidget *> &widgets) {
        int column = 1;
        for (QWidget *w : widgets)
            grid->addWidget(w, i, column++);
        inputs[i] = widgets;
    };

    box(0);
    QLineEdit *number = text(0);
    // Enter has its own handling here: the returnPressed connection below moves to the bank list
    // and opens it.
    number->setProperty("mvOwnEnter", true);
    inputs[0] = {number, combo(0)};
    grid->addWidget(number, 0, 1, 1, 2);
    grid->addWidget(m_combo[0], 0, 3, 1, 2);
    box(1);
    QLabel *from1 = label(6, T::RangeFrom), *to1 = label(7, T::RangeTo);
    // A braced list is evaluated from left to right, so the lower end is created before the upper
    // one, as the order of Enter requires.
    row(1, {from1, text(1), to1, text(2)});
    box(2);
    QLabel *from2 = label(0, T::RangeFrom), *to2 = label(1, T::RangeTo);
    row(2, {from2, text(3), to2, text(4)});
    box(3);
    QLabel *from3 = label(2, T::RangeFrom), *to3 = label(3, T::RangeTo);
    row(3, {from3, date(0), to3, date(1)});
    box(4);
    QLabel *from4 = label(4, T::RangeFrom), *to4 = label(5, T::RangeTo);
    row(4, {from4, date(2), to4, date(3)});
    box(5);
    m_norek = new Z_Norek(this);
    m_norek->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    inputs[5] = {m_norek, m_sarfasl};
    grid->addWidget(m_norek, 5, 1, 1, 4);
    grid->addWidget(m_sarfasl, 6, 1, 1, 4);
    // Not made with box(6), which would place it in grid row 6, already taken by the sub-heading;
    // this filter sits in row 7.
    m_box[6] = new QCheckBox(T::ReportFilters[6], this);
    m_box[6]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 6));
    grid->addWidget(m_box[6], 7, 0);
    inputs[6] = {combo(1)};
    grid->addWidget(m_combo[1], 7, 1, 1, 4);

    auto *select = new QPushButton(T::Confirm, this);
    select->setObjectName(QStringLiteral("cmdSelect"));
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    // In a dialog, an auto-default button could be clicked by Enter pressed in an input.
    for (QPushButton *b : {select, exit})
        b->setAutoDefault(false);

    auto *sortFrame = new QFrame(this);
    sortFrame->setObjectName(QStringLiteral("Frame1"));
    sortFrame->setFrameShape(QFrame::StyledPanel);
    auto *sortLayout = new QHBoxLayout(sortFrame);
    sortLayout->addWidget(label(8, T::SortLabel));
    QComboBox *sort = combo(2);
    sort->setParent(sortFrame);
    sort->addItems(IssuedChecksSortCaptions());
    sort->setProperty("mvOwnEnter", true);
    sortLayout->addWidget(sort, 1);
    grid->addWidget(sortFrame, 8, 0, 1, 5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addStretch();
    buttons->addWidget(exit);
    grid->addLayout(buttons, 9, 0, 1, 5);

    // toggled is emitted only on a change, so the inputs of the boxes, which start unticked, are
    // disabled by hand first.
    for (int i = 0; i < 7; ++i) {
        for (QWidget *w : inputs[i])
            SetControlEnabled(w, false);
        // The lambda needs its own copy, because the inputs array is gone once the constructor
        // returns.
        const QList<QWidget *> own = inputs[i];
        connect(m_box[size_t(i)], &QCheckBox::toggled, this, [own](bool on) {
            for (QWidget *w : own)
                SetControlEnabled(w, on);
        });
    }

    connect(number, &QLineEdit::returnPressed, this, [this] {
        m_combo[0]->setFocus();
        m_combo[0]->showPopup();
    });
    // The answer is dropped here, so S_Data repeats the check before it builds the selection.
    connect(number, &QLineEdit::editingFinished, this, &Gfrm_K_Check::accountNumberLeft);
    // activated comes only from the user's choice, so an entry selected in code does not run
    // bankChosen.
    connect(m_combo[0], &QComboBox::activated, this, &Gfrm_K_Check::bankChosen);
    connect(m_date[0], &Z_Date::KeyLost, this, [this] { m_date[1]->setFocus(); });
    connect(m_date[1], &Z_Date::KeyLost, this, [this] { m_box[4]->setFocus(); });
    connect(m_date[2], &Z_Date::KeyLost, this, [this] { m_date[3]->setFocus(); });
    connect(m_date[3], &Z_Date::KeyLost, this, [this] { m_box[5]->setFocus(); });
    connect(m_norek, &Z_Norek::Change, m_sarfasl, [this] { m_sarfasl->SetID_H(m_norek->ID_H()); });
    connect(m_norek, &Z_Norek::KeyLost, this, [this] { m_sarfasl->setFocus(); });
    connect(m_sarfasl, &Z_Sarfasl::KeyLost, this, [this] { m_box[6]->setFocus(); });
    connect(select, &QPushButton::clicked, this, &Gfrm_K_Check::cmdSelect_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void Gfrm_K_Check::formLoad()
{
    // Dates 0 and 2 are the lower ends, 1 and 3 the upper ones: both ranges begin as the period's
    // start up to today.
    m_date[0]->SetText(DoreStartDate);
    m_date[2]->SetText(DoreStartDate);
    m_date[1]->SetText(Today);
    m_date[3]->SetText(Today);
    MDL_Fill_Combox(m_combo[0], m_db, 0, 1);
    MDL_Fill_Combox(m_combo[1], m_db, 0, 13, SqlFilter{QStringLiteral("ID_NC < ?"), {ReportStatesBelow}});
    // Preselects the second entry when there is one: five entries give index 1, a single entry
    // gives 0, and an empty list gives -1, which filters() turns into an empty state name.
    m_combo[1]->setCurrentIndex(m_combo[1]->count() > 1 ? 1 : m_combo[1]->count() - 1);
    m_combo[2]->setCurrentIndex(0);
    FormBase::formLoad();
}

// The chosen entry's own account: two accounts of one branch show the same
// text, so the entry's id says which one was meant.
void Gfrm_K_Check::bankChosen()
{
    // With no valid id the number stays an empty QVariant, which clears the account number box.
    const QVariant id = ComboId(m_combo[0]);
    const QVariant number = id.isValid()
                                ? MDL_Find_Data(m_db, QStringLiteral("SELECT NNorek FROM CH_Bank WHERE ID_B = ?"), {id})
                                : QVariant();
    m_txt[0]->setText(number.toString());
}

bool Gfrm_K_Check::accountNumberLeft()
{
    // Empty or non-numeric text also converts to 0, so it passes without a lookup and leaves the
    // list's choice alone.
    if (m_txt[0]->text().toDouble() == 0)
        return true;
    return ChooseBankByTypedNumber(m_txt[0], m_combo[0], m_db, windowTitle());
}

IssuedCheckFilters Gfrm_K_Check::filters()
{
    IssuedCheckFilters f;
    f.byAccount = m_box[0]->isChecked();
    f.accountNumber = m_txt[0]->text().trimmed();
    f.bankAccountId = ComboId(m_combo[0]).toLongLong();
    f.byNumber = m_box[1]->isChecked();
    // Empty boxes read as 0. Values are copied whether or not their filter is ticked; the by...
    // flags tell which ones count.
    f.numberFrom = m_txt[1]->text().toLongLong();
    f.numberTo = m_txt[2]->text().toLongLong();
    f.byAmount = m_box[2]->isChecked();
    f.amountFrom = m_txt[3]->text().toLongLong();
    f.amountTo = m_txt[4]->text().toLongLong();
    f.byIssueDate = m_box[3]->isChecked();
    f.issueFrom = m_date[0]->Text();
    f.issueTo = m_date[1]->Text();
    f.byDueDate = m_box[4]->isChecked();
    f.dueFrom = m_date[2]->Text();
    f.dueTo = m_date[3]->Text();
    f.byPayee = m_box[5]->isChecked();
    if (f.byPayee) {
        f.payeeAccount = m_norek->ID_H().toLongLong();
        // A sub-heading counts only under the account chosen now.
        m_sarfasl->SetID_H(f.payeeAccount);
        // Without an account the sub-heading is forced to 0, so it is not sent on its own.
        f.payeeSubHeading = f.payeeAccount > 0 ? m_sarfasl->ID_SFH().toLongLong() : 0;
    }
    f.byState = m_box[6]->isChecked();
    f.stateName = m_combo[1]->currentIndex() >= 0 ? m_combo[1]->currentText() : QString();
    return f;
}

bool Gfrm_K_Check::S_Data()
{
    // Settled before filters() runs, since that reads both the typed number and the entry chosen
    // in the list. A shared number has already been reported, so no second message follows.
    if (m_box[0]->isChecked() && !accountNumberLeft())
        return false;
    switch (IssuedChecksSelection(filters(), &m_rows)) {
    case IssuedChecksGap::None:
        return true;
    case IssuedChecksGap::AccountNumber:
        ShowMessage(T::TypeAccountNumber, MessageType::Warning, windowTitle());
        m_txt[0]->setFocus();
        return false;
    case IssuedChecksGap::Payee:
        ShowMessage(T::ChoosePayee, MessageType::Warning, windowTitle());
        m_norek->setFocus();
        return false;
    case IssuedChecksGap::State:
        ShowMessage(T::ChooseState, MessageType::Warning, windowTitle());
        m_combo[1]->setFocus();
        return false;
    }
    // Reached only by a value outside the cases above, which counts as a refusal.
    return false;
}

void Gfrm_K_Check::cmdSelect_Click()
{
    if (!S_Data())
        return;
    QString title = windowTitle();
    // The index becomes a column here, so the sort box must keep the order of
    // IssuedChecksSortCaptions.
    PrintChecks(this, title, m_rows, IssuedChecksSortColumn(m_combo[2]->currentIndex()));
}
