/*
 * Shows and edits one voucher: header fields, a grid of lines and running totals. SMA loads the
 * voucher whose id stands in the global SanadToShow; L_Data fills the header and the stored
 * totals, then the lines go to m_lines. Line changes come back through the model's linesChanged
 * signal, which marks them and sums the totals, and the totals' Change signals bring the
 * difference up to date. cmdSave_Click checks, then S_Data hands everything to SaveVoucher and
 * reloads through SMA. SanadToShow and SanadLineToShow must be set before the window loads;
 * SanadSaved reports a save.
 */
#include "ledger/vouchers/frmH_Sanad.h"

#include "core/Amount.h"
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodDates.h"
#include "core/PeriodLoad.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodWindows.h"
#include "ledger/vouchers/VoucherGrid.h"
#include "ledger/vouchers/VoucherGuards.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ledger/vouchers/engine/Vouchers.h"
#include "ledger/vouchers/frmH_Sabt.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/GridColumns.h"
#include "ui/Z_Date.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

using namespace SanadGrid;

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

Z_Price *totalField(QWidget *parent, const char *name, const QColor &colour)
{
    auto *field = new Z_Price(parent);
    field->setObjectName(QLatin1String(name));
    field->SetLocked(true);
    field->box()->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return field;
}

QString cellText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored amount as the grid holds it: whole rials, 0 for one out of range.
qint64 amountOf(const QVariant &v)
{
    try {
        return RoundAmount(v);
    } catch (const std::overflow_error &) {
        return 0;
    }
}

} // namespace

