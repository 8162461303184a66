#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The date field: year, month and day boxes. The focus moves on as a box
// fills, month and day are kept in range while typing, a short entry is
// completed when a box is left, and a day its month does not have is refused.
class Z_Date : public QWidget
{
    Q_OBJECT
    // What edit mode and clearing reach by name.
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit Z_Date(QWidget *parent = nullptr);

    QLineEdit *box(int index) const { return m_boxes[index]; }

    // "yyyy/mm/dd" exactly as the boxes hold it.
    QString Text() const;
    void SetText(const QString &date);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Whether the boxes hold a date that exists; without `quiet` a date that
    // does not exist is refused with a message and the day box takes the focus.
    bool IsValidDate(bool quiet = true);

    // The year a short entry is completed from: the year of Today.
    static int CurrentYear();
    // Completion of a typed year (0 to 4 digits) relative to `thisYear`.
    static QString CompleteYear(const QString &typed, int thisYear);

signals:
    void KeyDown(int key, int modifiers);
    void KeyPress(QChar character);
    void Change();
    void KeyLost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(QObject *o) const;
    void boxChanged(int index);
    void complete(int index);
    bool insideControl(QWidget *w) const;

    QLineEdit *m_boxes[3];
    QLabel *m_slashes[2];
    bool m_typing = false;     // the user is typing in one of the boxes
    bool m_completing = false; // completion writes never move the focus
    QString m_typedDay;        // the day box's text before the last key, for a refused day
};
