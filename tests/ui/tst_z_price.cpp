/*
 * Checks the amount field by sending keys to its box in an active window and comparing the text,
 * the number and the amount in words. A new host is built for each test and data row, so no state
 * carries over. The focus matters throughout: the box shows plain digits while it has the focus
 * and grouped digits once it has lost it.
 */
#include "platform/NumberToWords.h"
#include "core/PersianDate.h"
#include "support/ScriptedMessages.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Types characters that QTest's Latin-1 helpers cannot.
static void typeUnicode(QWidget *w, const QString &text)
{
    // The key events are built by hand and carry the character as their text, with an unknown key
    // code, so the field has to judge them by the text alone.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A host window with the amount field, a next field and the exit and cancel buttons.
struct PriceHost : QWidget
{
    Z_Price *price = new Z_Price(this);
    QLineEdit *next = new QLineEdit(this);
    QPushButton *exit = new QPushButton(this);
    QPushButton *cancel = new QPushButton(this);
    int exits = 0, cancels = 0;
    PriceHost()
    {
        exit->setObjectName(QStringLiteral("cmdExit"));
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        connect(exit, &QPushButton::clicked, this, [this] { ++exits; });
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancels; });
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(price), static_cast<QWidget *>(next), static_cast<QWidget *>(exit),
                           static_cast<QWidget *>(cancel)})
            l->addWidget(w);
    }
};

class TstZPrice : public QObject
{
    Q_OBJECT
    PriceHost *host = nullptr;
    QLineEdit *box() { return host->price->box(); }

private slots:
    void init()
    {
        host = new PriceHost;
        host->show();
        QApplication::setActiveWindow(host);
        QVERIFY(QTest::qWaitForWindowActive(host));
        // The tests start with the focus in the amount box, hence in its plain, ungrouped form.
        box()->setFocus();
    }
    void cleanup() { delete host; }

    void shortcutsGroupingAndEntry()
    {
        QTest::keyClicks(box(), QStringLiteral("15"));
        // Plus appends three zeros and minus two: 15 becomes 15000 and then 1500000.
        QTest::keyClick(box(), '+');
        QCOMPARE(box()->text(), QStringLiteral("15000"));
        QTest::keyClick(box(), '-');
        QCOMPARE(box()->text(), QStringLiteral("1500000"));
        QCOMPARE(host->price->amount(), 1500000);
        host->next->setFocus();
        QCOMPARE(box()->text(), QStringLiteral("1,500,000"));
        box()->setFocus();
        QCOMPARE(box()->text(), QStringLiteral("1500000"));
        // Coming back selects the whole amount, so that the next digit typed replaces it.
        QCOMPARE(box()->selectedText(), QStringLiteral("1500000"));
        QCOMPARE(host->price->Horof(), WordsConverter().convert(QStringLiteral("1500000"), 1));
        QVERIFY(host->price->Horof().endsWith(QStringLiteral(" ريال")));
    }

    void lettersAndPersianDigits()
    {
        QTest::keyClicks(box(), QStringLiteral("1a"));
        // One Persian and one Arabic-Indic digit, which use different code points; both must end
        // up as Latin digits.
        typeUnicode(box(), QStringLiteral("۲٣"));
        QCOMPARE(box()->text(), QStringLiteral("123"));
    }

    void twelveDigitsAtMost()
    {
        QTest::keyClicks(box(), QStringLiteral("123456789012"));
        QTest::keyClick(box(), '3');
        QCOMPARE(box()->text(), QStringLiteral("123456789012"));
        box()->setText(QStringLiteral("1234567890"));
        // A shortcut is refused as a whole when it would pass twelve digits. Ten digits and three
        // zeros make thirteen, so nothing changes, while the two zeros of minus fit exactly.
        QTest::keyClick(box(), '+'); // would make thirteen digits
        QCOMPARE(box()->text(), QStringLiteral("1234567890"));
        QTest::keyClick(box(), '-');
        QCOMPARE(box()->text(), QStringLiteral("123456789000"));
    }

    void shortcutsOnLockedField()
    {
        QTest::keyClicks(box(), QStringLiteral("15"));
        host->price->SetLocked(true);
        QTest::keyClick(box(), '+');
        QTest::keyClick(box(), '-');
        QCOMPARE(box()->text(), QStringLiteral("15"));
    }

    void plusOnEmptyField()
    {
        QTest::keyClick(box(), '+');
        // The zeros are added even to an empty box. The amount is still 0, and leaving the field
        // empties the box again.
        QCOMPARE(box()->text(), QStringLiteral("000"));
        QCOMPARE(host->price->amount(), 0);
        host->next->setFocus();
        QCOMPARE(box()->text(), QString());
    }

    void settingPrice_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("half rounds up") << 1234.5 << 1235.0 << "1,235"
                                        << "1235";
        QTest::newRow("zero") << 0.0 << 0.0 << ""
                              << "0";
        // The sign shows in the price and the text but not in the words, which are those of 2500.
        QTest::newRow("negative") << -2500.0 << -2500.0 << "-2,500"
                                  << "2500";
    }
    void settingPrice()
    {
        QFETCH(double, value);
        // The focus moves away first, so that the box shows the grouped form which the text column
        // expects.
        host->next->setFocus();
        host->price->SetPrice(value);
        QTEST(host->price->Price(), "price");
        QTEST(box()->text(), "text");
        QFETCH(QString, words);
        QCOMPARE(host->price->Horof(), WordsConverter().convert(words, 1));
    }

    void enterRespectsIsEmpty()
    {
        QSignalSpy lost(host->price, &Z_Price::KeyLost);
        QTest::keyClick(box(), Qt::Key_Return);
        // Enter on an empty field is held back until IS_Empty is set to false; with it back at
        // true, an amount such as 7 lets Enter through. The host does not handle KeyLost, so the
        // focus stays in the box between the steps.
        QCOMPARE(lost.count(), 0);
        host->price->SetIS_Empty(false);
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(lost.count(), 1);
        host->price->SetIS_Empty(true);
        QTest::keyClicks(box(), QStringLiteral("7"));
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(lost.count(), 2);
    }

    void escapeReachesHost()
    {
        // Esc clicks exit when that button is enabled and cancel otherwise, so the same key is
        // tried in both states.
        host->exit->setEnabled(false);
        QTest::keyClick(box(), Qt::Key_Escape);
        QCOMPARE(host->cancels, 1);
        QCOMPARE(host->exits, 0);
        host->exit->setEnabled(true);
        QTest::keyClick(box(), Qt::Key_Escape);
        QCOMPARE(host->exits, 1);
    }
};

QTEST_MAIN(TstZPrice)
#include "tst_z_price.moc"
