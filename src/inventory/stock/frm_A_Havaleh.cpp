/*
 * Edits one conversion note, in which a quantity of one raw item, with some waste, becomes a list
 * of products. The raw code is looked up to get the item's id, unit and unit weight, and each
 * change of quantity or waste works out the raw weight again. The product weight comes from the
 * lines, and a save is refused until both weights agree. One gathered note serves both the balance
 * check and the save. The id and weight of the raw item live in members beside the boxes, so
 * whatever changes the code must keep them in step.
 */
#include "inventory/stock/frm_A_Havaleh.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodLoad.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/stock/engine/NoteMath.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ledger/vouchers/AutoSanad.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "ui/EditMode.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/TypedNumber.h"
#include "ui/Z_Date.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace StockTexts;

// As in the production window, the picker connection must be set beforehand, since it is
// dereferenced here.
frm_A_Havaleh::frm_A_Havaleh(qint64 noteId, QWidget *parent)
    : frm_A_Havaleh(*PickerData::connection(), noteId, parent)
{
}

frm_A_Havaleh::frm_A_Havaleh(Database &db, qint64 noteId, QWidget *parent)
    : NoteWindow(db, HavaleMode::Conversion, noteId, int(HavaleMode::Conversion), parent)
{
    setObjectName(QStringLiteral("frm_A_Havaleh"));
    setWindowTitle(ConversionCaption);
    // The boxes by index: 0 note number, 1 description, 2 raw item code, 3 raw quantity, 4 waste.
    makeFields({5, 50, 12, 7, 7});
    SetItemCodeBox(m_txt[2]);
    SetKeyFilter(m_txt[3], KeyFilter::Quantity);
    SetKeyFilter(m_txt[4], KeyFilter::Quantity);
    auto *find = new QPushButton(QStringLiteral("..."), this);
    find->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), 0));
    // In a dialog an auto-default button can take the Enter key, which here has to move between
    // the boxes.
    find->setAutoDefault(false);
    m_rawName = new QLineEdit(this);
    m_rawName->setObjectName(QStringLiteral("TxTKala"));
    m_rawName->setReadOnly(true);
    m_rawName->setFocusPolicy(Qt::NoFocus);
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("SkinLabel2"));
    m_wasteUnit = new QLabel(this);
    m_wasteUnit->setObjectName(QStringLiteral("SkinLabel3"));
    m_bed = new QLineEdit(this);
    m_bed->setObjectName(QStringLiteral("TxTBed"));
    m_bes = new QLineEdit(this);
    m_bes->setObjectName(QStringLiteral("TxTBes"));
    // Both totals are only computed, so they take neither typing nor focus. Read-only boxes still
    // accept setText(), which is how the recompute methods fill them.
    for (QLineEdit *total : {m_bed, m_bes}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignLeft);
    }

    QGridLayout *head = headLayout(NoteNumberLabel, {{1, DescriptionLabel}});
    auto *rawFrame = new QGroupBox(RawFrame, this);
    auto *raw = new QGridLayout(rawFrame);
    // Right to left: each label before its box, the finder after the code.
    raw->addWidget(new QLabel(ItemCodeLabel, rawFrame), 0, 0);
    raw->addWidget(m_txt[2], 0, 1);
    raw->addWidget(find, 0, 2);
    raw->addWidget(new QLabel(ItemNameLabel, rawFrame), 0, 3);
    raw->addWidget(m_rawName, 0, 4);
    raw->addWidget(new QLabel(QuantityLabel, rawFrame), 1, 0);
    raw->addWidget(m_txt[3], 1, 1);
    raw->addWidget(m_unit, 1, 2);
    auto *wasteFrame = new QGroupBox(WasteFrame, this);
    auto *waste = new QHBoxLayout(wasteFrame);
    waste->addWidget(new QLabel(WasteLabel, wasteFrame));
    waste->addWidget(m_txt[4]);
    waste->addWidget(m_wasteUnit);

    QHBoxLayout *lineButtons = buttonRow({m_lineNew, m_lineEdit, m_lineDelete});
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(RawWeightLabel, this));
    totals->addWidget(m_bed);
    totals->addWidget(new QLabel(ProductWeightLabel, this));
    totals->addWidget(m_bes);
    totals->addStretch();
    QHBoxLayout *buttons = buttonRow({m_new, m_save, m_cancel, m_exit});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(rawFrame);
    layout->addWidget(wasteFrame);
    layout->addLayout(lineButtons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(620, 560);

    QList<QWidget *> editOnly{m_date, find};
    for (QLineEdit *b : std::as_const(m_txt))
        editOnly << b;
    finishBuild(editOnly);

    connect(m_new, &QPushButton::clicked, this, &frm_A_Havaleh::cmdNew_Click);
    connect(m_save, &QPushButton::clicked, this, &frm_A_Havaleh::cmdSave_Click);
    connect(find, &QPushButton::clicked, this, &frm_A_Havaleh::CmdFindB_Click);
    // This signal comes on Enter and on leaving the box, but not on setText(). Code that fills the
    // box itself must run the look-up or set the raw item's members, as CmdFindB_Click() and
    // loadDocument() do.
    connect(m_txt[2], &QLineEdit::editingFinished, this, &frm_A_Havaleh::lookUpRaw);
    connect(m_txt[3], &QLineEdit::textChanged, this, &frm_A_Havaleh::recomputeRawWeight);
    connect(m_txt[4], &QLineEdit::textChanged, this, &frm_A_Havaleh::recomputeRawWeight);
    // With needsText set, an empty box keeps the focus on Enter. The description may be left
    // empty, quantity and waste may not be skipped this way.
    const auto enterTo = [this](int from, QWidget *to, bool needsText) {
        connect(m_txt[from], &QLineEdit::returnPressed, this, [this, from, to, needsText] {
            if (!needsText || !m_txt[from]->text().isEmpty())
                to->setFocus();
        });
    };
    enterTo(1, m_txt[2], false);
    enterTo(3, m_txt[4], true);
    enterTo(4, m_lineNew, true);
    // A code of full length moves on to the quantity, and the box losing focus runs the look-up. A
    // shorter one, or an empty box, opens the finder instead.
    connect(m_txt[2], &QLineEdit::returnPressed, this, [this] {
        if (m_txt[2]->text().size() == KalaCodeLen)
            m_txt[3]->setFocus();
        else
            CmdFindB_Click();
    });
}