// The window is built in browse mode with nothing loaded; formLoad decides on editing and reads
// the voucher. m_use lasts as long as the window does.
frmH_Sanad::frmH_Sanad(QWidget *parent)
    : FormBase(parent)
    , m_db(FiscalConnection())
    , m_use(QString::fromUtf16(VText::SanadCaption))
{
    setObjectName(QStringLiteral("frmH_Sanad"));
    setWindowTitle(t(VText::SanadCaption));

    m_number = new QLineEdit(this);
    m_number->setObjectName(ControlArrayName(QStringLiteral("TxT"), 0));
    m_number->setMaxLength(5);
    m_number->setProperty("mvOwnEnter", true);
    SetKeyFilter(m_number, KeyFilter::Digits);
    m_date = new Z_Date(this);
    m_date->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), 0));
    m_description = new QLineEdit(this);
    m_description->setObjectName(ControlArrayName(QStringLiteral("TxT"), 1));
    m_description->setMaxLength(150);
    m_description->setProperty("mvOwnEnter", true);
    m_state = new QComboBox(this);
    m_state->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // The order matters: the stored state is the index plus one. L_Data subtracts the one, S_Data
    // adds it, and cmdSave_Click takes index 0 as temporary.
    m_state->addItems({t(VText::StateTemporary), t(VText::StateDefinitive), t(VText::StatePermanent)});
    m_state->setProperty("mvOwnEnter", true);
    m_state->installEventFilter(this);

    m_lines = new SabtLineModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSH"));
    m_grid->setModel(m_lines);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->installEventFilter(this);
    Setup(m_grid);
    // The description gives way, so the amounts are in sight at any size.
    SetGridElasticColumn(m_grid, SanadGrid::Sharh);

    m_lbl = new QLabel(this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lblP = new QLabel(this);
    m_lblP->setObjectName(QStringLiteral("lblP"));
    m_debit = totalField(this, "TxTBed", QColor(0, 0, 255));
    m_credit = totalField(this, "TxTBes", QColor(255, 0, 0));
    m_difference = totalField(this, "TxTMandeh", QColor(0, 0, 0));
    m_side = new QLabel(this);
    m_side->setObjectName(QStringLiteral("LblMN"));

    auto *header = new QGridLayout;
    header->addWidget(m_number, 0, 0);
    header->addWidget(new QLabel(t(VText::NumberLabel), this), 0, 1);
    header->addWidget(m_date, 0, 2);
    header->addWidget(new QLabel(t(VText::DateLabel), this), 0, 3);
    header->addWidget(m_description, 1, 0, 1, 3);
    header->addWidget(new QLabel(t(VText::VoucherDescriptionLabel), this), 1, 3);
    header->addWidget(m_state, 2, 0);
    header->addWidget(new QLabel(t(VText::StateLabel), this), 2, 1);

    auto *labels = new QHBoxLayout;
    labels->addWidget(m_lbl, 3);
    labels->addWidget(m_lblP, 1);

    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(t(VText::DebitTotal), this));
    totals->addWidget(m_debit);
    totals->addWidget(new QLabel(t(VText::CreditTotal), this));
    totals->addWidget(m_credit);
    totals->addWidget(new QLabel(t(VText::Difference), this));
    totals->addWidget(m_difference);
    totals->addWidget(m_side);

    auto *lineButtons = new QHBoxLayout;
    auto *buttons = new QHBoxLayout;
    const auto button = [this](QHBoxLayout *row, const char *name, const char16_t *caption,
                               void (frmH_Sanad::*slot)()) {
        QPushButton *b = AddFormButton(this, row, name, t(caption));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_lineNew = button(lineButtons, "cmdSNew", VText::LineNew, &frmH_Sanad::cmdSNew_Click);
    m_lineEdit = button(lineButtons, "cmdSEdit", VText::LineEdit, &frmH_Sanad::cmdSEdit_Click);
    QPushButton *lineDelete = button(lineButtons, "cmdSDelete", VText::LineDelete, &frmH_Sanad::cmdSDelete_Click);
    m_new = button(buttons, "cmdNew", VText::New, &frmH_Sanad::cmdNew_Click);
    m_save = button(buttons, "cmdSave", VText::Save, &frmH_Sanad::cmdSave_Click);
    QPushButton *cancel = button(buttons, "cmdCancel", VText::Cancel, &frmH_Sanad::cmdCancel_Click);
    button(buttons, "cmdPrint", VText::Print, &frmH_Sanad::cmdPrint_Click);
    button(buttons, "cmdExit", VText::Exit, &frmH_Sanad::cmdExit_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(labels);
    layout->addLayout(totals);
    layout->addLayout(lineButtons);
    layout->addLayout(buttons);

    // Browse mode: ToggleEditMode inverts these.
    for (QWidget *w :
         {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_description),
          static_cast<QWidget *>(m_state), static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_lineNew),
          static_cast<QWidget *>(m_lineEdit), static_cast<QWidget *>(lineDelete), static_cast<QWidget *>(m_save),
          static_cast<QWidget *>(cancel)})
        SetControlEnabled(w, false);

    // refreshTotals sets debit and credit one after the other, so the difference may pass through
    // an interim value; the signal of the second total puts it right.
    connect(m_debit, &Z_Price::Change, this, &frmH_Sanad::refreshDifference);
    connect(m_credit, &Z_Price::Change, this, &frmH_Sanad::refreshDifference);
    connect(m_lines, &SabtLineModel::linesChanged, this, &frmH_Sanad::linesEdited);
    // setModel creates the selection model, so this connection has to follow it, and another
    // setModel would leave it on the old one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmH_Sanad::refreshLineLabels);
    connect(m_grid, &QTableView::doubleClicked, this, &frmH_Sanad::cmdSEdit_Click);
    // Enter leads from number to date to the new-line button. Once the lines balance,
    // cmdSNew_Click goes on to the description, then come state and Save.
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        if (!m_number->text().isEmpty())
            m_date->box(0)->setFocus();
    });
    connect(m_date, &Z_Date::KeyLost, this, [this] { m_lineNew->setFocus(); });
    connect(m_description, &QLineEdit::returnPressed, this, [this] {
        if (!m_description->text().isEmpty()) {
            m_state->setFocus();
            m_state->showPopup();
            return;
        }
        m_description->setText(PickTShath(this));
        m_description->end(false);
    });
}

frmH_Sanad::~frmH_Sanad() = default;

