#pragma once

#include "ui/FormBase.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;

// The miscellaneous check: a check of no check book, typed by hand and
// printed through the layout chooser; with "چاپ رسيد" ticked the account,
// bank, serial and document number for its receipt are required too.
class frmK_Check : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Check(QWidget *parent = nullptr);

    // Checks the fields, fills CheckPrintBuffer (emptied first) and opens the
    // layout chooser; the security counter advances when it closes. False
    // when a field was refused.
    bool cmdPrint_Click();

protected:
    void formLoad() override;

private:
    void receiptToggled(bool on);
    void amountChanged();
    void setSecurityCode(const QString &code);

    QCheckBox *m_receipt;
    std::array<QLineEdit *, 7> m_txt{};
    std::array<QLabel *, 4> m_receiptLabels{};
    Z_Date *m_date;
    Z_Price *m_price;
    QLabel *m_words;
};
