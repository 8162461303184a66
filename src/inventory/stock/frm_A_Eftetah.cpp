/*
 * Lets the user carry the stock of the working period into a later one, through a closing invoice
 * here and an opening invoice there. The window makes its fields and Enter path first, then on
 * load mends any run cut off earlier and proposes dates and a number. Saving checks the required
 * fields, packs them into one request and hands it to the carry-over engine, which may run a
 * second time once the user accepts differing names. A refusal comes back as a message with the
 * focus on the field to change, while success closes the window. The global DoreCode names the
 * working period throughout.
 */
#include "inventory/stock/frm_A_Eftetah.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/PeriodDates.h"
#include "core/PeriodLoad.h"
#include "core/Upgrade.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceService.h"
#include "inventory/masters/PartyWindows.h"
#include "inventory/stock/engine/StockCarryOver.h"
#include "inventory/stock/engine/StockTexts.h"
#include "ledger/vouchers/VoucherPickers.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StockTexts;

namespace {
// Gives the word shown before a master record in the messages of S_Data(). Item leaves the switch
// by break and shares the last return, so the function has a value on every path without a default
// label.
QString masterKind(CarryOverMaster::Kind kind)
{
    switch (kind) {
    case CarryOverMaster::Party:
        return CarryKindParty;
    case CarryOverMaster::Project:
        return CarryKindProject;
    case CarryOverMaster::CostCentre:
        return CarryKindCostCentre;
    case CarryOverMaster::Item:
        break;
    }
    return CarryKindItem;
}
} // namespace

// Hands the program's own connections to the constructor below, so both ways of opening the window
// share one build.
frm_A_Eftetah::frm_A_Eftetah(QWidget *parent)
    : frm_A_Eftetah(MainConnection(), FiscalConnection(), CurrentPeriodLocation(), parent)
{
}

// The two databases are kept as references and must outlive the window. The location is copied
// into m_where.
frm_A_Eftetah::frm_A_Eftetah(Database &main, Database &working, const PeriodLocation &where, QWidget *parent)
    : FormBase(parent)
    , m_main(main)
    , m_working(working)
    , m_where(where)
{
    build();
}

