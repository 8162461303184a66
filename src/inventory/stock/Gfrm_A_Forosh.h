#pragma once

#include "inventory/stock/SalesFilterWindow.h"
#include "inventory/stock/engine/SalesReports.h"

class QComboBox;
class Z_Date;
class Z_Hazine;
class Z_Project;
class Z_TNorek;

// The invoice reports window: invoice lines selected by item code, invoice
// number, party, date, project, cost centre and kind, printed as the lines
// one by one, grouped by party, grouped by item, or one row per invoice.
class Gfrm_A_Forosh : public SalesFilterWindow
{
    Q_OBJECT
public:
    explicit Gfrm_A_Forosh(QWidget *parent = nullptr);

    // The selection of the ticked boxes and the report type chosen.
    InvoiceReportFilter filter();
    InvoiceReportType reportType() const;
    void cmdSelect_Click();

    Z_TNorek *party(int i) const { return m_parties[i]; }
    Z_Date *date(int i) const { return m_dates[i]; }
    Z_Project *project() const { return m_project; }
    Z_Hazine *costCentre() const { return m_costCentre; }
    QComboBox *kindList() const { return m_kinds; }
    QComboBox *typeList() const { return m_types; }

protected:
    void formLoad() override;

private:
    Z_TNorek *m_parties[2] = {};
    Z_Date *m_dates[2] = {};
    Z_Project *m_project = nullptr;
    Z_Hazine *m_costCentre = nullptr;
    QComboBox *m_kinds = nullptr;
    QComboBox *m_types = nullptr;
};

// Prints the invoice report of `type` over `filter`: the print dialog
// titled `title` first (cancel stops), this workstation's print header of
// kind 15, then the layout of the type. `printDirectly` sends it to the
// printer chosen, else the preview opens. True when printed or shown.
bool PrintForosh(QWidget *window, const QString &title, const InvoiceReportFilter &filter, InvoiceReportType type,
                 bool printDirectly = false);
