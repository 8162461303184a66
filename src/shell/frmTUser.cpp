/*
 * Edits the users in the PUser table: a code, a name, a password and, for each family of rights, a
 * string shown as a tab of check boxes. build() creates the controls and buildTab() one tab;
 * formLoad() then fits the width and fills the list through SMA. L_Data turns a stored row into
 * texts and checks, and S_Data gathers them again for SaveUser. m_id ties these together, with 0
 * for a user not stored yet, and edit mode is read from the enabled state of the first text box.
 */
#include "shell/frmTUser.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"
#include "shell/MenuTable.h"
#include "shell/UserRules.h"
#include "shell/UsersTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace UsersText;

namespace {

QString t(const char16_t *s)
{
    return QString::fromUtf16(s);
}

constexpr int BoxesPerColumn = 7;

} // namespace

frmTUser::frmTUser(QWidget *parent)
    : frmTUser(MainConnection(), parent)
{
}

frmTUser::frmTUser(Database &main, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
{
    build();
}

void frmTUser::build()
{
    setObjectName(QStringLiteral("frmTUser"));
    setWindowTitle(t(UsersCaption));
    setLayoutDirection(Qt::RightToLeft);
    // Only Ctrl combinations reach the form's keys here: F12 alone does not
    // close the window, Ctrl+F12 does.
    AttachForm(this, KeyPreview::CtrlOnly);

    auto *fields = new QHBoxLayout;
    const char16_t *labels[4] = {CodeLabel, NameLabel, PasswordLabel, RepeatLabel};
    for (int i = 0; i < 4; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_txt[i]->setMaxLength(50);
        auto *label = new QLabel(t(labels[i]), this);
        label->setObjectName(ControlArrayName(QStringLiteral("SkinLabel1"), i));
        fields->addWidget(label);
        fields->addWidget(m_txt[i]);
        if (i >= 2)
            m_txt[i]->setEchoMode(QLineEdit::Password);
        // The boxes keep Enter: it moves on only from a box that is filled
        // (the passwords may stay empty on an existing user).
        m_txt[i]->setProperty("mvOwnEnter", true);
        const int next = i;
        connect(m_txt[i], &QLineEdit::returnPressed, this, [this, next] {
            if (m_txt[next]->text().isEmpty() && next < 2)
                return;
            // Enter goes from box to box and from box 3 to Save, which is looked up by name
            // because it is created only after this loop.
            if (next < 3)
                m_txt[next + 1]->setFocus();
            else if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
                save->setFocus();
        });
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabMNU"));
    // The order of these calls sets the order of the tabs and the numbers in the FrameMNU names.
    // The check boxes are filed under their family instead, so moving a tab does not change which
    // rights string it stands for.
    buildTab(RightsInventory, QStringLiteral("CheAnbar"), t(TabAnbar));
    buildTab(RightsStockReports, QStringLiteral("CheAnbarRep"), t(TabAnbarRep));
    buildTab(RightsServices, QStringLiteral("CheKhadamat"), t(TabKhadamat));
    buildTab(RightsLedger, QStringLiteral("CheNorek"), t(TabNorek));
    buildTab(RightsLedgerReports, QStringLiteral("CheReport"), t(TabReport));
    buildTab(RightsTreasury, QStringLiteral("CheKhazane"), t(TabKhazane));
    buildTab(RightsCashReports, QStringLiteral("CheGKhaz"), t(TabGKhaz));
    buildTab(RightsAdmin, QStringLiteral("CheModir"), t(TabModir));

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const char16_t *caption, void (frmTUser::*slot)()) {
        auto *b = new QPushButton(t(caption), this);
        b->setObjectName(QLatin1String(name));
        // Enter in a box is the box's own, never a press of a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *save = button("cmdSave", Save, &frmTUser::cmdSave_Click);
    button("cmdNew", New, &frmTUser::cmdNew_Click);
    button("cmdEdit", Edit, &frmTUser::cmdEdit_Click);
    button("cmdDelete", Delete, &frmTUser::cmdDelete_Click);
    QPushButton *cancel = button("cmdCancel", Cancel, &frmTUser::cmdCancel_Click);
    button("cmdExit", Exit, &frmTUser::cmdExit_Click);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    // Shows the row the grid has moved to, using the id in the hidden column 1. While editing the
    // move is ignored, so neither the typed values nor m_id change under the user.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || editing())
            return;
        const QTableWidgetItem *item = m_grid->item(row, 1);
        if (item && item->text().toInt() > 0) {
            m_id = item->text().toInt();
            L_Data(m_id);
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    layout->addWidget(m_grid);

    // Browse mode: ToggleEditMode inverts these flags.
    QList<QWidget *> editOnly{save, cancel};
    for (QLineEdit *box : m_txt)
        editOnly << box;
    // Disabling a frame disables all check boxes inside it, so the rights need only one flag per
    // tab. The frames must exist by now, which is why the tabs are built earlier.
    editOnly << m_frames;
    for (QWidget *w : editOnly)
        SetControlEnabled(w, false);
    resize(760, 620);
}

// The place of a box in m_boxes is its position in the rights string less one. Loading and saving
// both rely on that, so no position may be left out here.
void frmTUser::buildTab(RightsFamily family, const QString &array, const QString &caption)
{
    // One box per position of the family's string, from the menu table:
    // items show their caption, separators and unused positions are hidden
    // boxes that keep their character.
    QHash<int, const MenuEntry *> byPosition;
    // The highest position decides how many boxes there are. With entries at 1, 2 and 4, last
    // becomes 4 and four boxes are made, the third of them hidden.
    int last = 0;
    for (const MenuEntry *e : FamilyEntries(family)) {
        byPosition.insert(e->position(), e);
        last = qMax(last, e->position());
    }
    // The right to delete and edit has a box of its own, so the admin tab is made long enough for
    // it even when the menu entries end earlier.
    if (family == RightsAdmin)
        last = qMax(last, int(RightDeleteAndEdit));

    auto *frame = new QWidget(m_tabs);
    frame->setObjectName(ControlArrayName(QStringLiteral("FrameMNU"), m_frames.size()));
    auto *grid = new QGridLayout(frame);
    grid->setAlignment(Qt::AlignTop | Qt::AlignRight);
    int shown = 0;
    for (int k = 0; k < last; ++k) {
        const int position = k + 1;
        auto *box = new QCheckBox(frame);
        box->setObjectName(ControlArrayName(array, k));
        // An unused position gives a null pointer here, which is why e is tested before use.
        const MenuEntry *e = byPosition.value(position);
        if (family == RightsAdmin && position == RightDeleteAndEdit)
            box->setText(t(DeleteAndEditRight));
        else if (e && !e->isSeparator())
            box->setText(e->captionText());
        // A hidden box gets no cell, so the visible ones close up without gaps. They fill a column
        // of seven before starting the next: the ninth visible box, with shown at 8, goes to row 1
        // of column 1.
        if (box->text().isEmpty()) {
            box->hide();
        } else {
            grid->addWidget(box, shown % BoxesPerColumn, shown / BoxesPerColumn);
            ++shown;
        }
        // Hidden boxes are added as well; without them every later box would stand for the wrong
        // position.
        m_boxes[family] << box;
    }
    m_frames << frame;
    m_tabs->addTab(frame, caption);
}

void frmTUser::formLoad()
{
    FormBase::formLoad();
    // Every tab in sight: the window is as wide as the tab strip needs in
    // the skin it now wears.
    m_tabs->tabBar()->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    // The strip's own width plus the margins and 8 spare pixels. A strip of 800 with margins of 9
    // on each side asks for 826, so a window of 760 is widened; a wider window is left alone.
    const int tabs = m_tabs->tabBar()->sizeHint().width() + margins.left() + margins.right() + 8;
    if (width() < tabs)
        resize(tabs, height());
    SMA();
}

bool frmTUser::editing() const
{
    return m_txt[0]->isEnabled();
}

// Sets the boxes of one family from its stored string. The leading :: calls the free function of
// the same name, which the method would otherwise hide; it is told how many boxes there are.
void frmTUser::Load_S_BIN(RightsFamily family, const QString &rights)
{
    const QList<bool> values = ::Load_S_BIN(rights, int(m_boxes[family].size()));
    for (int k = 0; k < values.size(); ++k)
        m_boxes[family][k]->setChecked(values[k]);
}

// The reverse of Load_S_BIN. It reads the boxes in list order, hidden ones included, so each flag
// returns to the position it came from.
QString frmTUser::Save_S_BIN(RightsFamily family) const
{
    QList<bool> values;
    for (const QCheckBox *box : m_boxes[family])
        values << box->isChecked();
    return ::Save_S_BIN(values);
}

// Rebuilds the user list and shows its first row. If there are no users, m_id is left alone, so
// the commands that need a row also test the row count.
void frmTUser::SMA()
{
    for (QLineEdit *box : m_txt)
        box->clear();
    // Blocked signals keep the row handler from loading users while the rows are being replaced.
    m_grid->blockSignals(true);
    m_grid->clear();
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({t(ColRow), t(ColId), t(ColCode), t(ColName)});
    m_grid->setColumnHidden(1, true);
    m_grid->setRowCount(0);
    Recordset rs;
    if (MDL_Open_Recordset(rs, m_main, QStringLiteral("SELECT ID_U, Code_U, Name_U FROM PUser ORDER BY ID_U"))) {
        for (int n = 0; !rs.isEof(); ++n, rs.moveNext()) {
            m_grid->insertRow(n);
            m_grid->setItem(n, 0, new QTableWidgetItem(QString::number(n + 1)));
            m_grid->setItem(n, 1, new QTableWidgetItem(rs.value(0).toString()));
            m_grid->setItem(n, 2, new QTableWidgetItem(rs.value(1).toString()));
            m_grid->setItem(n, 3, new QTableWidgetItem(rs.value(2).toString()));
        }
    }
    m_grid->blockSignals(false);
    if (m_grid->rowCount() > 0) {
        m_id = m_grid->item(0, 1)->text().toInt();
        // The handler runs only when the current cell really changes, so L_Data is also called
        // directly.
        m_grid->setCurrentCell(0, 2);
        L_Data(m_id);
    }
}

// The text boxes are emptied first, so a user that can't be read leaves no earlier name behind and
// the password boxes come up blank every time.
void frmTUser::L_Data(int id)
{
    for (QLineEdit *box : m_txt)
        box->clear();
    Recordset rs;
    QString sql = QStringLiteral("SELECT Code_U, Name_U");
    // The code and the name take columns 0 and 1, so family f is read from column 2 + f further
    // down. This holds only while RightsColumns() lists its columns in the order of RightsFamily.
    for (const char *c : RightsColumns())
        sql += QStringLiteral(", ") + QLatin1String(c);
    sql += QStringLiteral(" FROM PUser WHERE ID_U = ?");
    if (!MDL_Open_Recordset(rs, m_main, sql, {id}) || rs.isEof())
        return;
    m_txt[0]->setText(rs.value(0).toString());
    m_txt[1]->setText(rs.value(1).toString());
    // The password is never read back: it is stored one way only.
    for (int f = 0; f < RightsFamilyCount; ++f)
        Load_S_BIN(RightsFamily(f), rs.value(2 + f).toString());
}

// Starts a user with id 0. Only the text boxes are cleared; the check boxes keep what they showed.
// The toggle is skipped when already editing, as it would switch edit mode off.
void frmTUser::cmdNew_Click()
{
    m_id = 0;
    if (!editing())
        ToggleEditMode(this);
    for (QLineEdit *box : m_txt)
        box->clear();
    m_txt[0]->setFocus();
}

void frmTUser::cmdEdit_Click()
{
    if (m_grid->rowCount() == 0 || m_id == 0 || editing())
        return;
    ToggleEditMode(this);
}

void frmTUser::prepareFirstAdministrator()
{
    // Loading comes first: if formLoad ran after cmdNew_Click, its SMA would clear the boxes and
    // could put the id of an existing user in m_id.
    ensureLoaded();
    cmdNew_Click();
    for (auto &family : m_boxes)
        for (QCheckBox *box : family)
            box->setChecked(true);
}

void frmTUser::cmdSave_Click()
{
    // Takes the focus off the box in use, so its focus-out handling is done before S_Data reads
    // the texts.
    if (QWidget *save = FindControl(this, QStringLiteral("cmdSave")))
        save->setFocus();
    S_Data();
}

// Gathers the texts and all rights strings into one record and leaves the checks to SaveUser. Any
// refusal returns with edit mode still on, so the user can correct the entry and save again.
bool frmTUser::S_Data()
{
    UserRecord user;
    user.id = m_id;
    user.code = m_txt[0]->text();
    user.name = m_txt[1]->text();
    user.password = m_txt[2]->text();
    user.repeat = m_txt[3]->text();
    for (int f = 0; f < RightsFamilyCount; ++f)
        user.rights[f] = Save_S_BIN(RightsFamily(f));
    const UserSaveResult result = SaveUser(m_main, user, CurDoreID);
    const QString title = windowTitle();
    switch (result) {
    case UserSaveResult::Saved:
        break;
    case UserSaveResult::BadCode:
        ShowMessage(t(TooSmall), MessageType::Warning, title);
        m_txt[0]->setFocus();
        return false;
    case UserSaveResult::EmptyName:
        ShowMessage(t(Incomplete), MessageType::Warning, title);
        m_txt[1]->setFocus();
        return false;
    case UserSaveResult::EmptyPassword:
        ShowMessage(t(Incomplete), MessageType::Warning, title);
        m_txt[2]->setFocus();
        return false;
    case UserSaveResult::PasswordMismatch:
        ShowMessage(t(PasswordMismatch), MessageType::Warning);
        m_txt[3]->setFocus();
        return false;
    case UserSaveResult::DuplicateCode:
        ShowMessage(t(DuplicateCode), MessageType::Error, title);
        m_txt[0]->setFocus();
        return false;
    // No text box is at fault here, so the focus stays where it is.
    case UserSaveResult::LastAdministrator:
        ShowMessage(t(LastAdministrator), MessageType::Error, title);
        return false;
    case UserSaveResult::Failed:
        ShowMessage(t(NotSaved), MessageType::Error, title);
        return false;
    }
    // Set by a successful save and not reset in this class, so a later refused save leaves it
    // true.
    m_saved = true;
    // Edit mode has to end before SMA, because the row handler does nothing while editing. The
    // first user is on show afterwards.
    ToggleEditMode(this);
    SMA();
    return true;
}

void frmTUser::cmdCancel_Click()
{
    if (!editing())
        return;
    ToggleEditMode(this);
    // New has set the id to 0, so the first user is shown again; after Edit the id still names the
    // same user. L_Data then restores the texts and the checks. With an empty list there is
    // nothing to load.
    if (m_grid->rowCount() > 0 && m_id == 0)
        m_id = m_grid->item(0, 1)->text().toInt();
    if (m_id > 0)
        L_Data(m_id);
    // The toggle has just disabled Cancel, so the focus is given to a button that works in browse
    // mode.
    if (QWidget *b = FindControl(this, QStringLiteral("cmdNew")))
        b->setFocus();
}

void frmTUser::cmdDelete_Click()
{
    if (m_grid->rowCount() == 0 || m_id == 0 || editing())
        return;
    if (ShowMessage(t(DeleteAsk1) + m_txt[0]->text() + t(DeleteAsk2), MessageType::WarningQuestion, t(Delete)) !=
        AnswerYes)
        return;
    // The id of the current user goes along so that a user's own row can be refused. The list is
    // rebuilt only after a real deletion; the other results leave the user on show.
    switch (DeleteUser(m_main, m_id, UserId)) {
    case UserDeleteResult::Deleted:
        SMA();
        break;
    case UserDeleteResult::OwnRow:
        ShowMessage(t(OwnRow), MessageType::Error, windowTitle());
        break;
    case UserDeleteResult::LastAdministrator:
        ShowMessage(t(LastAdministrator), MessageType::Error, windowTitle());
        break;
    case UserDeleteResult::Failed:
        ShowMessage(t(NotSaved), MessageType::Error, windowTitle());
        break;
    }
}

void frmTUser::cmdExit_Click()
{
    UnloadForm(this);
}