void frmH_Sanad::formLoad()
{
    m_firstActivateDone = false;
    m_linesChanged = false;
    // Editing is switched on before the load, because L_Data switches it off again for a permanent
    // voucher.
    if (SanadToShow != 0)
        setEditing(true);
    FormBase::formLoad();
    SMA();
    SanadSaved = false;
    // Without the right to edit vouchers a voucher is only shown.
    if (m_id > 0 && !CanEditAsnad()) {
        // m_id is known only after SMA. Hiding and disabling both count: cmdSave_Click tests each.
        m_save->hide();
        m_save->setEnabled(false);
    }
}

// The focus is placed at the first activation only, so coming back from another window leaves it
// where it was. An enabled New button comes first, then an empty number, then the lines.
void frmH_Sanad::formActivate()
{
    FormBase::formActivate();
    if (m_firstActivateDone)
        return;
    if (m_new->isEnabled())
        m_new->setFocus();
    else if (m_number->text().isEmpty())
        m_number->setFocus();
    else if (m_lines->hasLines())
        m_grid->setFocus();
    else
        m_lineNew->setFocus();
    m_firstActivateDone = true;
}

void frmH_Sanad::closeEvent(QCloseEvent *event)
{
    // The global outlives the window; left set, it would be read by the next window to load.
    SanadToShow = 0;
    FormBase::closeEvent(event);
}

void frmH_Sanad::setEditing(bool on)
{
    // ToggleEditMode only inverts, so a second call with the same value would leave the controls
    // opposite to m_editing.
    if (m_editing == on)
        return;
    m_editing = on;
    ToggleEditMode(this);
}

QString frmH_Sanad::side() const
{
    return m_side->text();
}

// Loads in two passes: the rows are copied out and the record set is closed, and only then do
// L_Data and the building of the lines run. When no row is found, no header is loaded and the grid
// gets an empty list.
void frmH_Sanad::SMA()
{
    ClearForm(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db,
                            QStringLiteral("SELECT ID_S, Code_H, Code_SF, Name_Kol, Sharh, Bed, Bes, ID_H, ID_SFH, "
                                           "ID_Pr, ID_Hz, SSource, Code_Pr, Code_Hz, ID_SS, ID_SA, Mach "
                                           "FROM H_Sanad_SMA WHERE ID_S = ? ORDER BY ID_SS"),
                            {SanadToShow}))
        return;
    // Every row is read before anything else runs on the connection (a new
    // statement would end an unfinished read on PostgreSQL).
    QList<QVariantList> read;
    for (; !rs.isEof(); rs.moveNext()) {
        QVariantList row;
        for (int c = 0; c < 17; ++c)
            row << rs.value(c);
        read << row;
    }
    rs.close();
    m_showRow = -1;
    Setup(m_grid);
    if (!read.isEmpty()) {
        m_id = read.first().value(0).toLongLong();
        L_Data(m_id);
    }
    QList<SabtLine> lines;
    for (const QVariantList &r : std::as_const(read)) {
        if (r.value(7).isNull()) // a voucher without lines
            continue;
        SabtLine l;
        l.Code_H = cellText(r.value(1));
        l.Code_SF = cellText(r.value(2));
        l.Name_Kol = cellText(r.value(3));
        l.Sharh = cellText(r.value(4));
        l.Bed = amountOf(r.value(5));
        l.Bes = amountOf(r.value(6));
        l.ID_H = r.value(7).toLongLong();
        l.ID_SFH = r.value(8).toLongLong();
        l.ID_Pr = r.value(9).toLongLong();
        l.ID_Hz = r.value(10).toLongLong();
        l.Source = r.value(11).toInt();
        l.Code_Pr = r.value(12).toLongLong();
        l.Code_Hz = r.value(13).toLongLong();
        l.ID_SA = r.value(15).toLongLong();
        l.Mach = r.value(16).toLongLong();
        // The line is counted before it is added: with two lines in the list the match is the
        // third, row 2. Rows skipped above are not counted.
        if (SanadLineToShow > 0 && r.value(14).toLongLong() == SanadLineToShow)
            m_showRow = int(lines.size());
        lines << l;
    }
    // A load is no change of the lines: the totals stay the stored ones.
    m_lines->setLines(lines);
    if (m_lines->hasLines() && SanadLineToShow >= 1 && m_showRow >= 0)
        m_grid->setCurrentIndex(m_lines->index(m_showRow, Sharh));
    refreshLineLabels();
}

