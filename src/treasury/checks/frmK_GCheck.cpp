/*
 * Fills in one check leaf, the one CurCheckID points to, and then stores or prints it. formLoad()
 * sets the defaults and loadLeaf() copies the leaf's printed data into CheckPrintBuffer; save()
 * and print() both check the fields and load the leaf again before they go on. save() hands a
 * CheckIssue to IssueCheck() through S_Data(), while print() completes the buffer and opens the
 * layout chooser without storing the check. Either may come first, and m_codeTaken tells each
 * whether the other has already taken a security code.
 */
#include "treasury/checks/frmK_GCheck.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/IssuedCheckTexts.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/TreasuryState.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/engine/IssuedChecks.h"
#include "treasury/checks/engine/KhazanehPosting.h"
#include "treasury/checks/frmK_Taghvim.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_Sarfasl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace T = IssuedCheckTexts;

// The face of a blank check: a tinted sheet with a fine wave pattern, the
// bank's name and the account number printed on it, and the signature
// line, so that the issue window reads as the check it writes.
class CheckFace : public QWidget
{
public:
    explicit CheckFace(QWidget *parent)
        : QWidget(parent)
    {
    }

    // What the bank printed on the leaf.
    void setPrinted(const QString &bankBranch, const QString &accountNumber)
    {
        // loadLeaf() calls this each time it reads a leaf. update() only queues a repaint, so both
        // texts are in place before paintEvent() draws them.
        m_bank = bankBranch;
        m_account = accountNumber;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 4 free pixels on each side keep the 2-pixel border from being cut at the widget's
        // edge; a face of 640 by 300 gets a sheet of 632 by 292.
        const QRectF sheet = QRectF(rect()).adjusted(4, 4, -4, -4);
        QLinearGradient tint(sheet.topLeft(), sheet.bottomRight());
        tint.setColorAt(0, QColor(232, 244, 238));
        tint.setColorAt(1, QColor(214, 232, 240));
        QPainterPath outline;
        outline.addRoundedRect(sheet, 10, 10);
        p.fillPath(outline, tint);
        // The waves run past the top edge and the rounded corners, so they are clipped to the
        // outline. restore() has to drop the clip before the border is drawn, or the outer half of
        // its pen would be lost.
        p.save();
        p.setClipPath(outline);
        p.setPen(QPen(QColor(160, 200, 190, 90), 1));
        // A wave every 9 pixels, swinging 3 up and down, built from segments 4 pixels wide. A
        // sheet 292 high gets bands 0 to 288, so 33 waves. The band * 2 term shifts the phase: the
        // wave at band 9 runs 18 pixels, or one radian, ahead of the first, so the lines do not
        // lie parallel.
        for (int band = 0; band < int(sheet.height()); band += 9) {
            QPainterPath wave;
            for (int x = 0; x <= int(sheet.width()); x += 4) {
                const qreal y = sheet.top() + band + 3 * std::sin((x + band * 2) / 18.0);
                if (x == 0)
                    wave.moveTo(sheet.left() + x, y);
                else
                    wave.lineTo(sheet.left() + x, y);
            }
            p.drawPath(wave);
        }
        p.restore();
        p.setPen(QPen(QColor(70, 110, 120), 2));
        p.drawPath(outline);
        p.setPen(QPen(QColor(70, 110, 120), 1));
        p.drawRoundedRect(sheet.adjusted(6, 6, -6, -6), 7, 7);
        // The bank and the account along the top and the bottom edge.
        p.setPen(QColor(40, 70, 80));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(sheet.adjusted(14, 8, -14, 0), Qt::AlignTop | Qt::AlignHCenter, m_bank);
        p.setFont(font());
        p.drawText(sheet.adjusted(14, 0, -14, -8), Qt::AlignBottom | Qt::AlignRight, m_account);
        // The signature line at the lower left.
        const qreal y = sheet.bottom() - 26;
        p.setPen(QPen(QColor(70, 110, 120), 1, Qt::DotLine));
        // The line ends at 30 percent of the width, so it grows with the window: on a sheet 632
        // wide it runs from 24 to about 190.
        p.drawLine(QPointF(sheet.left() + 24, y), QPointF(sheet.left() + sheet.width() * 0.3, y));
    }

private:
    QString m_bank;
    QString m_account;
};

frmK_GCheck::frmK_GCheck(QWidget *parent)
    : frmK_GCheck(FiscalConnection(), parent)
{
}

