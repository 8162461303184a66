#pragma once

#include "ui/Z_CodeTablePicker.h"
#include "ui/Z_Texts.h"

// The project picker.
class Z_Project : public Z_CodeTablePicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_Pr READ ID_Pr WRITE SetID_Pr)
    Q_PROPERTY(QVariant Code_Pr READ Code_Pr WRITE SetCode_Pr)
public:
    explicit Z_Project(QWidget *parent = nullptr)
        : Z_CodeTablePicker({true, "H_Project", "ID_Pr", "Code_Pr", "Name_Pr", ZText::ProjectCodeCaption,
                             &VouchersService::PickProject},
                            parent)
    {
        setObjectName(QStringLiteral("Z_Project"));
    }

    QVariant ID_Pr() { return id(); }
    void SetID_Pr(const QVariant &v) { setId(v); }
    double Code_Pr() const { return code(); }
    void SetCode_Pr(const QVariant &v) { setCode(v); }
};