void frmH_Sanad::L_Data(qint64 id)
{
    ClearForm(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, m_db, QStringLiteral("SELECT Code_S, Date_S, Sharh_S, BGN FROM Sanad WHERE ID_S = ?"),
                            {id}) ||
        rs.isEof())
        return;
    m_number->setText(rs.value(0).toString());
    m_date->SetText(rs.value(1).toString());
    m_description->setText(cellText(rs.value(2)));
    const int state = rs.value(3).toInt();
    rs.close();
    // State 1 selects index 0. A null state reads as 0 and gives -1, which selects nothing.
    m_state->setCurrentIndex(state - 1);
    QVariant credit;
    const QVariant debit = MDL_Find_DualData(
        m_db, QStringLiteral("SELECT SUM(Bed), SUM(Bes) FROM SSanad WHERE ID_S = ?"), {id}, {&credit});
    m_debit->SetPrice(debit.toDouble());
    m_credit->SetPrice(credit.toDouble());
    // A permanent voucher is shown read-only.
    if (state == SanadPermanent && m_editing)
        setEditing(false);
}

void frmH_Sanad::emptyVoucher()
{
    ClearForm(this);
    // Id 0 makes the next save create a voucher and keeps cmdPrint_Click from printing.
    m_id = 0;
    m_copyRow = -1;
    // Groups noted for the voucher left behind must not go along with the next save.
    m_deletedGroups.clear();
    m_linesChanged = false;
    Setup(m_grid);
    m_lines->clear();
    m_debit->SetPrice(0);
    m_credit->SetPrice(0);
    refreshLineLabels();
}

void frmH_Sanad::cmdNew_Click()
{
    SanadToShow = 0;
    setEditing(true);
    emptyVoucher();
    // Set after emptyVoucher, which clears the form. The number is a proposal: SaveVoucher may
    // store another, and S_Data then says so.
    m_number->setText(MDL_Max_Data(m_db, QStringLiteral("Code_S"), QStringLiteral("Sanad"), {}, 1).toString());
    m_state->setCurrentIndex(0);
    m_number->setFocus();
}

void frmH_Sanad::cmdSave_Click()
{
    TxTUnSelect(m_number);
    if (!m_lines->hasLines() || !m_save->isEnabled() || m_save->isHidden())
        return;
    if (!ValidateField(m_number, 1)) {
        m_number->setFocus();
        return;
    }
    // A temporary voucher may be saved unbalanced; the others may not.
    if (m_difference->amount() != 0 && m_state->currentIndex() > 0) {
        // For example, debit 1000 and credit 900 leave 100: index 0 goes on, 1 and 2 stop here.
        ShowMessage(t(VText::Unbalanced), MessageType::Warning);
        m_lineNew->setFocus();
        return;
    }
    if (!CheckDateInDore(m_date->Text()))
        return;
    if (S_Data(m_id))
        m_new->setFocus();
}