// The form keeps a reference to the database, so the connection must outlive the window. The other
// constructor comes here with FiscalConnection().
frmK_GCheck::frmK_GCheck(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_GCheck"));
    setWindowTitle(T::IssueCaption);
    // Index 0 is the due date and index 1 the issue date; S_Data() reads them by these positions.
    for (int i = 0; i < 2; ++i) {
        m_date[size_t(i)] = new Z_Date(this);
        m_date[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    // Limits for payee, memo and security code, in the order of m_txt. memoEntered() reads the
    // memo's limit back from the box.
    const int lengths[3] = {50, 100, 12};
    for (int i = 0; i < 3; ++i) {
        m_txt[size_t(i)] = new QLineEdit(this);
        m_txt[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_txt[size_t(i)]->setMaxLength(lengths[i]);
        m_txt[size_t(i)]->setProperty("mvOwnEnter", true);
    }
    m_price = new Z_Price(this);
    m_price->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_norek = new Z_Norek(this);
    m_norek->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_sarfasl = new Z_Sarfasl(this);
    m_sarfasl->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_hazine = new Z_Hazine(this);
    m_hazine->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_undated = new QCheckBox(T::Undated, this);
    m_undated->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 0));
    m_undated->setProperty("mvOwnEnter", true);
    // A check box has no signal for Enter, and neither has the kind list below, so eventFilter()
    // catches the key for both.
    m_undated->installEventFilter(this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const QString &k : T::CheckKinds)
        m_kind->addItem(k);
    m_kind->setProperty("mvOwnEnter", true);
    m_kind->installEventFilter(this);
    m_serial = new QLabel(this);
    m_serial->setObjectName(QStringLiteral("lblSerial"));
    m_words = new QLabel(this);
    m_words->setObjectName(QStringLiteral("lblPrice"));
    m_words->setWordWrap(true);
    m_calendar = new QPushButton(QStringLiteral("..."), this);
    m_calendar->setObjectName(QStringLiteral("cmdTaghvim"));
    m_save = new QPushButton(T::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *print = new QPushButton(T::Print, this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto *exit = new QPushButton(T::Cancel, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    // An auto-default button in a dialog answers Enter, the key that moves from field to field
    // here, so it is switched off for all four.
    for (QPushButton *b : {m_calendar, m_save, print, exit})
        b->setAutoDefault(false);

    // The check itself: its face painted behind the fields that are written
    // on a check (serial, due date, payee, amount in words and figures,
    // memo, security code); what only the books need sits below it.
    m_face = new CheckFace(this);
    m_face->setObjectName(QStringLiteral("CheckFace"));
    // The fields were created as children of the form; adding them to this layout makes them
    // children of m_face, which is why they show on top of the painted sheet and move with it.
    auto *face = new QGridLayout(m_face);
    face->setContentsMargins(28, 22, 28, 22);
    face->setHorizontalSpacing(8);
    face->setVerticalSpacing(10);
    const auto label = [this](const QString &text) {
        auto *l = new QLabel(text, m_face);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    // The date in the upper corner opposite the serial.
    auto *dateRow = new QHBoxLayout;
    dateRow->addStretch();
    dateRow->addWidget(label(CheckPrintText::DateLabelMisc));
    dateRow->addWidget(m_date[0]);
    dateRow->addWidget(m_calendar);
    m_date[0]->setMinimumWidth(180);
    m_calendar->setFixedWidth(32);
    face->addWidget(m_serial, 0, 0);
    face->addLayout(dateRow, 0, 2, 1, 2);
    face->addWidget(label(CheckPrintText::PayeeLabel), 1, 0);
    face->addWidget(m_txt[0], 1, 1, 1, 3);
    face->addWidget(m_words, 2, 0, 1, 4);
    face->addWidget(label(CheckPrintText::AmountLabel), 3, 0);
    face->addWidget(m_price, 3, 1);
    face->addWidget(label(CheckPrintText::RialLabel), 3, 2, Qt::AlignRight);
    face->addWidget(label(CheckPrintText::MemoLabel), 4, 0);
    face->addWidget(m_txt[1], 4, 1, 1, 3);
    face->addWidget(label(CheckPrintText::SecurityLabel), 5, 0);
    face->addWidget(m_txt[2], 5, 1);
    face->setColumnStretch(1, 2);
    face->setColumnStretch(3, 1);
    m_face->setMinimumSize(640, 300);

    auto *books = new QGridLayout;
    books->addWidget(new QLabel(T::IssueDateLabel, this), 0, 0);
    books->addWidget(m_date[1], 0, 1);
    books->addWidget(m_undated, 0, 2);
    books->addWidget(m_kind, 0, 3);
    books->addWidget(m_norek, 1, 0, 1, 2);
    books->addWidget(m_sarfasl, 1, 2, 1, 2);
    books->addWidget(m_project, 2, 0, 1, 2);
    books->addWidget(m_hazine, 2, 2, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_face);
    layout->addLayout(books);
    layout->addLayout(buttons);

    // Tab follows this list, and it is not the path of Enter: Tab also stops at the calendar
    // button and the security code, which Enter passes by. setTabOrder() links two widgets at a
    // time, so the pairs are set from first to last.
    QList<QWidget *> order{m_date[0]->box(0),
                           m_date[0]->box(1),
                           m_date[0]->box(2),
                           m_calendar,
                           m_date[1]->box(0),
                           m_date[1]->box(1),
                           m_date[1]->box(2),
                           m_txt[0],
                           m_txt[1],
                           m_txt[2],
                           m_price->box(),
                           m_norek->codeBox(),
                           m_sarfasl->codeBox(),
                           m_project->codeBox(),
                           m_hazine->codeBox(),
                           m_undated,
                           m_kind,
                           m_save,
                           print,
                           exit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // The amount in words follows each change of the figure. With FSec 6 the security code is the
    // amount between two stars, so 2500 gives *2500*; formLoad() makes the box read-only in that
    // case.
    connect(m_price, &Z_Price::Change, this, [this] {
        m_words->setText(m_price->Horof());
        if (TreasurySettings.FSec == 6)
            m_txt[2]->setText(QLatin1Char('*') + QString::number(m_price->amount()) + QLatin1Char('*'));
    });
    connect(m_norek, &Z_Norek::Change, m_sarfasl, [this] { m_sarfasl->SetID_H(m_norek->ID_H()); });
    // An undated check is tied to the kind at index 2: the due date, the calendar and the kind
    // list are locked while the box is ticked. Clearing it brings back the default kind, not the
    // one chosen before.
    connect(m_undated, &QCheckBox::toggled, this, [this](bool on) {
        m_date[0]->SetEnabled(!on);
        m_calendar->setEnabled(!on);
        m_kind->setCurrentIndex(on ? 2 : CheckKindDefault);
        m_kind->setEnabled(!on);
    });
    connect(m_calendar, &QPushButton::clicked, this, [this] {
        QString date = m_date[0]->Text();
        m_date[0]->SetText(PickTaghvimDate(this, frmK_Taghvim::Pick, date));
        m_txt[0]->setFocus();
    });

    // Enter walks the check as it is filled in.
    connect(m_date[0], &Z_Date::KeyLost, this, [this] { m_date[1]->setFocus(); });
    connect(m_date[1], &Z_Date::KeyLost, this, [this] { m_txt[0]->setFocus(); });
    // An empty payee holds the focus here, since the check cannot be stored or printed without
    // one.
    connect(m_txt[0], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[0]->text().isEmpty())
            m_txt[1]->setFocus();
    });
    connect(m_txt[1], &QLineEdit::returnPressed, this, &frmK_GCheck::memoEntered);
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] { m_price->setFocus(); });
    connect(m_price, &Z_Price::KeyLost, this, [this] { m_norek->setFocus(); });
    connect(m_norek, &Z_Norek::KeyLost, this, [this] { m_sarfasl->setFocus(); });
    // Without projects or cost centres in use, the project box is skipped.
    connect(m_sarfasl, &Z_Sarfasl::KeyLost, this, [this] {
        if (HasProjectOrHazine(m_db, 0).has)
            m_project->setFocus();
        else
            m_hazine->setFocus();
    });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_hazine->setFocus(); });
    // The kind list is locked while the check is undated, so Enter then goes straight to the save
    // button; otherwise the list drops down ready for a choice.
    connect(m_hazine, &Z_Hazine::KeyLost, this, [this] {
        if (m_kind->isEnabled()) {
            m_kind->setFocus();
            m_kind->showPopup();
        } else {
            m_save->setFocus();
        }
    });

    connect(m_save, &QPushButton::clicked, this, &frmK_GCheck::save);
    connect(print, &QPushButton::clicked, this, &frmK_GCheck::print);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

// Enter in the memo box moves on only when there is text. After a description has been picked the
// box is no longer empty, so the next Enter goes to the amount.
void frmK_GCheck::memoEntered()
{
    if (!m_txt[1]->text().isEmpty()) {
        m_price->setFocus();
        return;
    }
    // An empty memo takes one of the ready-made descriptions; the caret
    // stays in the box so that it can be completed.
    const auto &pick = VoucherTools().pickTShath;
    // The picker is a hook that may not be set; Enter on an empty memo then does nothing.
    if (!pick)
        return;
    const QString picked = pick(this);
    if (picked.isEmpty())
        return;
    // The text is cut to the box's limit of 100 characters, and end(false) puts the caret behind
    // it with nothing selected, so typing adds to the description instead of replacing it.
    m_txt[1]->setText(picked.left(m_txt[1]->maxLength()));
    m_txt[1]->setFocus();
    m_txt[1]->end(false);
}

// Only Enter without modifiers is taken, and true stops it from reaching the widget or the base
// form. From the undated box it leads to the due date, or to the issue date when the due date is
// locked.
bool frmK_GCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == m_kind) {
                m_save->setFocus();
                return true;
            }
            if (watched == m_undated) {
                if (m_date[0]->isEnabled() && m_date[0]->box(0)->isEnabled())
                    m_date[0]->setFocus();
                else
                    m_date[1]->setFocus();
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

// A spontaneous hide comes from the window system, as when the window is minimised, and must leave
// the buffer alone because the form is still in use. A hide by the program clears it.
void frmK_GCheck::hideEvent(QHideEvent *event)
{
    // The next print starts without this leaf's layout and amount.
    if (!event->spontaneous()) {
        CheckPrintBuffer.LayoutName.clear();
        CheckPrintBuffer.Amount = QStringLiteral("0");
    }
    FormBase::hideEvent(event);
}

void frmK_GCheck::formLoad()
{
    m_date[0]->SetText(Today);
    m_date[1]->SetText(Today);
    m_txt[0]->setText(T::Bearer);
    // Saving is possible only when the leaf's row was found. loadLeaf() also has to run here to
    // show the serial and the printed face.
    m_save->setEnabled(loadLeaf());
    // This code is a proposal for display. m_codeTaken stays false until IssueCheck() or
    // TakeSecurityCode() has succeeded.
    m_txt[2]->setText(MakeTSecText(TreasurySettings, QString::number(CurCheckID)));
    m_codeTaken = false;
    m_txt[2]->setReadOnly(TreasurySettings.FSec == 6);
    m_kind->setCurrentIndex(CheckKindDefault);
}

// Returns false when the query fails or finds no row, and then leaves the buffer and the face as
// they were. The values are read by position, so the order of the SELECT list has to match the
// indexes below.
bool frmK_GCheck::loadLeaf()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT Code_CH, Bsho, NNorek, Name_Ds FROM CH_Onvan WHERE ID_CH = ?"),
                            {CurCheckID}) ||
        rs.isEof())
        return false;
    CheckPrintBuffer.Serial = rs.value(0).toString();
    CheckPrintBuffer.BankBranch = rs.value(1).toString();
    CheckPrintBuffer.AccountNumber = rs.value(2).toString();
    CheckPrintBuffer.DocNumber = QString::number(CurCheckID);
    // The chooser clears LayoutName when it closes. Reading it again on each print() lets the
    // leaf's own layout be preselected the second time too.
    CheckPrintBuffer.LayoutName = rs.value(3).toString();
    m_serial->setText(rs.value(0).toString());
    m_face->setPrinted(CheckPrintBuffer.BankBranch, CheckPrintBuffer.AccountNumber);
    return true;
}

