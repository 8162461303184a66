/*
 * Copies one stored voucher to a new number after the user has named the source, the new number,
 * the date and a description. Opening the window proposes the next number and today's date, and
 * the source's description is looked up whenever its number box is left filled. Saving runs that
 * lookup once more, validates the fields and passes to S_Data, which tests number and date, asks
 * for consent and then calls Copy_Sanad. The window closes after a successful copy; a refusal
 * leaves it open with the input kept.
 */
#include "ledger/vouchers/frmH_CopySanad.h"

#include "core/CoreTexts.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/NextNumber.h"
#include "core/PeriodDates.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/VoucherBook.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"

#include <QGridLayout>
#include <QGroupBox>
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

// The type test has to come first, because the cast to QKeyEvent is valid just for key events.
// Enter pressed with Shift or Ctrl does not count and goes on to the normal handling.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// Builds the three boxes whose Enter key is handled in eventFilter; the constructor installs the
// filter on the same three. A new box of this kind needs both steps.
QLineEdit *box(QWidget *parent, const QString &name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setProperty("mvOwnEnter", true);
    return b;
}

} // namespace

frmH_CopySanad::frmH_CopySanad(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmH_CopySanad"));
    setWindowTitle(t(VText::CopyCaption));
    // Has to follow setWindowTitle, since the name is taken from the title.
    m_periodUse.setName(windowTitle());
    auto *sourceFrame = new QGroupBox(t(VText::CopySource), this);
    auto *newFrame = new QGroupBox(t(VText::CopyNew), this);
    m_source = box(sourceFrame, ControlArrayName(QStringLiteral("TxT"), 0));
    SetKeyFilter(m_source, KeyFilter::Digits);
    // Made without box() because the user cannot type here: sourceDescription fills it, and an
    // empty value later tells cmdSave_Click that the source was not found.
    m_sourceText = new QLineEdit(sourceFrame);
    m_sourceText->setObjectName(QStringLiteral("TxTNorek"));
    m_sourceText->setReadOnly(true);
    m_number = box(newFrame, ControlArrayName(QStringLiteral("TxT"), 1));
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_date = new Z_Date(newFrame);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_text = box(newFrame, ControlArrayName(QStringLiteral("TxT"), 2));
    // QLineEdit applies this limit to setText as well, so a picked text of 170 characters is cut
    // to its first 150.
    m_text->setMaxLength(150);

    auto *s = new QGridLayout(sourceFrame);
    s->addWidget(m_source, 0, 0);
    s->addWidget(new QLabel(t(VText::VoucherNumberLabel), sourceFrame), 0, 1);
    s->addWidget(m_sourceText, 1, 0, 1, 2);
    auto *n = new QGridLayout(newFrame);
    n->addWidget(m_number, 0, 0);
    n->addWidget(new QLabel(t(VText::NewVoucherNumberLabel), newFrame), 0, 1);
    n->addWidget(m_date, 1, 0);
    n->addWidget(new QLabel(t(VText::VoucherDateLabel), newFrame), 1, 1);
    n->addWidget(m_text, 2, 0);
    n->addWidget(new QLabel(t(VText::VoucherDescriptionLabel), newFrame), 2, 1);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(t(VText::Save), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    // Qt makes push buttons in a dialog auto-default, which would let Enter in a field press one
    // of them. Enter is used here to move between the fields.
    save->setAutoDefault(false);
    auto *exit = new QPushButton(t(VText::Exit), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sourceFrame);
    layout->addWidget(newFrame);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &frmH_CopySanad::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmH_CopySanad::cmdExit_Click);
    // Leaving the box looks the source up. An emptied box is skipped, so the former description
    // stays in view until the save runs the lookup again.
    connect(m_source, &QLineEdit::editingFinished, this, [this] {
        if (!m_source->text().isEmpty())
            sourceDescription();
    });
    connect(m_date, &Z_Date::KeyLost, m_text, [this] { m_text->setFocus(); });
    for (QLineEdit *b : {m_source, m_number, m_text})
        b->installEventFilter(this);
}

void frmH_CopySanad::formLoad()
{
    FormBase::formLoad();
    m_date->SetText(Today);
    // This is a proposal and reserves nothing: another user can take the number before the save,
    // which is why S_Data tests it again. Without a valid proposal the box stays empty for typing.
    const QVariant next =
        ProposeNextNumber(m_db, NumberRule{QStringLiteral("Sanad"), QStringLiteral("Code_S"), {}, {}});
    m_number->setText(next.isValid() ? next.toString() : QString());
}