// Stores the window's contents under `id`, 0 for a new voucher. SaveVoucher can refuse over
// number, balance or period as well, so those answers are handled here even though cmdSave_Click
// has checked before.
bool frmH_Sanad::S_Data(qint64 id)
{
    VoucherHeader header;
    header.id = id;
    header.code = qint64(LeadingValue(m_number->text()));
    header.date = m_date->Text();
    header.description = m_description->text();
    header.userId = UserId;
    header.state = m_state->currentIndex() + 1;
    // A new voucher always writes its lines.
    const bool linesChanged = m_linesChanged || id == 0;
    const VoucherSave saved =
        SaveVoucher(m_db, header, m_lines->voucherLines(), linesChanged, m_deletedGroups, WorkingPeriodDates());
    if (!saved) {
        // Nothing was stored: the window keeps what was typed, in edit mode.
        switch (saved.refusal) {
        case VoucherRefusal::Unbalanced:
            ShowMessage(t(VText::Unbalanced), MessageType::Warning);
            m_lineNew->setFocus();
            break;
        case VoucherRefusal::OutsidePeriod:
            CheckDateInDore(header.date);
            break;
        case VoucherRefusal::BadNumber:
            ValidateField(m_number, 1);
            m_number->setFocus();
            break;
        case VoucherRefusal::NumberTaken:
            ShowMessage(t(VText::NumberTaken), MessageType::Warning, windowTitle());
            m_number->setFocus();
            break;
        case VoucherRefusal::Permanent:
            ShowMessage(t(VText::PermanentVoucher), MessageType::Error,
                        t(VText::VoucherNumberTitle) + m_number->text());
            break;
        case VoucherRefusal::NotFound:
            ShowMessage(t(VText::VoucherGone), MessageType::Warning, windowTitle());
            break;
        case VoucherRefusal::DropsDocumentLine:
            ShowMessage(t(VText::AutoLineNoDelete), MessageType::Warning, t(VText::Warning));
            break;
        case VoucherRefusal::ChangesDocumentLine:
            ShowMessage(t(VText::AutoLine), MessageType::Warning, t(VText::Warning));
            break;
        case VoucherRefusal::DatabaseError:
            HandleDbError(this, saved.failure.error, m_db.dialect(), QStringLiteral("Sanad_Save"),
                          saved.failure.sql.isEmpty() ? QString::number(id) : saved.failure.sql);
            break;
        // No message for these, yet still a false result. Listing them instead of using a default
        // lets a compiler warn when a new refusal is added.
        case VoucherRefusal::None:
        case VoucherRefusal::NoLines:
        case VoucherRefusal::HoldsAutoLines:
            break;
        }
        return false;
    }
    // SMA loads by this global, so a new voucher's id must be in it first. The reload replaces
    // what was typed by what was stored.
    SanadToShow = saved.id;
    m_id = saved.id;
    m_linesChanged = false;
    // Already handed to SaveVoucher; if kept, they would be sent again with the next save.
    m_deletedGroups.clear();
    m_copyRow = -1;
    SMA();
    // If the voucher was saved as permanent, L_Data has left edit mode already and setEditing
    // returns at once.
    setEditing(false);
    SanadSaved = true;
    // Said only now that the voucher is stored.
    if (saved.renumbered)
        ShowMessage(t(VText::RenumberedStart) + QString::number(saved.code) + t(VText::RenumberedEnd),
                    MessageType::Notice, windowTitle());
    return true;
}

void frmH_Sanad::cmdSNew_Click()
{
    // Set while the modal dialog runs, so that cmdCancel_Click does nothing under it.
    m_sabtOpen = true;
    m_copyRow = -1;
    ShowSabtNew(this, *m_lines);
    // Unbalanced lines ask for another line; balanced ones lead on to the description.
    if (!m_lines->hasLines() || m_difference->amount() != 0)
        m_lineNew->setFocus();
    else
        m_description->setFocus();
    m_sabtOpen = false;
}

void frmH_Sanad::cmdSEdit_Click()
{
    // Also reached by double click and by Enter in the grid, so the method makes its own checks;
    // the row is -1 without a current cell.
    const int row = currentRow();
    if (!m_grid->isEnabled() || !m_lines->hasLines() || row < 0)
        return;
    m_copyRow = -1;
    m_sabtOpen = true;
    m_lineEdit->setFocus();
    ShowSabtEdit(this, *m_lines, row);
    m_number->setFocus();
    m_sabtOpen = false;
}

