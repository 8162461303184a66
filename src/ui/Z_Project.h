#pragma once

#include "ui/Z_CodeTablePicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline CodeTableKind Z_ProjectKind()
{
    return {true, "H_Project", "ID_Pr", "Code_Pr", "Name_Pr", ZText::ProjectCodeCaption, &VouchersService::PickProject};
}

// The project picker.
class Z_Project : public Z_CodeTablePicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_Pr READ ID_Pr WRITE SetID_Pr)
    Q_PROPERTY(QVariant Code_Pr READ Code_Pr WRITE SetCode_Pr)
public:
    explicit Z_Project(QWidget *parent = nullptr)
        : Z_CodeTablePicker(Z_ProjectKind(), parent)
    {
        setObjectName(QStringLiteral("Z_Project"));
    }

    QVariant ID_Pr() { return id(); }
    void SetID_Pr(const QVariant &v) { setId(v); }
    double Code_Pr() const { return code(); }
    void SetCode_Pr(const QVariant &v) { setCode(v); }
};