void frm_A_Havaleh::loadDocument(qint64 id)
{
    ClearForm(this);
    // The lines first: their total is emptied with the other fields.
    clearLines();
    clearOwnFields();
    if (id <= 0)
        return;
    const LoadedNote loaded = readNote(id, ConversionNote, QStringLiteral("frm_A_Havaleh.L_Data"));
    if (!loaded.found)
        return;
    showNoteLines(loaded);
    // Filling the box does not start lookUpRaw(), so name, unit, id and weight are set by hand
    // from the stored note. A look-up run later replaces that weight with the item's present one.
    m_txt[2]->setText(loaded.head.code);
    m_rawName->setText(loaded.head.name);
    m_unit->setText(loaded.head.unit);
    m_wasteUnit->setText(loaded.head.unit);
    m_rawId = loaded.note.headItemId;
    // The weight the note was saved with: the balance is computed again from
    // it, never copied from the products' total.
    m_rawWeight = loaded.note.headUnitWeight;
    m_txt[3]->setText(NoteMath::Text(NoteMath::Micro(loaded.note.headQuantity)));
    m_txt[4]->setText(NoteMath::Text(NoteMath::Micro(loaded.note.waste)));
    // The boxes recompute when their text changes. This call makes sure the total is also right
    // when neither text did.
    recomputeRawWeight();
    lockIfPermanent(loaded);
}

// Turns the typed code into the raw item the note is saved with. Name, units, id and weight change
// together, and the raw weight is worked out again on both outcomes.
void frm_A_Havaleh::lookUpRaw()
{
    const QString code = m_txt[2]->text().trimmed();
    if (code.isEmpty())
        return;
    Recordset rs;
    // The columns are read by position below, with Vazn at 4, so the order of the select list
    // matters.
    const bool read = MDL_Open_Recordset(
        rs, m_db, QStringLiteral("SELECT ID_K, Name_K, Name_VH, Num_K, Vazn FROM AN_Kala WHERE Code_K = ?"), {code});
    // A failed read is handled like an unknown code.
    if (!read || rs.isEof()) {
        // A code that finds no item leaves no item behind: the save must not
        // write the note with the one looked up before.
        m_rawName->clear();
        m_rawId = 0;
        m_rawWeight = 0;
        m_unit->clear();
        m_wasteUnit->clear();
        recomputeRawWeight();
        return;
    }
    m_rawId = rs.value(0).toLongLong();
    m_rawName->setText(rs.value(1).toString());
    m_unit->setText(rs.value(2).toString());
    // The waste is measured in the raw item's own unit, so both labels show the same text.
    m_wasteUnit->setText(rs.value(2).toString());
    m_rawWeight = rs.value(4).toDouble();
    recomputeRawWeight();
}