void frmH_Sanad::cmdSDelete_Click()
{
    const int row = currentRow();
    if (!m_grid->isEnabled() || !m_lines->hasLines() || row < 0)
        return;
    m_copyRow = -1;
    // A line that belongs to a document is removed only if EditAutoSabt allows it.
    if (m_lines->line(row).ID_SA > 0 && !EditAutoSabt) {
        ShowMessage(t(VText::AutoLineNoDelete), MessageType::Warning, t(VText::Warning));
        return;
    }
    const qint64 group = m_lines->line(row).Mach;
    if (ConfirmMachLoss(group, true))
        return;
    if (ShowMessage(t(VText::DeleteLineAsk), MessageType::Question) == AnswerYes) {
        // The save has to learn which match groups lost a line. Deleting two lines of group 7 puts
        // 7 into the list once.
        if (group > 0 && !m_deletedGroups.contains(group))
            m_deletedGroups << group;
        m_lines->removeLine(row);
    }
    // Runs after a No too, so from here on the totals are sums of the grid's lines rather than the
    // stored ones.
    refreshTotals();
}

// With unchanged lines this closes the window. Changed ones are given up, after a question if any
// line is left, and the window stays open, empty, in browse mode.
void frmH_Sanad::cmdCancel_Click()
{
    if (m_sabtOpen)
        return;
    if (!m_linesChanged) {
        cmdExit_Click();
        return;
    }
    if (m_lines->hasLines() && ShowMessage(t(VText::LeaveUnsaved), MessageType::Question) != AnswerYes)
        return;
    setEditing(false);
    emptyVoucher();
    m_new->setFocus();
}

void frmH_Sanad::cmdExit_Click()
{
    UnloadForm(this);
}

void frmH_Sanad::cmdPrint_Click()
{
    if (m_id == 0)
        return;
    const auto &print = Reports().printSanad;
    if (!print) {
        ShowMessage(t(VText::NotReadyYet), MessageType::Notice, windowTitle());
        return;
    }
    print(this, m_id, false, m_credit->Horof(), false, 0);
}

void frmH_Sanad::refreshTotals()
{
    m_debit->SetPrice(double(m_lines->totalDebit()));
    m_credit->SetPrice(double(m_lines->totalCredit()));
}

void frmH_Sanad::linesEdited()
{
    // Arrives for each line the dialog writes, while it is still open, so the totals behind it
    // keep up.
    m_linesChanged = true;
    refreshTotals();
}

int frmH_Sanad::currentRow() const
{
    return m_grid->currentIndex().row();
}

void frmH_Sanad::refreshDifference()
{
    // Debit 1000 and credit 700 show 300 in blue with the debit side named. With 700 and 1000, m
    // is -300, shown as 300 in red with the credit side. The direction is told by side and colour
    // alone; equal totals give a black 0 and no side.
    const qint64 m = m_debit->amount() - m_credit->amount();
    m_difference->SetPrice(double(m < 0 ? -m : m));
    const QColor colour = m > 0 ? QColor(0, 0, 255) : m < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    m_difference->box()->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_side->setText(m > 0 ? t(VText::DebitSide) : m < 0 ? t(VText::CreditSide) : QString());
}

void frmH_Sanad::refreshLineLabels()
{
    const int row = currentRow();
    // Without a current row, or with one past the end, both labels are emptied and nothing is
    // queried.
    if (row < 0 || row >= m_lines->rowCount()) {
        m_lbl->clear();
        m_lblP->clear();
        return;
    }
    const SabtLine line = m_lines->line(row);
    const QString &code = line.Code_H;
    const QString &sarfasl = line.Code_SF;
    // A sub-heading code is looked up together with its account; without one the account's own
    // name is shown.
    if (NumberOf(sarfasl) > 0)
        m_lbl->setText(
            MDL_Find_Data(m_db, QStringLiteral("SELECT Name_KSFH FROM H_Name_SFH WHERE Code_H = ? AND Code_SF = ?"),
                          {code, sarfasl})
                .toString());
    else
        m_lbl->setText(MDL_Find_Data(m_db, QStringLiteral("SELECT Name_Kol FROM H_Norek_Name WHERE Code_H = ?"), {code})
                           .toString());
    const qint64 project = line.Code_Pr;
    m_lblP->setText(
        project > 0 ? MDL_Find_Data(m_db, QStringLiteral("SELECT Name_Pr FROM H_Project WHERE Code_Pr = ?"), {project})
                          .toString()
                    : QString());
}

