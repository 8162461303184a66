#pragma once

#include "ui/PickerFrame.h"
#include "ui/PickerServices.h"

// What distinguishes the person picker from the sales-agent picker.
struct PartyKind
{
    const char *view = "";  // read by the lookups
    const char *table = ""; // read by the code resolver
    const char *keyCol = "";
    const char *codeCol = "";
    const char *nameCol = "";
    bool twoPairs = false; // the agent's second account pair
    QString caption;
    std::function<QString(QWidget *, bool)> InventoryService::*opener = nullptr;
};

// A party picker: the party's id and the ledger accounts bound to it.
class Z_PartyPicker : public PickerFrame
{
    Q_OBJECT
public:
    Z_PartyPicker(const PartyKind &kind, QWidget *parent);

    // The party's id: a read resolves the code box afresh (and the bound accounts with it).
    QVariant key();
    void setKey(const QVariant &id);
    double code() const { return double(codeValue()); }
    void setCode(const QVariant &code);

    QVariant boundH() const { return m_h; }
    QVariant boundSFH() const { return m_sfh; }
    QVariant boundH2() const { return m_h2; }
    QVariant boundSFH2() const { return m_sfh2; }

    void Claer() override;

protected:
    void finder() override;
    void lookupTypedCode() override { lookupByCode(codeValue()); }
    void noSelection() override;

private:
    void lookupByCode(qint64 code);
    void lookupById(qint64 id);
    void setAll(const QVariant &v);

    PartyKind m_kind;
    QVariant m_key = 0, m_h = 0, m_sfh = 0, m_h2 = 0, m_sfh2 = 0;
};
