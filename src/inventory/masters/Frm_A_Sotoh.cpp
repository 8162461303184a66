/*
 * Lets the user add, change and delete the rows of A_SathGroh through three boxes and a list. The
 * base window calls the overrides: L_Data fills the boxes, proposeCode offers a number, validate
 * asks and checks, and S_Data hands the input to SaveItemLevel. The rules about existing groups
 * and items are left to the engine, whose result codes are turned into messages here. After a
 * save, a delete or a close, ReloadItemLevels brings the shared level cache and the item code
 * length up to date.
 */
#include "inventory/masters/Frm_A_Sotoh.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/MastersTexts.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "ledger/accounts/NorekState.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace MastersTexts;

Frm_A_Sotoh::Frm_A_Sotoh(QWidget *parent)
    : Frm_A_Sotoh(*PickerData::connection(), parent)
{
}

Frm_A_Sotoh::Frm_A_Sotoh(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("Frm_A_Sotoh"));
    setWindowTitle(LevelsCaption);
    // The index does double duty: it names the control in the TxT array and is the grid row, so a
    // new box needs an index that is free in both. The colour button already takes row 3.
    const auto box = [this](int index, int maxLength, const QString &label) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(maxLength);
        fields()->addWidget(b, index, 0);
        fields()->addWidget(new QLabel(label, this), index, 1);
        return b;
    };
    // One character is enough for code and length, since a level segment is at most nine digits
    // long. A length of 0 can still be typed and is refused by the engine.
    m_code = box(0, 1, LevelCodeLabel);
    m_name = box(1, 50, LevelNameLabel);
    m_length = box(2, 1, LevelLengthLabel);
    SetKeyFilter(m_code, KeyFilter::Digits);
    SetKeyFilter(m_length, KeyFilter::Digits);
    // ID_SG comes first and gets width 0. The sort order is the one LoadSathGroh uses, so the list
    // shows the levels in the order in which they build an item code.
    setList(QStringLiteral("SELECT ID_SG, Code_SG, Name_SG, Len_SG FROM A_SathGroh ORDER BY Code_SG, ID_SG"),
            {{ColCode, 0}, {ColLevelCode, 1000}, {ColLevelName, 4200}, {ColLevelLength, 1000}});
    setFirstInput(m_code);
    // The level's colour is chosen here like an input; nothing stores it.
    m_colorButton = new QPushButton(this);
    m_colorButton->setObjectName(QStringLiteral("ColorBoton"));
    m_colorButton->setAutoDefault(false);
    fields()->addWidget(m_colorButton, 3, 0);
    fields()->addWidget(new QLabel(ColourLabel, this), 3, 1);
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        m_color = PickColor(this, m_color);
        // The mask and the padding give exactly six hex digits: a colour value of 255 becomes
        // #0000ff, not #ff.
        m_colorButton->setStyleSheet(
            QStringLiteral("background-color: #%1").arg(m_color & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    });
    // Enter moves on from a filled box only, and from the length to the
    // save button (the colour is chosen with the mouse).
    const auto onEnter = [this](QLineEdit *box, const std::function<QWidget *()> &next) {
        // The target is a function because it is looked up when Enter is pressed, not when the
        // connection is made. If cmdSave is not found, the focus stays where it is.
        box->setProperty("mvOwnEnter", true);
        connect(box, &QLineEdit::returnPressed, this, [box, next] {
            if (!box->text().isEmpty())
                if (QWidget *w = next())
                    w->setFocus();
        });
    };
    onEnter(m_code, [this] { return m_name; });
    onEnter(m_name, [this] { return m_length; });
    onEnter(m_length, [this] { return FindControl(this, QStringLiteral("cmdSave")); });
    finishBuild();
}

void Frm_A_Sotoh::L_Data(qint64 id)
{
    // A failed read and a row that is gone both leave the boxes as they were.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, db(), QStringLiteral("SELECT Code_SG, Name_SG, Len_SG FROM A_SathGroh WHERE ID_SG = ?"),
                            {id}) ||
        rs.isEof())
        return;
    m_code->setText(rs.value(0).toString());
    m_name->setText(rs.value(1).toString());
    m_length->setText(rs.value(2).toString());
}

void Frm_A_Sotoh::proposeCode()
{
    m_code->setText(QString::number(NextItemLevelCode(db())));
}

bool Frm_A_Sotoh::validate()
{
    // The warning comes before the field checks, so a user who declines is not bothered with
    // messages about single boxes.
    if (ShowMessage(LevelSaveWarning + QLatin1Char('\n') + ContinueQuestion, MessageType::ErrorQuestion,
                    windowTitle()) != AnswerYes)
        return false;
    return ValidateField(m_code, 1) && ValidateField(m_name, 0) && ValidateField(m_length, 1);
}

bool Frm_A_Sotoh::S_Data(qint64 id, qint64 *savedId)
{
    ItemLevelInput in;
    in.id = int(id);
    // An empty box converts to 0, which SaveItemLevel refuses as Invalid for code and length
    // alike.
    in.code = m_code->text().toInt();
    in.name = m_name->text();
    in.length = m_length->text().toInt();
    QString error;
    int saved = 0;
    const ItemLevelSaveResult result = SaveItemLevel(db(), in, &saved, &error);
    // The caller's id is written on success only; after a refusal it keeps its value.
    if (result == ItemLevelSaveResult::Saved)
        *savedId = saved;
    // Groups and items in the way share one text, because the remedy is the same for the user.
    // TooMany names the length box as its field.
    return answerSave(result,
                      {{ItemLevelSaveResult::Saved, Answer::Done()},
                       {ItemLevelSaveResult::Invalid, Answer::FillAll()},
                       {ItemLevelSaveResult::GroupsExist, Answer::Error(LevelChangeRefused)},
                       {ItemLevelSaveResult::ItemsExist, Answer::Error(LevelChangeRefused)},
                       {ItemLevelSaveResult::TooMany, Answer::Warning(TooManyLevels, m_length)},
                       {ItemLevelSaveResult::NotFound, Answer::NotFound()},
                       {ItemLevelSaveResult::Failed, Answer::DbFailure()}},
                      error);
}

void Frm_A_Sotoh::afterSave()
{
    ReloadItemLevels(db());
}

bool Frm_A_Sotoh::removeRow(qint64 id)
{
    QString error;
    const ItemLevelDeleteResult deleted = DeleteItemLevel(db(), int(id), &error);
    // NotFound reloads as well: the row is already gone from the table, but the cache may still
    // hold it.
    if (deleted == ItemLevelDeleteResult::Deleted || deleted == ItemLevelDeleteResult::NotFound)
        ReloadItemLevels(db());
    return answerDelete(deleted, error,
                        DeleteAnswers<ItemLevelDeleteResult>() << RecordAnswerRow<ItemLevelDeleteResult>{
                            ItemLevelDeleteResult::GroupsExist, Answer::Error(LevelChangeRefused)});
}

void Frm_A_Sotoh::closeEvent(QCloseEvent *event)
{
    // The cache is read again before the base class handles the event, so even a window closed
    // without a save leaves it current.
    ReloadItemLevels(db());
    StandardRecordWindow::closeEvent(event);
}