void frm_A_Havaleh::CmdFindB_Click()
{
    // The finder is a service that may not be set, and then nothing opens.
    if (const auto &select = Inventory().SelectKala) {
        QString code = m_txt[2]->text();
        QVariant id;
        // An answer of -1 means an item was chosen. Only the code is taken, because the look-up
        // fetches the id together with the unit and weight.
        if (select(this, code, id, 0) == -1) {
            m_txt[2]->setText(code);
            lookUpRaw();
        }
    }
    // A code already in the box moves the focus on even when the finder was left without a choice.
    if (!m_txt[2]->text().isEmpty())
        m_txt[3]->setFocus();
}

// Works in whole qint64 units and not in doubles, so the comparison with the product weight at
// save is exact.
void frm_A_Havaleh::recomputeRawWeight()
{
    const qint64 raw = NoteMath::RawWeight(NoteMath::MicroOfText(m_txt[3]->text()),
                                           NoteMath::MicroOfText(m_txt[4]->text()), NoteMath::Micro(m_rawWeight));
    m_bed->setText(NoteMath::Text(raw));
}

// Touches the product side only. The raw side does not depend on the lines and has its own method
// above.
void frm_A_Havaleh::recomputeTotals()
{
    m_bes->setText(NoteMath::Text(m_lines->productWeight()));
}

void frm_A_Havaleh::afterNewLine()
{
    // With products entered, the focus goes to the raw quantity, whose weight has to match theirs
    // before a save.
    if (lineCount() > 0)
        m_txt[3]->setFocus();
    else
        m_lineNew->setFocus();
}

void frm_A_Havaleh::clearOwnFields()
{
    // A zero id makes cmdSave_Click() refuse the note until a look-up has found an item.
    m_rawId = 0;
    m_rawWeight = 0;
    m_rawName->clear();
    m_unit->clear();
    m_wasteUnit->clear();
    m_bed->clear();
    m_bes->clear();
}

void frm_A_Havaleh::cmdNew_Click()
{
    startNew();
    m_txt[0]->setText(ProposeNoteNumber(m_db, ConversionNote).toString());
}

// Builds the note from the window without changing it. Quantity and waste pass through the same
// conversion as the displayed weight, so the note and the total on screen start from equal values.
StockNote frm_A_Havaleh::gathered() const
{
    StockNote n;
    n.id = m_documentId;
    n.kind = ConversionNote;
    n.number = m_txt[0]->text().toLongLong();
    n.date = m_date->Text();
    n.description = m_txt[1]->text();
    n.userId = UserId;
    n.headItemId = m_rawId;
    n.headQuantity = NoteMath::ToDouble(NoteMath::MicroOfText(m_txt[3]->text()));
    n.waste = NoteMath::ToDouble(NoteMath::MicroOfText(m_txt[4]->text()));
    // The unit weight is saved with the note, which lets loadDocument() restore the same balance
    // even if the item's weight has changed since.
    n.headUnitWeight = m_rawWeight;
    for (const HavaleLineRecord &l : m_lines->lines())
        n.lines.append({l.ID_K, l.Num_K, l.Vazn});
    return n;
}

void frm_A_Havaleh::cmdSave_Click()
{
    if (!m_save->isEnabled())
        return;
    // The leave work of the field left (the raw-material look-up) first.
    m_save->setFocus();
    // The balance must hold twice: between the two totals on screen and in the gathered note
    // itself. It comes before the box checks, so unequal weights are reported ahead of a missing
    // number.
    if (NoteMath::MicroOfText(m_bed->text()) != NoteMath::MicroOfText(m_bes->text()) ||
        !ConversionWeights(gathered()).balanced()) {
        ShowMessage(Unbalanced, MessageType::Warning, windowTitle());
        return;
    }
    if (!CheckNumberBox(m_txt[3]) || !CheckNumberBox(m_txt[4]))
        return;
    if (!ValidateField(m_txt[0], 1) || !ValidateField(m_txt[2], 1) || !ValidateField(m_txt[3], 1))
        return;
    // A failed look-up leaves the id at 0 while the typed code stays in the box, so a filled box
    // alone does not prove there is an item.
    if (m_rawId <= 0) {
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, windowTitle());
        m_txt[2]->setFocus();
        return;
    }
    if (!CheckDateInDore(m_date->Text()))
        return;
    // The focus moves to New only after a successful save.
    if (S_Data())
        m_new->setFocus();
}

bool frm_A_Havaleh::S_Data()
{
    const bool saved = saveNote(gathered(), QStringLiteral("frm_A_Havaleh.S_Data"));
    // The raw total is emptied only once the note is saved. After a failure it stays, so another
    // try still has both totals to compare.
    if (saved)
        m_bed->clear();
    return saved;
}
