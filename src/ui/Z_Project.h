#pragma once

#include "Z_CodeTablePicker.h"
#include "Z_Texts.h"

// The project picker.
class Z_Project : public Z_CodeTablePicker
{
    Q_OBJECT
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
