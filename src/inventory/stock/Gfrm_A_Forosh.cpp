/*
 * Turns the ticked criteria into an InvoiceReportFilter and prints an invoice report over it. The
 * order in which the constructor adds the criteria fixes the m_boxes indexes that filter() and the
 * focus links use. cmdSelect_Click hands the filter and the report type to PrintForosh, a free
 * function that takes everything it prints from its arguments. PrintForosh runs the print dialog,
 * the header and the report load in that order, and a cancelled dialog or a header that can't be
 * prepared ends it there.
 */
#include "inventory/stock/Gfrm_A_Forosh.h"

#include "core/WorkingState.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = SalesReportTexts;

namespace {

// The invoice kinds of the kind list, in its order.
constexpr int ListedKinds[5] = {1, 2, 6, 7, 10};

// A picker's code as the text of a number, empty when nothing is picked.
QString pickedCode(double code)
{
    // Goes through qint64 because QString::number on a double keeps six significant digits:
    // 1234567 would come out as 1.23457e+06.
    return code > 0 ? QString::number(qint64(code)) : QString();
}

qint64 idOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

bool PrintForosh(QWidget *window, const QString &title, const InvoiceReportFilter &filter, InvoiceReportType type,
                 bool printDirectly)
{
    // The dialog gets a copy, so the report below is loaded with the caller's title whatever
    // happens to this one.
    QString dialogTitle = title;
    if (!ShowPrintDialog(window, dialogTitle))
        return false;
    PrintHeaderTexts texts;
    texts.matn = InvoiceRangeText(filter);
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnStock, texts))
        return false;
    // The values belong to the placeholders of this SQL, so both must come from the same query
    // object.
    const ReportQuery q = InvoiceReportQuery(filter, type);
    ReportSource source;
    source.select = q.sql;
    source.values = q.values;
    source.columns = {InvoiceNumberColumn, PartyCodeColumn, ItemCodeColumn, QStringLiteral("RowNo")};
    // RowNo identifies a row and also orders the ungrouped layouts, so the query has to supply it
    // for each report type.
    source.key = {QStringLiteral("RowNo")};
    ReportRows rows;
    rows.headerKind = PrnStock;
    // Only rows with an invoice number above 0 are printed.
    rows.where(InvoiceNumberColumn, 0, ReportRowTerm::Greater);
    // A grouped layout reads its rows group by group, in date order within.
    const QString group = InvoiceReportGroupColumn(type);
    // An empty group column means the layout isn't grouped, and the rows are then ordered by
    // RowNo.
    return Mdl_Report_Load(window, title, InvoiceReportLayout(type), source, rows, true,
                           group.isEmpty() ? QStringLiteral("RowNo") : group, printDirectly);
}