// Stops at the first field that fails, so the user gets one message at a time. An account that was
// not chosen has an empty id, which toLongLong() turns into 0, and so fails the test for a
// positive number.
bool frmK_GCheck::fieldsFilled()
{
    if (!ValidateField(m_txt[0], 0) || !ValidateField(m_price->box(), 1))
        return false;
    if (m_norek->ID_H().toLongLong() <= 0) {
        ShowMessage(T::FillAll, MessageType::Warning, windowTitle());
        m_norek->setFocus();
        return false;
    }
    m_sarfasl->SetID_H(m_norek->ID_H());
    return m_sarfasl->MSG_Empty_ID_SF();
}

// The checks that need no answer come before the question, and nothing is written until S_Data().
// A leaf that can no longer be read locks the save button.
void frmK_GCheck::save()
{
    if (!fieldsFilled())
        return;
    if (!loadLeaf()) {
        m_save->setEnabled(false);
        return;
    }
    // Only the issue date is checked against the period; the due date may be any day the box
    // accepts.
    if (!CheckDateInDore(m_date[1]->Text()))
        return;
    if (ShowMessage(T::SaveQuestion, MessageType::Question, QString()) != AnswerYes)
        return;
    if (!S_Data())
        return;
    // The button stays off after a success, so the same leaf is not sent twice from this window.
    // Printing remains possible.
    m_save->setEnabled(false);
    ShowMessage(T::OperationSaved, MessageType::Notice, windowTitle());
}

