#pragma once

#include <QWidget>

class QLineEdit;

// The amount field. Focused it holds bare digits (at most twelve); left, the
// digits are grouped by threes. "+" appends three zeros and "-" two.
class Z_Price : public QWidget
{
    Q_OBJECT
    // What edit mode and clearing reach by name.
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(double Price READ Price WRITE SetPrice)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit Z_Price(QWidget *parent = nullptr);

    QLineEdit *box() const { return m_box; }

    // The amount in whole rials.
    double Price() const { return double(m_amount); }
    qint64 amount() const { return m_amount; }
    void SetPrice(double value);
    QString Text() const;
    void SetText(const QString &text);
    QString SP_CHR() const { return m_separator; }
    void SetSP_CHR(const QString &separator) { m_separator = separator; }
    bool IS_Empty() const { return m_checkOnEnter; }
    void SetIS_Empty(bool on) { m_checkOnEnter = on; }
    bool Locked() const;
    void SetLocked(bool locked);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The amount in Persian words (its absolute value), followed by " ريال".
    QString Horof();

    static constexpr int MaxDigits = 12;

signals:
    void KeyDown(int key, int modifiers);
    void KeyPress(QChar character);
    void Change();
    void KeyLost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recompute();
    void appendZeros(int count);

    QLineEdit *m_box;
    qint64 m_amount = 0;
    QString m_separator = QStringLiteral(",");
    QString m_words;
    bool m_checkOnEnter = true;
    bool m_checking = false;
};