Gfrm_A_Forosh::Gfrm_A_Forosh(QWidget *parent)
    : SalesFilterWindow(QStringLiteral("Gfrm_A_Forosh"), T::InvoicesCaption, parent)
{
    for (int i = 0; i < 2; ++i) {
        m_parties[i] = new Z_TNorek(this);
        m_parties[i]->setObjectName(ControlArrayName(QStringLiteral("Z_TNorek"), i));
        m_dates[i] = new Z_Date(this);
        m_dates[i]->setObjectName(ControlArrayName(QStringLiteral("Z_Date"), i));
    }
    m_project = new Z_Project(this);
    m_project->setObjectName(ControlArrayName(QStringLiteral("Z_Project"), 0));
    m_costCentre = new Z_Hazine(this);
    m_costCentre->setObjectName(ControlArrayName(QStringLiteral("Z_Hazine"), 0));
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // The kind number travels as item data, since it differs from the list position: the third
    // entry stands for kind 6, not 3.
    for (int i = 0; i < 5; ++i)
        m_kinds->addItem(T::KindEntries.at(i), ListedKinds[i]);
    walkOnEnter(m_kinds);
    m_types = new QComboBox(this);
    m_types->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    m_types->addItems(T::ReportTypeEntries);

    // The order of these calls numbers the tick boxes: 0 item code, 1 invoice number, 2 party, 3
    // date, 4 project, 5 cost centre, 6 kind. Moving one means changing filter(), formLoad() and
    // the focus links below.
    addRange(T::ItemCodeBox, m_text[0], m_text[1]);
    addRange(T::InvoiceCodeBox, m_text[2], m_text[3]);
    addRange(T::PartyBox, m_parties[0], m_parties[1]);
    addRange(T::DateBox, m_dates[0], m_dates[1]);
    addSingle(T::ProjectBox, m_project);
    addSingle(T::CostCentreBox, m_costCentre);
    addSingle(T::KindBox, m_kinds);
    addRow(new QLabel(T::ReportTypeLabel, this), m_types);
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    addButtons({m_select, exit});

    // Leaving a from-picker leads to its to-picker, and leaving the last picker of a criterion
    // leads to the tick box of the next one: the second party goes to m_boxes[3], the date.
    connect(m_parties[0], &Z_TNorek::KeyLost, this, [this] { m_parties[1]->setFocus(); });
    connect(m_parties[1], &Z_TNorek::KeyLost, this, [this] { m_boxes[3]->setFocus(); });
    connect(m_dates[0], &Z_Date::KeyLost, this, [this] { m_dates[1]->box(0)->setFocus(); });
    connect(m_dates[1], &Z_Date::KeyLost, this, [this] { m_boxes[4]->setFocus(); });
    connect(m_project, &Z_Project::KeyLost, this, [this] { m_boxes[5]->setFocus(); });
    connect(m_costCentre, &Z_Hazine::KeyLost, this, [this] { m_boxes[6]->setFocus(); });
    connect(m_select, &QPushButton::clicked, this, &Gfrm_A_Forosh::cmdSelect_Click);
    connect(exit, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void Gfrm_A_Forosh::formLoad()
{
    // The working period's start and today, not a fixed day.
    m_dates[0]->SetText(DoreStartDate);
    m_dates[1]->SetText(Today);
    m_kinds->setCurrentIndex(0);
    m_types->setCurrentIndex(0);
    // The dates are filled in above but stay unticked, so they don't narrow the report until the
    // user ticks them.
    untickAll();
    FormBase::formLoad();
    m_boxes[1]->setFocus();
}

// Item codes and dates go in as text ranges, invoice numbers and party codes as number ranges. The
// tick state is passed along with each range, while an unticked project, cost centre or kind
// leaves its field at the filter's default.
InvoiceReportFilter Gfrm_A_Forosh::filter()
{
    InvoiceReportFilter f;
    AddTextRange(f.ranges, m_boxes[0]->isChecked(), ItemCodeColumn, m_text[0]->text(), m_text[1]->text());
    AddNumberRange(f.ranges, m_boxes[1]->isChecked(), InvoiceNumberColumn, m_text[2]->text(), m_text[3]->text());
    // A party that isn't picked gives an empty bound, not a 0.
    AddNumberRange(f.ranges, m_boxes[2]->isChecked(), PartyCodeColumn, pickedCode(m_parties[0]->Code_HT()),
                   pickedCode(m_parties[1]->Code_HT()));
    AddTextRange(f.ranges, m_boxes[3]->isChecked(), DateColumn, m_dates[0]->Text(), m_dates[1]->Text());
    if (m_boxes[4]->isChecked())
        f.project = idOf(m_project->ID_Pr());
    if (m_boxes[5]->isChecked())
        f.costCentre = idOf(m_costCentre->ID_Hz());
    if (m_boxes[6]->isChecked())
        f.kind = m_kinds->currentData().toInt();
    return f;
}

InvoiceReportType Gfrm_A_Forosh::reportType() const
{
    // List positions 0 to 3 become report types 1 to 4. With nothing selected the index is -1,
    // which is raised to 0 and so gives type 1.
    return InvoiceReportType(qBound(0, m_types->currentIndex(), 3) + 1);
}

void Gfrm_A_Forosh::cmdSelect_Click()
{
    // printDirectly keeps its default of false here. The result isn't used, so the window stays
    // open after a cancel as well.
    PrintForosh(this, windowTitle(), filter(), reportType());
}
