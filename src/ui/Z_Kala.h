#pragma once

#include "ui/PickerFrame.h"

// The item picker: besides the item's id it hands over the unit, the stock,
// the weight per unit and the pack data a document line needs.
class Z_Kala : public PickerFrame
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_K READ ID_K WRITE SetID_K)
    Q_PROPERTY(QVariant Code_K READ Code_K WRITE SetCode_K)
public:
    explicit Z_Kala(QWidget *parent = nullptr);

    // The item's id, resolved afresh from the code box (raises Change for a code above 0).
    QVariant ID_K();
    void SetID_K(const QVariant &id);
    double Code_K() const { return double(codeValue()); }
    void SetCode_K(const QVariant &code);

    QString Vahed() const { return m_vahed; }
    QVariant Mojodi() const { return m_mojodi; }
    QVariant Vazn() const { return m_vazn; }
    QVariant Num_Jame() const { return m_numJame; }
    QString Vahed_Jame() const { return m_vahedJame; }

    void Claer() override;

signals:
    // After every lookup and every read of ID_K with a code: the item facts may have changed.
    void Change();

protected:
    void enterPressed() override;
    void finder() override;
    void lookupTypedCode() override { lookupByCode(); }
    void noSelection() override { m_key = 0; }
    void focusEntered() override;

private:
    // Item codes are text with their leading zeros ("01001"): the code is
    // looked up as typed, not as the number it reads as.
    QString typedCode() const;
    void lookupByCode();
    void lookupById(qint64 id);
    void takeFacts(const QVariantList &row);

    QVariant m_key = 0;
    QString m_vahed;
    QVariant m_mojodi = 0, m_vazn = 0, m_numJame = 0;
    QString m_vahedJame = QStringLiteral("0");
};