// Gathers the fields into a CheckIssue and asks for the voucher before IssueCheck() runs. Returns
// true only when the check was stored; apart from a voucher that was not chosen, each refusal
// shows a message or an error.
bool frmK_GCheck::S_Data()
{
    CheckIssue issue;
    issue.leafId = CurCheckID;
    // A combo box without a selection reports -1, which becomes kind 0.
    issue.kindIndex = qMax(0, m_kind->currentIndex());
    issue.undated = m_undated->isChecked();
    issue.payee = m_txt[0]->text();
    issue.memo = m_txt[1]->text();
    issue.amount = m_price->amount();
    issue.issueDate = m_date[1]->Text();
    issue.dueDate = m_date[0]->Text();
    issue.counter = {m_norek->ID_H().toLongLong(), m_sarfasl->ID_SFH().toLongLong()};
    issue.projectId = m_project->ID_Pr().toLongLong();
    issue.costCentreId = m_hazine->ID_Hz().toLongLong();
    issue.userId = UserId;
    issue.today = Today;
    // The settings go along only while no code has been taken. When print() ran first the pointer
    // is null, and the code already shown stays in the box.
    issue.security = m_codeTaken ? nullptr : &TreasurySettings;
    const AutoSanadChoice choice = AskKhazanehVoucher(m_db, 0, issue.issueDate, false, ProgramAutoSanadChooser());
    const IssuedCheckResult r = IssueCheck(m_db, issue, choice);
    if (r.ok) {
        ShowVouchersReopenedMsg(windowTitle(), r.voucher.posting);
        KhazanehChanged = true;
        // IssueCheck() may return another code than the one proposed by formLoad(); the box has to
        // show it, because print() copies its text to the check.
        if (!r.securityCode.isEmpty())
            m_txt[2]->setText(r.securityCode);
        m_codeTaken = true;
        return true;
    }
    switch (r.refusal) {
    // Backing out of the voucher choice is the user's own decision, so it ends without a message.
    case IssuedCheckRefusal::NotChosen:
        return false;
    case IssuedCheckRefusal::NotBlank:
    case IssuedCheckRefusal::NotFound:
        ShowMessage(T::AlreadyIssued, MessageType::Warning, windowTitle());
        // Trying again cannot help with a leaf that is used or gone, so saving is locked. The
        // account and voucher refusals below leave the button on, as the user can change the
        // entries.
        m_save->setEnabled(false);
        return false;
    case IssuedCheckRefusal::NoTreasuryAccount:
    case IssuedCheckRefusal::NoCounterAccount:
        ShowMessage(T::NoAccount, MessageType::Warning, windowTitle());
        return false;
    case IssuedCheckRefusal::Permanent:
        ShowMessage(QString::fromUtf16(VText::PermanentVoucher), MessageType::Warning, windowTitle());
        return false;
    default:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("S_Data"), QString());
        return false;
    }
}

