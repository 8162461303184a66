/*
 * Shows and saves the invoice settings: four pairs of account and heading, two rates and seven
 * texts. The widgets are kept in lists and reached by index, so the order in which the constructor
 * fills them must match the arrays in L_Data and S_Data. L_Data fills the widgets when the window
 * loads. On saving, cmdSave_Click checks the two discount pairs, then S_Data checks the rates,
 * gathers the values and passes them to SaveInvoiceSettings; the window closes only if that
 * succeeds. Apart from this, a key caught in two of the signature boxes leads to the voucher
 * rebuild window.
 */
#include "inventory/invoices/frm_A_Setting.h"

#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/invoices/VoucherRebuildTexts.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceSettings.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/frm_A_Save_ALL.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

using namespace InvoiceTexts;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Two lines of the box's own font (a caption and the name under it) in
// sight, past the frame and the page margin, so that no scroll bar hides the
// second; the window stays within a small screen.
void showTwoLines(QPlainTextEdit *edit)
{
    // The style can still change the font until the widget is polished, and the metrics read below
    // must be those of the final font.
    edit->ensurePolished();
    // Frame and margin count twice, for top and bottom, and a fractional margin is rounded up.
    // With a frame of 1, a margin of 4 and a line spacing of 16 this gives 10, and a height of 32
    // + 10 + 1 = 43.
    const int margins = 2 * (edit->frameWidth() + qCeil(edit->document()->documentMargin()));
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + margins + 1);
}

// A rate as the settings keep it, shown as plain text.
QString rateText(double rate)
{
    // The g format drops trailing zeros, so 9.0 shows as 9, and 15 digits hide binary remainders:
    // 0.1 + 0.2 shows as 0.3.
    return QString::number(rate, 'g', 15);
}

} // namespace

// PickerData must already have its connection when this constructor is used, as the pointer is
// dereferenced at once.
frm_A_Setting::frm_A_Setting(QWidget *parent)
    : frm_A_Setting(*PickerData::connection(), parent)
{
}

