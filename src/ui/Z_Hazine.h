#pragma once

#include "ui/Z_CodeTablePicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline CodeTableKind Z_HazineKind()
{
    return {true, "H_Hazine", "ID_Hz", "Code_Hz", "Name_Hz", ZText::CostCodeCaption, &VouchersService::PickHazine};
}

// The cost centre picker.
class Z_Hazine : public Z_CodeTablePicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_Hz READ ID_Hz WRITE SetID_Hz)
    Q_PROPERTY(QVariant Code_Hz READ Code_Hz WRITE SetCode_Hz)
public:
    explicit Z_Hazine(QWidget *parent = nullptr)
        : Z_CodeTablePicker(Z_HazineKind(), parent)
    {
        setObjectName(QStringLiteral("Z_Hazine"));
    }

    QVariant ID_Hz() { return id(); }
    void SetID_Hz(const QVariant &v) { setId(v); }
    double Code_Hz() const { return code(); }
    void SetCode_Hz(const QVariant &v) { setCode(v); }
};
