#pragma once

#include "core/PeriodUsers.h"
#include "inventory/stock/engine/SalesReports.h"
#include "ui/FormBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Hazine;
class Z_Project;
class Z_TNorek;

// The invoice reports window: invoice lines selected by item code, invoice
// number, party, date, project, cost centre and kind, printed as the lines
// one by one, grouped by party, grouped by item, or one row per invoice.
class Gfrm_A_Forosh : public FormBase
{
    Q_OBJECT
public:
    explicit Gfrm_A_Forosh(QWidget *parent = nullptr);

    // The selection of the ticked boxes and the report type chosen.
    InvoiceReportFilter filter();
    InvoiceReportType reportType() const;
    void cmdSelect_Click();

    QCheckBox *box(int i) const { return m_boxes[i]; }
    QLineEdit *text(int i) const { return m_text[i]; }
    Z_TNorek *party(int i) const { return m_parties[i]; }
    Z_Date *date(int i) const { return m_dates[i]; }
    Z_Project *project() const { return m_project; }
    Z_Hazine *costCentre() const { return m_costCentre; }
    QComboBox *kindList() const { return m_kinds; }
    QComboBox *typeList() const { return m_types; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *enterTarget(QObject *from) const;
    void tick(int box);

    PeriodConnectionUse m_periodUse;
    QCheckBox *m_boxes[7] = {};
    QLineEdit *m_text[4] = {};
    Z_TNorek *m_parties[2] = {};
    Z_Date *m_dates[2] = {};
    Z_Project *m_project = nullptr;
    Z_Hazine *m_costCentre = nullptr;
    QComboBox *m_kinds = nullptr;
    QComboBox *m_types = nullptr;
    QPushButton *m_select = nullptr;
    QList<QWidget *> m_inputs[7];
};

// Prints the invoice report of `type` over `filter`: the print dialog
// titled `title` first (cancel stops), this workstation's print header of
// kind 15, then the layout of the type. `printDirectly` sends it to the
// printer chosen, else the preview opens. True when printed or shown.
bool PrintForosh(QWidget *window, const QString &title, const InvoiceReportFilter &filter, InvoiceReportType type,
                 bool printDirectly = false);