void frm_A_Eftetah::build()
{
    setObjectName(QStringLiteral("frm_A_Eftetah"));
    setWindowTitle(CarryOverCaption);
    // The boxes are used by index everywhere: 0 and 1 are code and serial of the closing invoice,
    // 2 and 3 the same for the opening one, 4 is the target period, 5 and 6 are the two
    // descriptions. The numbers passed to frame() and side() follow this order.
    for (int i = 0; i < 7; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        // Enter follows this window's order below, not the tab order.
        m_txt[i]->setProperty("mvOwnEnter", true);
    }
    // With digits only and five places, the largest entry is 99999, so the conversions to numbers
    // in S_Data() cannot overflow.
    for (int i : {0, 2, 4}) {
        SetKeyFilter(m_txt[i], KeyFilter::Digits);
        m_txt[i]->setMaxLength(5);
    }
    m_txt[1]->setMaxLength(10);
    m_txt[3]->setMaxLength(10);
    m_txt[5]->setMaxLength(50);
    m_txt[6]->setMaxLength(50);
    for (int i = 0; i < 2; ++i) {
        m_date[i] = new Z_Date(this);
        m_date[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
        m_project[i] = new Z_Project(this);
        m_project[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), i));
        m_centre[i] = new Z_Hazine(this);
        m_centre[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), i));
        m_party[i] = new Z_TNorek(this);
        m_party[i]->setObjectName(ControlArrayName(QStringLiteral("Z_TNorek"), i));
    }

    // One frame per invoice: code, date, serial, project, cost centre,
    // party, (target period,) description.
    const auto frame = [this](const QString &title, int side, int code, int serial, int description, int target) {
        // The fields were made with the window as parent, and the layout moves them into the box
        // when they are added. A target below zero leaves out the period field, as the closing
        // frame does with -1.
        auto *box = new QGroupBox(title, this);
        auto *g = new QGridLayout(box);
        // Right to left: each label on the right of its field. The pickers
        // carry their own captions.
        g->addWidget(new QLabel(InvoiceCodeLabel, box), 0, 0);
        g->addWidget(m_txt[code], 0, 1);
        g->addWidget(new QLabel(DateLabel, box), 0, 2);
        g->addWidget(m_date[side], 0, 3);
        g->addWidget(new QLabel(InvoiceSerialLabel, box), 1, 0);
        g->addWidget(m_txt[serial], 1, 1);
        if (target >= 0) {
            g->addWidget(new QLabel(TargetPeriodLabel, box), 1, 2);
            g->addWidget(m_txt[target], 1, 3);
        }
        g->addWidget(m_project[side], 2, 0, 1, 2);
        g->addWidget(m_centre[side], 2, 2, 1, 2);
        g->addWidget(m_party[side], 3, 0, 1, 4);
        g->addWidget(new QLabel(DescriptionLabel, box), 4, 0);
        g->addWidget(m_txt[description], 4, 1, 1, 3);
        return box;
    };
    m_save = NamedButton(this, QStringLiteral("cmdSave"), Save);
    QPushButton *exit = NamedButton(this, QStringLiteral("cmdExit"), Exit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame(ClosingFrame, 0, 0, 1, 5, -1));
    layout->addWidget(frame(OpeningFrame, 1, 2, 3, 6, 4));
    layout->addLayout(buttons);
    resize(620, 460);

    // Enter moves on in the order of the fields; a description left empty
    // takes a ready-made one.
    for (int side = 0; side < 2; ++side) {
        // Side 0 works on boxes 0, 1 and 5, side 1 on boxes 2, 3 and 6. The closing description
        // leads on to the opening code, the opening description to Save. Only the opening side
        // puts another stop, the target period, between party and description.
        QLineEdit *code = m_txt[side == 0 ? 0 : 2];
        QLineEdit *serial = m_txt[side == 0 ? 1 : 3];
        QLineEdit *description = m_txt[side == 0 ? 5 : 6];
        QWidget *afterDescription = side == 0 ? static_cast<QWidget *>(m_txt[2]) : m_save;
        QWidget *afterParty = side == 0 ? description : m_txt[4];
        // An empty code keeps the focus, so Enter cannot skip this field.
        connect(code, &QLineEdit::returnPressed, this, [this, code, side] {
            if (!code->text().isEmpty())
                m_date[side]->box(0)->setFocus();
        });
        connect(m_date[side], &Z_Date::KeyLost, serial, [serial] { serial->setFocus(); });
        // Project and cost centre are passed over when HasProjectOrHazine(0) says no. When they
        // are in use, leaving either one by its KeyLost leads to the party.
        connect(serial, &QLineEdit::returnPressed, this, [this, side] {
            if (PartyWindows::HasProjectOrHazine(0))
                m_project[side]->codeBox()->setFocus();
            else
                m_party[side]->codeBox()->setFocus();
        });
        connect(m_project[side], &Z_Project::KeyLost, this, [this, side] { m_party[side]->codeBox()->setFocus(); });
        connect(m_centre[side], &Z_Hazine::KeyLost, this, [this, side] { m_party[side]->codeBox()->setFocus(); });
        connect(m_party[side], &Z_TNorek::KeyLost, afterParty, [afterParty] { afterParty->setFocus(); });
        // The first Enter on an empty description fills it from the picker and stays there, and
        // the next one moves on. If the picker gives back an empty text, the focus does not move.
        connect(description, &QLineEdit::returnPressed, this, [this, description, afterDescription] {
            if (description->text().isEmpty())
                description->setText(PickTShath(this));
            else
                afterDescription->setFocus();
        });
    }
    connect(m_txt[4], &QLineEdit::returnPressed, this, [this] {
        if (!m_txt[4]->text().isEmpty())
            m_txt[6]->setFocus();
    });
    connect(m_save, &QPushButton::clicked, this, &frm_A_Eftetah::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &frm_A_Eftetah::cmdExit_Click);
}

// Shows one message for each entry and nothing for an empty list. The chained arg() calls fill the
// lowest free marker each time, so number, target code and working code must keep the order the
// text expects.
void TellUndoneCarryOvers(const QList<OrphanCarryOver> &undone)
{
    for (const OrphanCarryOver &o : undone)
        ShowMessage(CarryOrphanUndone.arg(o.number).arg(o.targetCode).arg(o.workingCode), MessageType::Warning,
                    CarryOverCaption);
}

