#pragma once

#include "ui/PickerFrame.h"

// The sub-heading picker: offers the headings linked to one bound account
// and stores the link id (ID_SFH). Its name box may be typed into.
class Z_Sarfasl : public PickerFrame
{
    Q_OBJECT
    Q_PROPERTY(QVariant ID_SFH READ ID_SFH WRITE SetID_SFH)
    Q_PROPERTY(QString Code_SF READ Code_SF WRITE SetCode_SF)
public:
    explicit Z_Sarfasl(QWidget *parent = nullptr);

    // The chosen heading's link id, resolved afresh from the code box.
    QVariant ID_SFH();
    void SetID_SFH(const QVariant &id);
    QString Code_SF() const;
    void SetCode_SF(const QString &code);
    // Binds the picker to an account; another account drops the shown heading.
    void SetID_H(const QVariant &accountId);
    QVariant boundAccount() const { return m_account; }
    QVariant ID_SF() const { return m_idSf; }
    QVariant storedID_SFH() const { return m_idSfh; }

    // The check before a save: an account that has headings needs one.
    bool MSG_Empty_ID_SF();
    void Claer() override;

protected:
    void finder() override;
    void lookupTypedCode() override;
    void noSelection() override { m_idSfh = 0; }

private:
    bool accountBound() const;
    void lookupByCode(const QString &code);
    void lookupById(qint64 id);

    QVariant m_account = 0;
    QVariant m_idSfh;
    QVariant m_idSf = 0;
};