void frmK_GCheck::print()
{
    if (!fieldsFilled() || !loadLeaf())
        return;
    // The code is taken once per leaf, before anything reaches the buffer. TakeSecurityCode() gets
    // the box's text and may replace it through the pointer; a failure ends the print with the box
    // unchanged and the flag still false, so the next attempt takes it again.
    if (!m_codeTaken) {
        QString code = m_txt[2]->text();
        DbResult failure;
        if (!TakeSecurityCode(m_db, &TreasurySettings, QString::number(CurCheckID), &code, &failure)) {
            HandleDbError(this, failure.error, m_db.dialect(), QStringLiteral("TakeSecurityCode"), failure.sql);
            return;
        }
        m_txt[2]->setText(code);
        m_codeTaken = true;
    }
    // loadLeaf() has filled the serial, bank, account number and layout; the rest comes from the
    // fields. It must all be in place before the chooser opens, as the chooser puts its sample
    // check into a buffer without an amount.
    CheckPrintBuffer.Amount = QString::number(m_price->amount());
    CheckPrintBuffer.Payee = m_txt[0]->text();
    CheckPrintBuffer.Memo = m_txt[1]->text();
    // An undated check prints no date.
    CheckPrintBuffer.CheckDate = m_undated->isChecked() ? QString() : m_date[0]->Text();
    CheckPrintBuffer.SecurityCode = m_txt[2]->text();
    CheckPrintBuffer.AccountCode = m_norek->Code_H();
    CheckPrintBuffer.AccountName = m_norek->Text();
    // The chooser is looked up by name, and nothing opens when no opener is registered for it.
    if (const ActionOpener open = FindOpener(QStringLiteral("frmK_Edit")))
        open(this, true, 0);
}
