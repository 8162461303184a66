#pragma once

#include "ui/Z_PartyPicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline PartyKind Z_TNorekKind()
{
    return {"H_T_Norek",
            "H_TNorek",
            "ID_HT",
            "Code_HT",
            "Name_HT",
            false,
            QLatin1Char(':') + ZText::PersonCaptionDefault,
            &InventoryService::SelectPerson};
}

// The person-account (customer or supplier) picker.
class Z_TNorek : public Z_PartyPicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_HT READ ID_HT WRITE SetID_HT)
    Q_PROPERTY(QVariant Code_HT READ Code_HT WRITE SetCode_HT)
public:
    explicit Z_TNorek(QWidget *parent = nullptr)
        : Z_PartyPicker(Z_TNorekKind(), parent)
    {
        setObjectName(QStringLiteral("Z_TNorek"));
    }

    QVariant ID_HT() { return key(); }
    void SetID_HT(const QVariant &v) { setKey(v); }
    double Code_HT() const { return code(); }
    void SetCode_HT(const QVariant &v) { setCode(v); }
    QVariant ID_H() const { return boundH(); }
    QVariant ID_SFH() const { return boundSFH(); }
};
