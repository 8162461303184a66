#include "inventory/stock/Gfrm_A_Forosh.h"

#include "core/WorkingState.h"
#include "inventory/stock/Gfrm_A_SodKala.h"
#include "inventory/stock/engine/SalesReportTexts.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/SavePrintHeader.h"
#include "reports/frmPrint.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/Z_Date.h"
#include "ui/Z_Hazine.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = SalesReportTexts;

namespace {

// The invoice kinds of the kind list, in its order.
constexpr int ListedKinds[5] = {1, 2, 6, 7, 10};

// A picker's code as a number, empty when nothing is picked.
QString pickedCode(double code)
{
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
    QString dialogTitle = title;
    if (!ShowPrintDialog(window, dialogTitle))
        return false;
    PrintHeaderTexts texts;
    texts.matn = InvoiceRangeText(filter);
    texts.withCaptions(SignatureCaptions(CaptionSet::A));
    if (!PreparePrintHeader(window, PrnStock, texts))
        return false;
    const ReportQuery q = InvoiceReportQuery(filter, type);
    ReportSource source;
    source.select = q.sql;
    source.values = q.values;
    source.columns = {QStringLiteral("Code_F"), QStringLiteral("Code_HT"), QStringLiteral("Code_K"),
                      QStringLiteral("RowNo")};
    source.key = {QStringLiteral("RowNo")};
    ReportRows rows;
    rows.headerKind = PrnStock;
    rows.where(QStringLiteral("Code_F"), 0, ReportRowTerm::Greater);
    // A grouped layout reads its rows group by group, in date order within.
    const QString group = InvoiceReportGroupColumn(type);
    return Mdl_Report_Load(window, title, InvoiceReportLayout(type), source, rows, true,
                           group.isEmpty() ? QStringLiteral("RowNo") : group, printDirectly);
}

Gfrm_A_Forosh::Gfrm_A_Forosh(QWidget *parent)
    : FormBase(parent)
    , m_periodUse(T::InvoicesCaption)
{
    setObjectName(QStringLiteral("Gfrm_A_Forosh"));
    setWindowTitle(T::InvoicesCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout(this);
    const QString captions[7] = {T::ItemCodeBox, T::InvoiceCodeBox, T::PartyBox,  T::DateBox,
                                 T::ProjectBox,  T::CostCentreBox,  T::KindBox};
    for (int i = 0; i < 7; ++i) {
        m_boxes[i] = new QCheckBox(captions[i], this);
        m_boxes[i]->setObjectName(ControlArrayName(QStringLiteral("CheBox"), i));
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i] { tick(i); });
    }
    for (int i = 0; i < 4; ++i) {
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
        m_text[i]->setMaxLength(15);
        SetKeyFilter(m_text[i], KeyFilter::Date);
    }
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
    for (int i = 0; i < 5; ++i)
        m_kinds->addItem(T::KindEntries.at(i), ListedKinds[i]);
    m_types = new QComboBox(this);
    m_types->setObjectName(ControlArrayName(QStringLiteral("Combox"), 1));
    m_types->addItems(T::ReportTypeEntries);
    m_select = new QPushButton(T::Confirm, this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_select->setAutoDefault(false);
    auto *exit = new QPushButton(T::Exit, this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);

    const auto range = [&](int box, QWidget *from, QWidget *to) {
        auto *a = new QLabel(T::From, this);
        auto *b = new QLabel(T::To, this);
        grid->addWidget(m_boxes[box], box, 0);
        grid->addWidget(a, box, 1);
        grid->addWidget(from, box, 2);
        grid->addWidget(b, box, 3);
        grid->addWidget(to, box, 4);
        m_inputs[box] = {from, to, a, b};
    };
    const auto single = [&](int box, QWidget *input) {
        grid->addWidget(m_boxes[box], box, 0);
        grid->addWidget(input, box, 2, 1, 3);
        m_inputs[box] = {input};
    };
    range(0, m_text[0], m_text[1]);
    range(1, m_text[2], m_text[3]);
    range(2, m_parties[0], m_parties[1]);
    range(3, m_dates[0], m_dates[1]);
    single(4, m_project);
    single(5, m_costCentre);
    single(6, m_kinds);
    grid->addWidget(new QLabel(T::ReportTypeLabel, this), 7, 0);
    grid->addWidget(m_types, 7, 2, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 8, 0, 1, 5);

    QList<QWidget *> walked{m_kinds};
    for (QCheckBox *b : m_boxes)
        walked << b;
    for (QLineEdit *t : m_text)
        walked << t;
    for (QWidget *w : std::as_const(walked)) {
        w->setProperty("mvOwnEnter", true);
        w->installEventFilter(this);
    }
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
    for (int i = 0; i < 7; ++i) {
        m_boxes[i]->setChecked(false);
        tick(i);
    }
    FormBase::formLoad();
    m_boxes[1]->setFocus();
}

void Gfrm_A_Forosh::tick(int box)
{
    for (QWidget *w : std::as_const(m_inputs[box]))
        w->setEnabled(m_boxes[box]->isChecked());
}

InvoiceReportFilter Gfrm_A_Forosh::filter()
{
    InvoiceReportFilter f;
    f.itemCode = TextRangeOf(m_boxes[0]->isChecked(), m_text[0]->text(), m_text[1]->text());
    f.invoiceNumber = NumberRangeOf(m_boxes[1]->isChecked(), m_text[2]->text(), m_text[3]->text());
    f.partyCode =
        NumberRangeOf(m_boxes[2]->isChecked(), pickedCode(m_parties[0]->Code_HT()), pickedCode(m_parties[1]->Code_HT()));
    f.date = TextRangeOf(m_boxes[3]->isChecked(), m_dates[0]->Text(), m_dates[1]->Text());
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
    return InvoiceReportType(qBound(0, m_types->currentIndex(), 3) + 1);
}

void Gfrm_A_Forosh::cmdSelect_Click()
{
    PrintForosh(this, windowTitle(), filter(), reportType());
}

QWidget *Gfrm_A_Forosh::enterTarget(QObject *from) const
{
    // A check box leads to its first control while that is enabled, else
    // to the next box; the last box and the kind list to the confirm button.
    for (int i = 0; i < 7; ++i) {
        if (from != m_boxes[i])
            continue;
        QWidget *first = m_inputs[i].value(0);
        if (first && first->isEnabled())
            return first == m_dates[0] ? m_dates[0]->box(0) : first;
        return i < 6 ? static_cast<QWidget *>(m_boxes[i + 1]) : m_select;
    }
    if (from == m_kinds)
        return m_select;
    // A box moves on only when it holds something.
    const QWidget *next[4] = {m_text[1], m_boxes[1], m_text[3], m_boxes[2]};
    for (int i = 0; i < 4; ++i)
        if (from == m_text[i])
            return m_text[i]->text().isEmpty() ? nullptr : const_cast<QWidget *>(next[i]);
    return nullptr;
}

bool Gfrm_A_Forosh::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (int i = 0; i < 2; ++i)
                if (watched == m_text[i] && m_text[i]->text().isEmpty())
                    PickItemCode(this, m_text[i]);
            if (QWidget *next = enterTarget(watched))
                next->setFocus();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}