frm_A_Setting::frm_A_Setting(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_A_Setting"));
    setWindowTitle(u(SettingsTitle));

    // TxT(0)..TxT(3) single lines, TxT(4)..TxT(6) the signature boxes,
    // TxT(7) and TxT(8) the duty and tax rates.
    const int lengths[] = {35, 35, 100, 100, 50, 50, 50, 3, 3};
    for (int i = 0; i < 9; ++i) {
        QWidget *box = nullptr;
        if (i >= 4 && i <= 6) {
            auto *edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);
            showTwoLines(edit);
            SetTextBoxClean(edit);
            connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
                // The signature boxes hold at most 50 characters.
                if (edit->toPlainText().size() > 50) {
                    // Without the blocker setPlainText would emit textChanged and enter this
                    // handler again.
                    QSignalBlocker block(edit);
                    edit->setPlainText(edit->toPlainText().left(50));
                    // setPlainText puts the cursor at the start; moving it to the end lets the
                    // user type on. Of 60 pasted characters the first 50 stay.
                    edit->moveCursor(QTextCursor::End);
                }
            });
            box = edit;
        } else {
            auto *line = new QLineEdit(this);
            line->setMaxLength(lengths[i]);
            if (i >= 7)
                SetKeyFilter(line, KeyFilter::Quantity);
            box = line;
        }
        box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_boxes << box;
    }

    const char *frames[] = {FramePurchaseDiscount, FrameSalesDiscount, FrameDuty, FrameTax};
    auto *layout = new QVBoxLayout(this);
    // Index 0 is the purchase discount, 1 the sales discount, 2 the duty and 3 the tax. L_Data and
    // S_Data list their pairs in the same order, so a change here has to be made there as well.
    for (int i = 0; i < 4; ++i) {
        auto *account = new Z_Norek(this);
        account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), i));
        auto *heading = new Z_Sarfasl(this);
        heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), i));
        // The heading picker follows the account picker, so that it works on the account just
        // chosen.
        connect(account, &Z_Norek::Change, heading, [account, heading] { heading->SetID_H(account->ID_H()); });
        connect(account, &Z_Norek::KeyLost, heading, [heading] { heading->setFocus(); });
        m_accounts << account;
        m_headings << heading;
        auto *frame = new QGroupBox(u(frames[i]), this);
        auto *grid = new QGridLayout(frame);
        grid->addWidget(account, 0, 0);
        grid->addWidget(heading, 1, 0);
        // Only duty and tax have a rate: frame 2 takes box 7 and frame 3 takes box 8.
        if (i >= 2) {
            auto *rate = new QHBoxLayout;
            rate->addWidget(new QLabel(u(RateLabel), frame));
            rate->addWidget(m_boxes[i == 2 ? 7 : 8]);
            rate->addWidget(new QLabel(QStringLiteral("%"), frame));
            rate->addStretch();
            grid->addLayout(rate, 2, 0);
        }
        layout->addWidget(frame);
    }
    const char *labels[] = {LabelTopTitr, LabelTitr, LabelMatn1, LabelMatn2, LabelEmza1, LabelEmza2, LabelEmza3};
    auto *texts = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        texts->addWidget(new QLabel(u(labels[i]), this), i, 0);
        texts->addWidget(m_boxes[i], i, 1, 1, 3);
    }
    for (int i = 4; i < 7; ++i) {
        auto *label = new QLabel(u(labels[i]), this);
        label->setAlignment(Qt::AlignCenter);
        // Column 0 belongs to the labels of the rows above, whose boxes span columns 1 to 3. Boxes
        // 4, 5 and 6 go to columns 1, 2 and 3, each under its own label.
        texts->addWidget(label, 4, i - 3);
        static_cast<QPlainTextEdit *>(m_boxes[i])->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
        texts->addWidget(m_boxes[i], 5, i - 3);
    }
    layout->addLayout(texts);

    auto *save = new QPushButton(u(Save), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    // In a dialog Enter presses an auto-default button, while here Enter is meant to move between
    // the fields.
    save->setAutoDefault(false);
    auto *exit = new QPushButton(u(Exit), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &frm_A_Setting::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_Setting::cmdExit_Click);

    // Enter and the pickers' completion move in the window's own order.
    const auto after = [this](Z_Sarfasl *from, QWidget *to) {
        connect(from, &Z_Sarfasl::KeyLost, this, [to] { to->setFocus(); });
    };
    // The path runs account 0, heading 0, account 1, heading 1, account 2, heading 2, duty rate,
    // account 3, heading 3, tax rate, then the texts from box 0 to box 4. The rates are reached
    // between the pickers although their indexes come last.
    after(m_headings[0], m_accounts[1]);
    after(m_headings[1], m_accounts[2]);
    after(m_headings[2], m_boxes[7]);
    after(m_headings[3], m_boxes[8]);
    // Fits single-line boxes only, because of the cast to QLineEdit; the indexes passed below are
    // 0 to 3, 7 and 8.
    const auto next = [this](int from, QWidget *to) {
        m_boxes[from]->setProperty("mvOwnEnter", true);
        connect(static_cast<QLineEdit *>(m_boxes[from]), &QLineEdit::returnPressed, this, [to] { to->setFocus(); });
    };
    next(7, m_accounts[3]);
    next(8, m_boxes[0]);
    for (int i = 0; i < 3; ++i)
        next(i, m_boxes[i + 1]);
    next(3, m_boxes[4]);
    m_boxes[4]->installEventFilter(this);
    m_boxes[5]->installEventFilter(this);
    setFocusProxy(m_accounts[0]);
}

bool frm_A_Setting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+F11 goes on to the base class. A
        // matching key is consumed and does not reach the box.
        if (key->key() == Qt::Key_F11 && key->modifiers() == Qt::ControlModifier &&
            (watched == m_boxes[4] || watched == m_boxes[5])) {
            askVoucherRebuild(watched == m_boxes[4] ? KindSale : KindPurchase);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frm_A_Setting::askVoucherRebuild(int kind)
{
    using namespace RebuildTexts;
    if (!frm_A_Save_ALL::MayRebuild(kind)) {
        ShowMessage(u(NoRight), MessageType::Warning, windowTitle());
        return;
    }
    if (ShowMessage(u(kind == KindSale ? AskSales : AskPurchases), MessageType::ErrorQuestion, u(AskTitle)) !=
        AnswerYes)
        return;
    // The settings row is not saved by the rebuild; the window stays as it was.
    frm_A_Save_ALL rebuild(m_db, kind, this);
    // The rebuild window is a local object and is destroyed when this function returns, so this
    // call has to last until the window is closed.
    ShowForm(&rebuild, true);
}

// The index must lie in 0 to 8. The signature boxes are of another class than the rest, hence the
// tested cast first.
QString frm_A_Setting::text(int i) const
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_boxes[i]))
        return edit->toPlainText();
    return static_cast<QLineEdit *>(m_boxes[i])->text();
}

void frm_A_Setting::setText(int i, const QString &value)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_boxes[i]))
        edit->setPlainText(value);
    else
        static_cast<QLineEdit *>(m_boxes[i])->setText(value);
}