void frmH_Sanad::insertBlankRow()
{
    const int row = qMax(0, currentRow());
    m_lines->insertBlank(row);
    // The remembered row moves down with the insertion: 4 becomes 5 for a blank at 2 or at 4
    // itself, and stays 4 for one at 5. A forgotten row, -1, is left alone, as `row` is at least
    // 0.
    if (m_copyRow >= row)
        ++m_copyRow;
    m_grid->setCurrentIndex(m_lines->index(row, Sharh));
}

void frmH_Sanad::copyRemembered()
{
    const int current = currentRow();
    if (m_copyRow < 0 || m_copyRow >= m_lines->rowCount() || current < 0)
        return;
    // The copy is a line of this window, of no document and unmatched.
    SabtLine line = m_lines->line(m_copyRow);
    // CopiedLine decides the four values below; the rest of the line is kept.
    const VoucherLine copy = CopiedLine(line.toVoucherLine());
    line.Source = copy.source;
    line.ID_SA = copy.documentId;
    line.Mach = copy.matchGroup;
    line.dissolveMatch = copy.dissolveMatch;
    // The copy goes in below the current row. With 5 remembered and 2 current it lands at 3 and
    // the original moves to 6; with 5 current it lands at 6 and the original stays.
    if (current < m_copyRow)
        ++m_copyRow;
    m_lines->insertLine(current + 1, line);
}

// True means the key is used up and eventFilter keeps it from the grid; false lets it go on. F3,
// F4 and F5 count as used even when they do nothing.
bool frmH_Sanad::gridKey(QKeyEvent *key)
{
    // Qt marks Enter on the number pad with KeypadModifier; if that were left in, this Enter would
    // not count as plain.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int row = currentRow();
    const int column = m_grid->currentIndex().column();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        cmdSEdit_Click();
        return true;
    case Qt::Key_F4:
        if (m_lines->hasLines())
            insertBlankRow();
        return true;
    case Qt::Key_F5:
        // Plain F5 remembers the current row; Ctrl+F5 inserts a copy of it below the row then
        // current.
        if (mods == Qt::ControlModifier)
            copyRemembered();
        else if (mods == Qt::NoModifier)
            m_copyRow = row;
        return true;
    case Qt::Key_F3:
        if (m_lines->hasLines() && row >= 0) {
            m_lineNew->setFocus();
            const auto &ledger = Reports().showDaftarHS;
            // A copy, so the values hold even if the lines change while the ledger is open.
            const SabtLine line = m_lines->line(row);
            if (ledger)
                ledger(this, line.Code_H, line.Code_SF, line.Name_Kol);
            else
                ShowMessage(t(VText::NotReadyYet), MessageType::Notice, windowTitle());
        }
        return true;
    case Qt::Key_C:
        // A plain C goes on to the grid, whose keyboard search may use it.
        if (mods != Qt::ControlModifier)
            return false;
        if (m_lines->isLine(row) && column != Row) {
            QClipboard *clipboard = QApplication::clipboard();
            clipboard->clear();
            clipboard->setText(m_lines->line(row).Sharh);
        }
        return true;
    case Qt::Key_V:
        if (mods != Qt::ControlModifier)
            return false;
        if (m_lines->isLine(row) && column != Row) {
            const QString text = QApplication::clipboard()->text();
            if (!text.isEmpty()) {
                // The whole line is taken, one value is changed and the line is put back, so the
                // change takes the same way into the model as one from the dialog.
                SabtLine line = m_lines->line(row);
                line.Sharh = text;
                m_lines->put(line, row);
            }
        }
        return true;
    default:
        return false;
    }
}

bool frmH_Sanad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_grid && gridKey(key))
            return true;
        // The last stop of the Enter chain; Enter with a modifier goes on to the base class.
        if (watched == m_state && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            m_save->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
