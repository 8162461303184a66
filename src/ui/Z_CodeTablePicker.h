#pragma once

#include "ui/PickerFrame.h"
#include "ui/PickerServices.h"

// What distinguishes one small code-table picker from another. Names are
// fixed in the code of each picker.
struct CodeTableKind
{
    bool idKeyed = true; // rows have an id besides the code (else the code is the key)
    const char *table = "";
    const char *idCol = ""; // id-keyed only
    const char *codeCol = "";
    const char *nameCol = "";
    QString caption;
    std::function<QString(QWidget *, bool)> VouchersService::*opener = nullptr;
};

// Projects, cost centres, purchase-cost kinds and service kinds: any whole
// number is a code, every statement compares it as a number, and a picker
// whose table has no rows skips itself when its code box takes the focus.
class Z_CodeTablePicker : public PickerFrame
{
    Q_OBJECT
public:
    Z_CodeTablePicker(const CodeTableKind &kind, QWidget *parent);

    // Id-keyed pickers: the row's id, resolved afresh from the code box.
    QVariant id();
    void setId(const QVariant &id);
    // The code's value as a number (0 for an empty box).
    double code() const { return double(codeValue()); }
    void setCode(const QVariant &code);
    // Code-keyed pickers: the code itself when the table has it, resolved afresh.
    QVariant keyCode();
    void setKeyCode(const QVariant &code);

    QVariant storedKey() const { return m_key; }
    void Claer() override;

protected:
    void finder() override;
    void lookupTypedCode() override { lookupByCode(codeValue()); }
    void noSelection() override { m_key = 0; }
    void focusEntered() override;

private:
    void lookupByCode(qint64 code);
    void lookupById(qint64 id);

    CodeTableKind m_kind;
    QVariant m_key = 0;
};