void frm_A_Setting::formLoad()
{
    FormBase::formLoad();
    // Measured again because the font may have changed since the constructor set the heights.
    for (int i = 4; i <= 6; ++i)
        showTwoLines(static_cast<QPlainTextEdit *>(m_boxes[i]));
    L_Data();
    m_accounts[0]->setFocus();
}

void frm_A_Setting::L_Data()
{
    // A failed read is reported, and the filling then goes on with whatever settings the result
    // carries.
    const InvoiceSettingsRead read = LoadInvoiceSettings(m_db);
    if (!read.ok)
        HandleError(this, ErrCommand, read.failure.error.text(), QStringLiteral("L_Data"), read.failure.sql);
    const InvoiceSettings &s = read.settings;
    const AccountPair pairs[] = {s.purchaseDiscount, s.salesDiscount, s.duty, s.vat};
    for (int i = 0; i < 4; ++i) {
        // An id of 0 or less means that nothing is chosen and reaches the picker as an empty
        // QVariant.
        m_accounts[i]->SetID_H(pairs[i].ID_H > 0 ? QVariant(pairs[i].ID_H) : QVariant());
        m_headings[i]->SetID_H(pairs[i].ID_H);
        m_headings[i]->SetID_SFH(pairs[i].ID_SFH > 0 ? QVariant(pairs[i].ID_SFH) : QVariant());
    }
    const QString texts[] = {s.topTitle, s.title, s.footer1, s.footer2, s.sign1, s.sign2, s.sign3};
    for (int i = 0; i < 7; ++i)
        setText(i, texts[i]);
    // Without a stored row the rates stay blank, so the values in the settings structure are not
    // taken for saved ones.
    setText(7, read.stored ? rateText(s.rates.duty) : QString());
    setText(8, read.stored ? rateText(s.rates.vat) : QString());
}

// Returns true only when the row was saved. Both rates are checked before anything is gathered, so
// a rejected rate leaves the stored settings untouched.
bool frm_A_Setting::S_Data()
{
    for (int i : {7, 8}) {
        if (!CheckNumberBox(static_cast<QLineEdit *>(m_boxes[i])))
            return false;
    }
    InvoiceSettings s;
    AccountPair *pairs[] = {&s.purchaseDiscount, &s.salesDiscount, &s.duty, &s.vat};
    for (int i = 0; i < 4; ++i) {
        // The heading is tied once more to the account now in the picker, so both ids are read for
        // the same account. An empty picker value turns into 0, which L_Data shows as no choice.
        m_headings[i]->SetID_H(m_accounts[i]->ID_H());
        *pairs[i] = {m_accounts[i]->ID_H().toLongLong(), m_headings[i]->ID_SFH().toLongLong()};
    }
    s.rates.duty = RateFromText(text(7));
    s.rates.vat = RateFromText(text(8));
    QString *texts[] = {&s.topTitle, &s.title, &s.footer1, &s.footer2, &s.sign1, &s.sign2, &s.sign3};
    for (int i = 0; i < 7; ++i)
        *texts[i] = text(i);
    const InvoiceSettingsSaveResult r = SaveInvoiceSettings(m_db, s);
    switch (r.outcome) {
    case InvoiceSettingsSave::Saved:
        return true;
    case InvoiceSettingsSave::NotLastLevel:
    case InvoiceSettingsSave::NoSarfasl:
        ShowMessage(u(r.outcome == InvoiceSettingsSave::NotLastLevel ? NotLastLevel : NoSarfasl), MessageType::Warning,
                    windowTitle());
        // r.pair is an index into m_accounts, so 2 puts the focus on the duty account; a negative
        // value points to no pair and leaves the focus alone.
        if (r.pair >= 0)
            m_accounts[r.pair]->setFocus();
        return false;
    case InvoiceSettingsSave::Failed:
        HandleError(this, ErrCommand, r.failure.error.text(), QStringLiteral("S_Data"), r.failure.sql);
        return false;
    }
    return false;
}

void frm_A_Setting::cmdSave_Click()
{
    // The discount accounts answer with the pickers' own messages.
    for (int i = 0; i < 2; ++i) {
        // The loop covers pairs 0 and 1 only. Duty and tax get their answer from the save result
        // in S_Data.
        if (!m_accounts[i]->MSG_Is_End_Sath(true))
            return;
        // The heading must know its account before it is asked whether it is empty.
        m_headings[i]->SetID_H(m_accounts[i]->ID_H());
        if (!m_headings[i]->MSG_Empty_ID_SF())
            return;
    }
    if (S_Data())
        UnloadForm(this);
}

void frm_A_Setting::cmdExit_Click()
{
    UnloadForm(this);
}
