#pragma once

#include "ui/Z_CodeTablePicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline CodeTableKind Z_KH_KHadamKind()
{
    return {false, "KH_SHarh", "", "Code_KHS", "Name_KHS", ZText::ServiceCodeCaption, &VouchersService::PickKhSharh};
}

// The service kind picker.
class Z_KH_KHadam : public Z_CodeTablePicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant Code_KHS READ Code_KHS WRITE SetCode_KHS)
public:
    explicit Z_KH_KHadam(QWidget *parent = nullptr)
        : Z_CodeTablePicker(Z_KH_KHadamKind(), parent)
    {
        setObjectName(QStringLiteral("Z_KH_KHadam"));
    }

    QVariant Code_KHS() { return keyCode(); }
    void SetCode_KHS(const QVariant &v) { setKeyCode(v); }
};