// A number without a voucher clears the description, so a text from an earlier source cannot
// remain beside it. An empty number box reads as 0.
void frmH_CopySanad::sourceDescription()
{
    const DbResult r =
        Sql::first(m_db, QStringLiteral("SELECT Sharh_S FROM Sanad WHERE Code_S = ?"), {m_source->text().toLongLong()});
    m_sourceText->setText(r.found ? r.value(0).toString() : QString());
}

void frmH_CopySanad::cmdSave_Click()
{
    // Repeated here because the lookup on leaving the box skips an empty number, and the
    // description must belong to the number that is about to be copied.
    sourceDescription();
    // Taking the focus from the field being edited lets its focus-out handling run before the
    // values below are read.
    if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
        b->setFocus();
    if (!ValidateField(m_source, 1))
        return;
    // The description box is read-only, so the focus goes back to the number, where the user can
    // correct the source.
    if (!ValidateField(m_sourceText, 0)) {
        m_source->setFocus();
        return;
    }
    if (!ValidateField(m_number, 1) || !ValidateField(m_text, 0))
        return;
    if (S_Data())
        UnloadForm(this);
}

bool frmH_CopySanad::S_Data()
{
    const qint64 number = m_number->text().toLongLong();
    const QString taken = t(VText::VoucherNumberTitle) + QString::number(number) + t(VText::NumberExists2);
    // Tested before the question, so that the user is not asked to confirm a copy that cannot be
    // made.
    const DbResult exists = Sql::first(m_db, QStringLiteral("SELECT ID_S FROM Sanad WHERE Code_S = ?"), {number});
    if (exists.found) {
        ShowMessage(taken, MessageType::Warning, windowTitle());
        m_number->setFocus();
        return false;
    }
    if (IsDateInDore(m_date->Text(), WorkingPeriodDates()) != DateInPeriod::Inside) {
        ShowMessage(t(VText::OutsidePeriod), MessageType::Warning, t(VText::DateTitle));
        return false;
    }
    // An answer other than yes ends here, before anything has been written.
    if (ShowMessage(t(VText::CopyAsk1) + m_source->text() + t(VText::CopyAsk2), MessageType::Question, windowTitle()) !=
        AnswerYes)
        return false;
    const BookResult r = Copy_Sanad(m_db, m_source->text().toLongLong(), number, m_date->Text(), m_text->text(), UserId,
                                    WorkingPeriodDates());
    switch (r.refusal) {
    case BookRefusal::None:
        ShowMessage(t(VText::CopyDone), MessageType::Notice, windowTitle());
        return true;
    // Can still occur although the lookup above found the number free, for instance when someone
    // else stores it while the question is open. The same message is therefore used twice.
    case BookRefusal::NumberTaken:
        ShowMessage(taken, MessageType::Warning, windowTitle());
        m_number->setFocus();
        return false;
    case BookRefusal::OutsidePeriod:
        ShowMessage(t(VText::OutsidePeriod), MessageType::Warning, t(VText::DateTitle));
        return false;
    case BookRefusal::DatabaseError:
        HandleError(this, r.failure.error.nativeErrorCode().toInt(), r.failure.error.text(), QStringLiteral("S_Data"),
                    r.failure.sql);
        return false;
    // Refusals without a case of their own are reported with the code-not-found text.
    default:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        return false;
    }
}

void frmH_CopySanad::cmdExit_Click()
{
    UnloadForm(this);
}

// Enter walks from the source to the number, the date, the description and the save button.
// Returning true consumes the key, so the line edit does not act on it as well.
bool frmH_CopySanad::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == m_source) {
            if (!m_source->text().isEmpty()) {
                m_number->setFocus();
            } else {
                // The picker is a hook that may be unset, so it is tested before the call. The
                // focus stays in the box, and a second Enter moves on to the new number.
                const qint64 picked = VoucherTools().pickSanad ? VoucherTools().pickSanad(this) : 0;
                m_source->setText(QString::number(picked));
            }
            return true;
        }
        if (watched == m_number) {
            if (!m_number->text().isEmpty())
                m_date->box(0)->setFocus();
            return true;
        }
        if (watched == m_text) {
            if (!m_text->text().isEmpty()) {
                if (QWidget *b = FindControl(this, QStringLiteral("cmdSave")))
                    b->setFocus();
            } else if (VoucherTools().pickTShath) {
                m_text->setText(VoucherTools().pickTShath(this));
            }
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
