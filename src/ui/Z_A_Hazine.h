#pragma once

#include "ui/Z_CodeTablePicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline CodeTableKind Z_A_HazineKind()
{
    return {false, "A_Hazine", "", "Code_HF", "Name_HF", ZText::CostCodeCaption, &VouchersService::PickAHazine};
}

// The purchase-cost kind picker.
class Z_A_Hazine : public Z_CodeTablePicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant Code_Hf READ Code_Hf WRITE SetCode_Hf)
public:
    explicit Z_A_Hazine(QWidget *parent = nullptr)
        : Z_CodeTablePicker(Z_A_HazineKind(), parent)
    {
        setObjectName(QStringLiteral("Z_A_Hazine"));
    }

    QVariant Code_Hf() { return keyCode(); }
    void SetCode_Hf(const QVariant &v) { setKeyCode(v); }
};
