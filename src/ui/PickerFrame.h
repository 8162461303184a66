#pragma once

#include <QFont>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The frame every code-and-name picker is built on: a caption, a digits-only
// code box, a name box and a "..." finder, right to left. Enter completes
// the field or opens the finder, F4 opens the finder, Esc reaches the host
// window's exit or cancel button; leaving the code box looks the code up.
class PickerFrame : public QWidget
{
    Q_OBJECT
    // What edit mode and clearing reach by name; each picker adds its keys.
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit PickerFrame(QWidget *parent = nullptr);

    // The name box's font (the other children keep theirs).
    QFont Font() const;
    void setNameFont(const QFont &font);
    // The code box, the finder and the caption together; the name box is left alone.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The name shown; setting it runs no lookup.
    QString Text() const;
    void SetText(const QString &text);
    QString Caption() const;
    void SetCaption(const QString &caption);

    QLabel *label() const { return m_label; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QToolButton *finderButton() const { return m_finder; }

    // Empties the code box and the name box and forgets the chosen row.
    virtual void Claer();
    // The finder (the "..." button, F4, or Enter when the rule says so).
    void RunFinder() { finder(); }

signals:
    // The field is complete: the host moves on to its next field.
    void KeyLost();

protected:
    // The usual Enter rule: a code completes the field, an empty box opens the finder.
    virtual void enterPressed();
    virtual void finder() = 0;
    // The picker's lookup by the code box's text, run by the leave step
    // when the code's value is above 0.
    virtual void lookupTypedCode() = 0;
    // What the stored key becomes when the leave step finds no name.
    virtual void noSelection() = 0;
    // Runs when the code box takes the focus, after the highlight.
    virtual void focusEntered() {}
    // A name that is a path from the top (an account's levels) shows its
    // end, the part that names the chosen row.
    void showNameEnd() { m_nameEnd = true; }

    qint64 codeValue() const;
    // Puts a value into the code box as text (empty for null); returns its number.
    qint64 putCode(const QVariant &code);
    // The end of every finder: a code above 0 is looked up and completes the field.
    void finishFinder();
    // The finder of the list-dialog pickers: the dialog's answer goes into the code box.
    void takeFinderAnswer(const QString &code);
    void highlight(bool on);
    void leaveStep();
    QWidget *hostWindow() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QToolButton *m_finder;
    bool m_nameEnd = false;
};

// Shared by the fields and pickers: the Esc key presses the host window's
// exit button when it is enabled, else its cancel button when that is.
void PressHostExitOrCancel(QWidget *field);
// A typed character for a digits-only box: an ASCII digit (Persian and
// Arabic-Indic digits become the digit they are), a control character as it
// is, or a null QChar for a character to drop.
QChar FilterDigitKey(QChar c);