void RepairCarryOversOfWorkingPeriod()
{
    // Without an open working database or a positive period code there is nothing to mend, and the
    // engine is not called.
    Database &working = FiscalConnection();
    if (!working.isOpen() || DoreCode <= 0)
        return;
    QList<OrphanCarryOver> undone;
    RepairInterruptedCarryOvers(MainConnection(), CurrentPeriodLocation(), working, DoreCode, undone);
    TellUndoneCarryOvers(undone);
}

// Uses the window's own databases for the repair, not the program's as
// RepairCarryOversOfWorkingPeriod() does, because the two may differ when the second constructor
// was used. The invoice number is read after the repair, so it reflects the period as the repair
// left it. The opening number stays empty for the user to fill in.
void frm_A_Eftetah::formLoad()
{
    FormBase::formLoad();
    // A run cut off between its two invoices is mended before another.
    if (DoreCode > 0) {
        QList<OrphanCarryOver> undone;
        RepairInterruptedCarryOvers(m_main, m_where, m_working, DoreCode, undone);
        TellUndoneCarryOvers(undone);
    }
    m_date[0]->SetText(Today);
    m_date[1]->SetText(Today);
    m_txt[0]->setText(QString::number(NextInvoiceNumber(m_working, KindSale)));
}

void frm_A_Eftetah::cmdSave_Click()
{
    // Taking the focus makes the field being edited finish its leave work before the values are
    // checked.
    m_save->setFocus();
    // The checks stop at the first field that fails, so the user deals with one at a time.
    // Serials, projects, cost centres and descriptions are not checked here. The result of
    // S_Data() is not needed, since it has already told the user or closed the window.
    if (!ValidateField(m_txt[0], 1) || !ValidateField(m_party[0], 0) || !ValidateField(m_txt[2], 1) ||
        !ValidateField(m_party[1], 0) || !ValidateField(m_txt[4], 1))
        return;
    S_Data();
}

