#pragma once

#include "core/PeriodUsers.h"
#include "reports/engine/ReportData.h"
#include "treasury/checks/engine/IssuedChecksReport.h"
#include "ui/FormBase.h"

#include <array>

class Database;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Norek;
class Z_Sarfasl;

// The issued-checks report window: seven ticked filters over the register
// and a sort from a fixed list; the list is printed through the "K_Checks"
// layout and the window stays open for another print. It writes nothing.
class Gfrm_K_Check : public FormBase
{
    Q_OBJECT
public:
    explicit Gfrm_K_Check(QWidget *parent = nullptr);
    Gfrm_K_Check(Database &db, QWidget *parent);

    // The filters as the controls hold them; only ticked ones count.
    IssuedCheckFilters filters();
    // Builds the selection of the ticked filters; false, after a message
    // and with the focus on the input, when a ticked filter has nothing
    // chosen.
    bool S_Data();
    const ReportRows &selection() const { return m_rows; }
    void cmdSelect_Click();

protected:
    void formLoad() override;

private:
    void bankChosen();
    bool accountNumberLeft();

    Database &m_db;
    PeriodConnectionUse m_periodUse;
    std::array<QCheckBox *, 7> m_box{};
    std::array<QLineEdit *, 5> m_txt{};
    std::array<QComboBox *, 3> m_combo{};
    std::array<Z_Date *, 4> m_date{};
    Z_Norek *m_norek = nullptr;
    Z_Sarfasl *m_sarfasl = nullptr;
    ReportRows m_rows;
};
