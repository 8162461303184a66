/*
 * Edits the shared CompanyName and TreasurySettings in place. L_Data copies them into the controls
 * when the form loads; S_Data copies the controls back, stores them through SaveKSetting and puts
 * the old values back if that fails. The six text boxes are known only by their position in
 * m_boxes, so the constructor, L_Data and S_Data must agree on that order. The chosen kind of code
 * decides whether the last box is enabled, and that in turn decides whether S_Data reads it.
 */
#include "treasury/checks/frmK_Setting.h"

#include "core/ErrorHandling.h"
#include "core/WorkingState.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/TreasuryTexts.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

using namespace TreasuryTexts;

namespace {

// The number the text starts with (blanks before it skipped), rounded to a
// whole number; 0 when it starts with none.
qint32 leadingNumber(const QString &text)
{
    // Matches an optional sign and digits with at most one decimal point, and ignores whatever
    // follows. " 12.5abc" captures "12.5", ".5x" captures ".5", and "abc" does not match.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // std::round takes halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
    const double v = std::round(m.captured(1).toDouble());
    // Clamped while still a double, because casting a double outside the qint32 range is undefined
    // behaviour.
    return qint32(qBound(double(std::numeric_limits<qint32>::min()), v, double(std::numeric_limits<qint32>::max())));
}

} // namespace

frmK_Setting::frmK_Setting(QWidget *parent)
    : frmK_Setting(*PickerData::connection(), parent)
{
}

frmK_Setting::frmK_Setting(Database &db, QWidget *parent)
    : FormBase(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmK_Setting"));
    setWindowTitle(SettingsCaption);
    auto *grid = new QGridLayout;
    const QString labels[] = {CompanyTitleLabel, BabatLabel, HarfLabel, AdadLabel, TozihLabel, SecCodeLabel};
    const int lengths[] = {50, 50, 50, 2, 50, 5};
    // The index ties together the label, the length limit, the object name and the place in
    // m_boxes; adding or moving a box means changing all of them along with L_Data and S_Data.
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        box->setMaxLength(lengths[i]);
        m_boxes << box;
    }
    m_kind = new QComboBox(this);
    m_kind->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    for (const QString &k : SecKinds)
        m_kind->addItem(k);
    m_reminder = new QCheckBox(ReminderBox, this);
    m_reminder->setObjectName(ControlArrayName(QStringLiteral("chBox"), 0));
    int row = 0;
    // Only boxes 0 to 4 go here. Box 5 holds the security code and is placed below the kind combo
    // that enables it.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(m_boxes[i], row, 0);
        grid->addWidget(new QLabel(labels[i], this), row++, 1);
    }
    grid->addWidget(m_reminder, row++, 0);
    grid->addWidget(m_kind, row, 0);
    grid->addWidget(new QLabel(SecKindLabel, this), row++, 1);
    grid->addWidget(m_boxes[5], row, 0);
    grid->addWidget(new QLabel(labels[5], this), row++, 1);

    auto *save = new QPushButton(SaveButton, this);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setAutoDefault(false);
    auto *exit = new QPushButton(ExitButton, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &frmK_Setting::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frmK_Setting::cmdExit_Click);
    // Connected after the items were added, so the first item becoming current does not call
    // kindChosen while the window is being built.
    connect(m_kind, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmK_Setting::kindChosen);
    // Enter moves on in the window's own order.
    const auto next = [this](QLineEdit *from, QWidget *to) {
        from->setProperty("mvOwnEnter", true);
        connect(from, &QLineEdit::returnPressed, this, [to] { to->setFocus(); });
    };
    next(m_boxes[0], m_boxes[1]);
    next(m_boxes[1], m_boxes[2]);
    next(m_boxes[2], m_boxes[3]);
    next(m_boxes[3], m_reminder);
    next(m_boxes[4], m_kind);
    next(m_boxes[5], save);
}

void frmK_Setting::formLoad()
{
    FormBase::formLoad();
    L_Data();
}

void frmK_Setting::kindChosen(int kind)
{
    // Only a fixed code is typed here; a running counter keeps counting.
    m_boxes[5]->setEnabled(kind == SecFixed || kind == SecFixedAndTime);
}

void frmK_Setting::L_Data()
{
    m_boxes[0]->setText(CompanyName);
    m_boxes[1]->setText(TreasurySettings.Babat);
    m_boxes[2]->setText(TreasurySettings.Harf);
    m_boxes[3]->setText(TreasurySettings.Adad);
    m_boxes[4]->setText(TreasurySettings.Tozih);
    // Cleared first, so the combo starts from no choice whatever an earlier load left in it. A
    // stored kind outside the list, such as a negative one or one equal to the item count, stays
    // at -1.
    m_kind->setCurrentIndex(-1);
    m_kind->setCurrentIndex(
        TreasurySettings.FSec >= 0 && TreasurySettings.FSec < m_kind->count() ? TreasurySettings.FSec : -1);
    // Called directly because currentIndexChanged is silent when the index does not move, for
    // example when it was -1 and stays -1; the code box would then keep a stale enabled state.
    kindChosen(m_kind->currentIndex());
    m_boxes[5]->setText(QString::number(TreasurySettings.TSec));
    m_reminder->setChecked(TreasurySettings.BYad);
}

// Returns true only when the settings are stored. The shared values are overwritten before the
// save because SaveKSetting is handed TreasurySettings itself, so both the record and the title
// are copied first and restored on failure. The controls keep what the user typed, ready for
// another try.
bool frmK_Setting::S_Data()
{
    // What checks print changes only once it is stored.
    const TreasurySettingsRecord before = TreasurySettings;
    const QString titleBefore = CompanyName;
    CompanyName = m_boxes[0]->text();
    TreasurySettings.Babat = m_boxes[1]->text();
    TreasurySettings.Harf = m_boxes[2]->text();
    TreasurySettings.Adad = m_boxes[3]->text();
    TreasurySettings.Tozih = m_boxes[4]->text();
    // No selection is index -1 and is stored as kind 0.
    TreasurySettings.FSec = qint16(qMax(0, m_kind->currentIndex()));
    // A disabled box may show an outdated counter, so TSec is left as it stands unless the code
    // can be typed. A typed text that starts with no number stores 0.
    if (m_boxes[5]->isEnabled())
        TreasurySettings.TSec = leadingNumber(m_boxes[5]->text());
    TreasurySettings.BYad = m_reminder->isChecked();
    QString error;
    if (SaveKSetting(m_db, &TreasurySettings, &error))
        return true;
    TreasurySettings = before;
    CompanyName = titleBefore;
    HandleError(this, ErrCommand, error, QStringLiteral("SaveKSetting"), QString());
    return false;
}

void frmK_Setting::cmdSave_Click()
{
    // A failed save keeps the window open; S_Data has already reported the error.
    if (S_Data())
        UnloadForm(this);
}

void frmK_Setting::cmdExit_Click()
{
    UnloadForm(this);
}
