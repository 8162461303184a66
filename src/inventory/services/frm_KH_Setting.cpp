/*
 * Loads the services settings into a form and writes them back. The constructor builds the account
 * pair, four single-line texts and three signature boxes and wires the Enter path through them;
 * formLoad then fills them through L_Data. Saving starts in cmdSave_Click, which checks the
 * account pair and calls S_Data to gather the boxes into a ServiceSettings for the settings
 * engine. A save closes the form only once the engine reports it stored, so a refused or failed
 * one keeps what was typed.
 */
#include "inventory/services/frm_KH_Setting.h"

#include "core/ErrorHandling.h"
#include "core/WorkingState.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/services/ServicesTexts.h"
#include "inventory/services/engine/ServiceSettings.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ServicesTexts;

namespace {
// The signature boxes hold at most this many characters.
constexpr int EmzaLength = 50;
} // namespace

// Dereferences PickerData::connection(), so a connection must exist before the form is created
// this way.
frm_KH_Setting::frm_KH_Setting(QWidget *parent)
    : frm_KH_Setting(*PickerData::connection(), parent)
{
}

// The form keeps a reference to db, not a copy, so the database object must outlive it.
frm_KH_Setting::frm_KH_Setting(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frm_KH_Setting"));
    setWindowTitle(SettingsCaption);
    auto *grid = new QGridLayout(this);
    auto *frame = new QGroupBox(DiscountFrame, this);
    auto *pair = new QGridLayout(frame);
    m_account = new Z_Norek(frame);
    m_account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), 0));
    m_heading = new Z_Sarfasl(frame);
    m_heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), 0));
    pair->addWidget(m_account, 0, 0);
    pair->addWidget(m_heading, 1, 0);
    grid->addWidget(frame, 0, 0, 1, 6);

    const QString labels[] = {TopTitrLabel, TitrLabel, Matn1Label, Matn2Label};
    const int lengths[] = {35, 35, 100, 100};
    // Label, length and box share one index, which L_Data and S_Data rely on too: i = 2 is
    // Matn1Label, 100 characters, on grid row 3.
    for (int i = 0; i < 4; ++i) {
        m_texts[i] = new QLineEdit(this);
        m_texts[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_texts[i]->setMaxLength(lengths[i]);
        // The layout runs right to left: column 0 is on the right.
        grid->addWidget(new QLabel(labels[i], this), 1 + i, 0);
        grid->addWidget(m_texts[i], 1 + i, 1, 1, 5);
    }
    for (int i = 0; i < 3; ++i) {
        m_emza[i] = new QPlainTextEdit(this);
        m_emza[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), 4 + i));
        m_emza[i]->setTabChangesFocus(true);
        // A QPlainTextEdit turns Enter into a new line by itself, so the form has to see the key
        // first, in eventFilter.
        m_emza[i]->installEventFilter(this);
        m_emza[i]->setFixedHeight(m_texts[0]->sizeHint().height() * 2 + 6);
        SetTextBoxClean(m_emza[i]);
        // Multi-line and centred, kept to the column's length.
        connect(m_emza[i], &QPlainTextEdit::textChanged, this, [box = m_emza[i]] {
            // QPlainTextEdit has no maximum length of its own, so longer text is cut after the
            // change: 53 pasted characters become the first 50. setPlainText fires textChanged
            // again, but that second pass finds 50 and stops. It also puts the cursor at the
            // start, hence the move to the end.
            if (box->toPlainText().size() > EmzaLength) {
                box->setPlainText(box->toPlainText().left(EmzaLength));
                box->moveCursor(QTextCursor::End);
            }
        });
        // Signature 1 on the right.
        grid->addWidget(new QLabel(EmzaLabel + QString::number(i + 1), this), 5, 2 * i, 1, 2, Qt::AlignCenter);
        // Each box spans two of the six columns: 0-1, 2-3 and 4-5.
        grid->addWidget(m_emza[i], 6, 2 * i, 1, 2);
    }
    m_save = new QPushButton(Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    auto *exit = new QPushButton(Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    grid->addWidget(m_save, 7, 4, 1, 2);
    grid->addWidget(exit, 7, 0, 1, 2);

    PartyWindows::PairPickers(m_account, m_heading);
    connect(m_heading, &Z_Sarfasl::KeyLost, this, [this] { m_texts[0]->setFocus(); });
    for (int i = 0; i < 3; ++i)
        PartyWindows::EnterMovesOn(m_texts[i], m_texts[i + 1], false);
    m_texts[3]->setProperty("mvOwnEnter", true);
    // The loop above links texts 0 to 3 in pairs; the last one has no next line box, so its Enter
    // is wired by hand to the first signature box.
    connect(m_texts[3], &QLineEdit::returnPressed, this, [this] { m_emza[0]->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &frm_KH_Setting::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    m_save->setAutoDefault(false);
    exit->setAutoDefault(false);
}

// Enter in a signature box moves on (the last one to Save, without
// saving); Shift+Enter starts a new line of the caption.
bool frm_KH_Setting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // With Shift held the loop doesn't run, and the key goes on to the box, which breaks the
        // line.
        for (int i = 0; i < 3 && enter && !(key->modifiers() & Qt::ShiftModifier); ++i) {
            if (watched == m_emza[i]) {
                (i < 2 ? static_cast<QWidget *>(m_emza[i + 1]) : m_save)->setFocus();
                // Consumes the key; otherwise the box would also insert a line break after losing
                // the focus.
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frm_KH_Setting::formLoad()
{
    FormBase::formLoad();
    L_Data();
    m_account->codeBox()->setFocus();
}

// After a failed read the error is shown and the boxes stay as they were.
void frm_KH_Setting::L_Data()
{
    ServiceSettings s;
    const DbResult r = LoadServiceSettings(m_db, &s);
    if (!r) {
        HandleDbError(this, r.error, m_db.dialect(), QStringLiteral("frm_KH_Setting.L_Data"), r.sql);
        return;
    }
    // An account of 0 means none is stored, and both pickers are left alone. Otherwise the heading
    // picker gets the account first and then its sub-heading, where a stored 0 becomes an empty
    // QVariant.
    if (s.discountAccount > 0) {
        m_account->SetID_H(s.discountAccount);
        m_heading->SetID_H(s.discountAccount);
        m_heading->SetID_SFH(s.discountSfh > 0 ? QVariant(s.discountSfh) : QVariant());
    }
    const QString texts[] = {s.topTitr, s.titr, s.matn1, s.matn2};
    for (int i = 0; i < 4; ++i)
        m_texts[i]->setText(texts[i]);
    const QString emza[] = {s.emza1, s.emza2, s.emza3};
    for (int i = 0; i < 3; ++i) {
        m_emza[i]->setPlainText(emza[i]);
        // Centring is an option of the document, not part of the text, so S_Data stores the
        // captions without it.
        m_emza[i]->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    }
}

bool frm_KH_Setting::S_Data()
{
    ServiceSettings s;
    // An empty picker value converts to 0, the same "none" that L_Data tests for.
    s.discountAccount = m_account->ID_H().toLongLong();
    s.discountSfh = m_heading->ID_SFH().toLongLong();
    s.topTitr = m_texts[0]->text();
    s.titr = m_texts[1]->text();
    s.matn1 = m_texts[2]->text();
    s.matn2 = m_texts[3]->text();
    s.emza1 = m_emza[0]->toPlainText();
    s.emza2 = m_emza[1]->toPlainText();
    s.emza3 = m_emza[2]->toPlainText();
    QString error;
    switch (SaveServiceSettings(m_db, s, &error)) {
    case ServiceSettingsResult::Saved:
        // The print headers use the top title as the company name, once it
        // is stored.
        CompanyName = s.topTitr;
        return true;
    // The engine can refuse the account even after the check in cmdSave_Click; the pair check then
    // runs again and the form stays open.
    case ServiceSettingsResult::BadAccount:
        PartyWindows::CheckPair(m_account, m_heading);
        return false;
    case ServiceSettingsResult::Failed:
        break;
    }
    // Reached only for Failed, as the other two cases return.
    HandleError(this, ErrCommand, error, QStringLiteral("frm_KH_Setting.S_Data"), QString());
    return false;
}

void frm_KH_Setting::cmdSave_Click()
{
    // Taking the focus out of the box being edited lets its focus-out handling finish before the
    // values are checked and read.
    m_save->setFocus();
    // An empty account is refused as not a last-level one.
    if (!PartyWindows::CheckPair(m_account, m_heading))
        return;
    if (S_Data())
        UnloadForm(this);
}
