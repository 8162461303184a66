#pragma once

#include "treasury/checks/engine/Receipts.h"
#include "ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

// The receipt: composed from CheckPrintBuffer, ResidKind and ResidTitle
// when it opens, printed on one page per copy with its print button, then
// closed. It changes nothing in the database or the buffer.
class frmK_Resid : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Resid(QWidget *parent = nullptr);

    const ReceiptContent &receipt() const { return m_receipt; }
    // True when the last print went out.
    bool printed() const { return m_printed; }
    void cmdPrint_Click();

protected:
    void formLoad() override;

private:
    ReceiptContent m_receipt;
    std::array<QLabel *, 8> m_labels{};
    bool m_printed = false;
};
