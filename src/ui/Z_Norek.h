#pragma once

#include "ui/PickerFrame.h"

// The ledger-account picker: the full account code, the names of all its
// levels, and the chart-of-accounts browser as finder.
class Z_Norek : public PickerFrame
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_H READ ID_H WRITE SetID_H)
    Q_PROPERTY(QString Code_H READ Code_H WRITE SetCode_H)
    Q_PROPERTY(bool END_Sath READ END_Sath WRITE SetEND_Sath)
public:
    explicit Z_Norek(QWidget *parent = nullptr);

    // The chosen account's id; a read first brings both boxes in line with
    // the code box. Empty and 0 mean no account.
    QVariant ID_H();
    void SetID_H(const QVariant &id);
    QString Code_H() const;
    void SetCode_H(const QString &code);
    bool END_Sath() const { return m_endSath; }
    void SetEND_Sath(bool on) { m_endSath = on; }

    // The level check before a save: false, after a message, when the code
    // names an account that has sub-accounts.
    bool MSG_Is_End_Sath(bool flag = true);
    void Claer() override;

signals:
    // The account shown changed through a lookup.
    void Change();

protected:
    void enterPressed() override;
    void finder() override;
    void lookupTypedCode() override { lookupByCode(); }
    void noSelection() override;

private:
    void lookupByCode();
    void lookupById();
    void setStoredId(const QVariant &id);

    QVariant m_id = 0;
    bool m_endSath = true;
};