// Runs the carry-over and returns true only when both invoices are written. It relies on
// cmdSave_Click() for the field checks: called directly, an empty code or period would turn into
// 0.
bool frm_A_Eftetah::S_Data()
{
    CarryOverRequest request;
    request.workingCode = DoreCode;
    request.workingDates = WorkingPeriodDates();
    request.targetCode = m_txt[4]->text().toInt(); // leading zeros name the same period
    request.userId = UserId;
    // Passing the code through a number drops leading zeros, so 00012 is sent as 12. A picker id
    // that does not convert becomes 0.
    const auto side = [this](int i, int code, int serial, int description) {
        CarryOverInvoice inv;
        inv.number = QString::number(m_txt[code]->text().toLongLong());
        inv.date = m_date[i]->Text();
        inv.serial = m_txt[serial]->text();
        inv.partyId = m_party[i]->ID_HT().toLongLong();
        inv.projectId = m_project[i]->ID_Pr().toLongLong();
        inv.costCentreId = m_centre[i]->ID_Hz().toLongLong();
        inv.description = m_txt[description]->text();
        return inv;
    };
    request.closing = side(0, 0, 1, 5);
    request.opening = side(1, 2, 3, 6);

    const QString caption = windowTitle();
    CarryOverRun run;
    // Goes round at most twice: once namesAccepted is set, the test below ends the loop whatever
    // the engine answers.
    for (;;) {
        {
            // The inner block ends the busy cursor before a message or question appears.
            BusyCursor busy;
            // The engine gets the upgrade as a callback, to bring the target database to the
            // period schema. Three results count as ready, and any other returns false.
            run = CarryStockOver(m_main, m_working, m_where, request, [](Database &target) {
                const UpgradeResult r = Update_DB(target, SchemaKind::Period);
                return r == UpgradeResult::UpToDate || r == UpgradeResult::Upgraded ||
                       r == UpgradeResult::NewerAccepted;
            });
        }
        // Told on each pass and before the refusal is looked at, so the user learns of openings
        // taken out even when this run goes no further.
        TellUndoneCarryOvers(run.undone);
        // The same code under another name may be the same thing renamed:
        // the user decides, and the run starts again with the answer.
        if (run.refusal != CarryOverRefusal::NamesDiffer || request.namesAccepted)
            break;
        QStringList question{CarryNamesDiffer};
        for (const CarryOverMaster &m : std::as_const(run.renamed))
            question << CarryNameLine.arg(masterKind(m.kind), m.code, m.name, m.targetName);
        question << CarryNamesAsk;
        // Any answer but yes leaves the window open with its entries. The consent lives in this
        // request only, so the next save asks again.
        if (ShowMessage(question.join(QLatin1Char('\n')), MessageType::WarningQuestion, caption) != AnswerYes)
            return false;
        request.namesAccepted = true;
    }
    // Joins what is wrong and what to do next into one message, then moves the focus if a field is
    // given. It returns false so that a case can report and leave in one statement.
    const auto refuse = [&](const QString &message, const QString &next, QWidget *focus) {
        ShowMessage(message + QLatin1Char('\n') + next, MessageType::Warning, caption);
        if (focus)
            focus->setFocus();
        return false;
    };
    // Only None leaves the switch by break and reaches the success path below. A refusal added to
    // the enum therefore needs a case here that returns.
    switch (run.refusal) {
    case CarryOverRefusal::None:
        break;
    case CarryOverRefusal::NoTarget:
        return refuse(CarryTargetMissing, CarryNextTargetMissing, m_txt[4]);
    case CarryOverRefusal::TargetIsWorking:
        return refuse(CarryTargetIsWorking, CarryNextTargetAfter, m_txt[4]);
    case CarryOverRefusal::TargetBeforeWorking:
        return refuse(CarryTargetBefore, CarryNextTargetAfter, m_txt[4]);
    case CarryOverRefusal::TargetUnreachable:
        return refuse(CarryTargetUnreachable, CarryNextTargetUnreachable, m_txt[4]);
    case CarryOverRefusal::TargetNotReady:
        return false; // the upgrade has told the user
    case CarryOverRefusal::ClosingDateOutside:
        return refuse(CarryClosingDateOutside, CarryNextClosingDate, m_date[0]->box(0));
    case CarryOverRefusal::OpeningDateOutside:
        return refuse(CarryOpeningDateOutside, CarryNextOpeningDate, m_date[1]->box(0));
    case CarryOverRefusal::NothingInStock:
        return refuse(CarryNothingInStock, CarryNextNothingInStock, nullptr);
    case CarryOverRefusal::ClosingNumberTaken:
        return refuse(CarryClosingNumberTaken, CarryNextNumber, m_txt[0]);
    case CarryOverRefusal::OpeningNumberTaken:
        return refuse(CarryOpeningNumberTaken, CarryNextNumber, m_txt[2]);
    // Lists every missing record on a line of its own, as kind, code and name, so the user can see
    // them all at once.
    case CarryOverRefusal::MissingInTarget: {
        QStringList list{CarryMissingInTarget};
        for (const CarryOverMaster &m : std::as_const(run.missing))
            list << masterKind(m.kind) + QLatin1Char(' ') + m.code + QLatin1Char(' ') + m.name;
        return refuse(list.join(QLatin1Char('\n')), CarryNextMissing, m_txt[4]);
    }
    // Reached only if the engine still answers NamesDiffer after the user has accepted the names.
    case CarryOverRefusal::NamesDiffer:
        return false; // asked above
    // The run brings the dialect along with the error, so the failure can be read without knowing
    // here which database it came from. An opening invoice left behind gets its own message in
    // place of the general one.
    case CarryOverRefusal::DatabaseError:
        HandleDbError(this, run.failure.error, run.failureDialect, QStringLiteral("frm_A_Eftetah.S_Data"),
                      run.failure.sql);
        if (run.openingLeft)
            ShowMessage(CarryOpeningLeft, MessageType::Error, caption);
        else
            ShowMessage(CarryFailed + QLatin1Char('\n') + CarryNextFailed, MessageType::Error, caption);
        return false;
    }
    // The ids are stored before the window is unloaded, so closingId() and openingId() can answer
    // for this run. A refused run leaves the earlier values alone.
    m_closingId = run.closingId;
    m_openingId = run.openingId;
    ShowMessage(CarryOverDone, MessageType::Notice, caption);
    UnloadForm(this);
    return true;
}

void frm_A_Eftetah::cmdExit_Click()
{
    UnloadForm(this);
}
