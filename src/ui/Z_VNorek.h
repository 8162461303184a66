#pragma once

#include "ui/Z_PartyPicker.h"
#include "ui/Z_Texts.h"

// The table and columns of the picker (also read by the catalogue of
// statements on later modules' tables, LaterTables.h).
inline PartyKind Z_VNorekKind()
{
    return {"A_Vizitor",
            "A_Vizitor",
            "ID_HV",
            "Code_HV",
            "Name_HV",
            true,
            QLatin1Char(':') + ZText::AgentCaptionDefault,
            &InventoryService::SelectVizitor};
}

// The sales-agent picker; an agent carries two account pairs.
class Z_VNorek : public Z_PartyPicker
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_HV READ ID_HV WRITE SetID_HV)
    Q_PROPERTY(QVariant Code_HV READ Code_HV WRITE SetCode_HV)
public:
    explicit Z_VNorek(QWidget *parent = nullptr)
        : Z_PartyPicker(Z_VNorekKind(), parent)
    {
        setObjectName(QStringLiteral("Z_VNorek"));
    }

    QVariant ID_HV() { return key(); }
    void SetID_HV(const QVariant &v) { setKey(v); }
    double Code_HV() const { return code(); }
    void SetCode_HV(const QVariant &v) { setCode(v); }
    QVariant ID_H() const { return boundH(); }
    QVariant ID_SFH() const { return boundSFH(); }
    QVariant ID_H2() const { return boundH2(); }
    QVariant ID_SFH2() const { return boundSFH2(); }
};
