// Quantities, weights, rates and amounts as people type and paste them:
// Persian and Arabic-Indic digits, "." and "٫" (and "/" where no date is
// meant) give the same number; text that is no number is refused with a
// message and the focus back, never read as 0 or as another number.

#include "support/ScriptedMessages.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/TypedNumber.h"
#include "ui/UiTexts.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A quantity box, an amount field, a field after them and the exit button.
class NumberWindow : public FormBase
{
public:
    // The tab order is set by hand so that Tab or Enter from either box under test lands in
    // another field. Such a move is what makes a box check its text; a click on the exit button is
    // not.
    NumberWindow()
    {
        setWindowTitle(QStringLiteral("ثبت كالا"));
        quantity = new QLineEdit(this);
        quantity->setObjectName(QStringLiteral("TxT_0"));
        // Works on keys as they are typed: "2x" ends as 2 because the x never gets in. What it
        // lets through can still be no number, so the text is judged again on leaving.
        SetKeyFilter(quantity, KeyFilter::Quantity);
        amount = new Z_Price(this);
        amount->setObjectName(QStringLiteral("Z_Price_0"));
        next = new QLineEdit(this);
        next->setObjectName(QStringLiteral("TxT_1"));
        exit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("خروج"));
        auto *form = new QFormLayout(this);
        form->addRow(QStringLiteral(":تعداد"), quantity);
        form->addRow(QStringLiteral(":قيمت واحد"), amount);
        form->addRow(QStringLiteral(":شرح"), next);
        form->addRow(exit);
        setTabOrder(quantity, amount);
        setTabOrder(amount, next);
    }
    QLineEdit *quantity;
    Z_Price *amount;
    QLineEdit *next;
    QPushButton *exit;
};

// QTest::keyClicks cuts each character down to Latin-1, which would lose the Persian and
// Arabic-Indic digits; here every character travels whole as the text of its own key event.
void typeText(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        // asciiToKey knows only codes below 128. A digit such as "۳" has no such key, so it goes
        // as Key_unknown and the box must take it from the event's text.
        const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TstNumberBoxes : public QObject
{
    Q_OBJECT

private slots:
    // A comma counts as grouping only in front of three digits: "1,250.5" is 1250.5, while "12,5"
    // could mean 12.5 or 125 and is refused rather than guessed at. Right-to-left marks and blanks
    // around the digits are dropped.
    void readsAsPeopleWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("ASCII") << "3.5" << true << 3.5;
        QTest::newRow("Persian point") << "۳٫۵" << true << 3.5;
        QTest::newRow("Arabic-Indic") << "٣٫٥" << true << 3.5;
        QTest::newRow("slash") << "3/5" << true << 3.5;
        QTest::newRow("grouped") << "1,250.5" << true << 1250.5;
        QTest::newRow("Arabic grouping") << "۱٬۲۵۰" << true << 1250.0;
        QTest::newRow("blanks and marks") << " \u200F12 " << true << 12.0;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("empty") << "  " << false << 0.0;
        QTest::newRow("two points") << "3.5.1" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("bad grouping") << "12,5" << false << 0.0;
        // A minus is refused too, which leaves negative values free to mean "refused" in
        // boxesTakeOrRefuse_data().
        QTest::newRow("sign") << "-3" << false << 0.0;
        // Someone who has typed only the point has not written anything wrong yet, so it counts as
        // empty and not as bad text.
        QTest::newRow("point alone, nothing yet") << " . " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
    }
    void readsAsPeopleWrite()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const TypedNumber n = ReadTypedNumber(text);
        QCOMPARE(n.isNumber(), number);
        // Text that is no number must leave 0.0 here, so a caller has to ask isNumber() first to
        // tell it from a written 0.
        QCOMPARE(n.value, value);
        // isNumber() is false both for nothing and for nonsense; this separates the two. Blanks or
        // a lone point must give NumberText::Empty, and "abc" or "3.5.1" must not.
        QCOMPARE(n.kind == NumberText::Empty, text.trimmed().isEmpty() || text.trimmed() == QLatin1String("."));
    }

    // The same texts go in by key and by clipboard because the key filter acts on the first way; a
    // pasted "1e3" arrives whole and is caught on leaving. An amount field holds whole numbers, so
    // a pasted 12.5 becomes 13.
    void boxesTakeOrRefuse_data()
    {
        QTest::addColumn<bool>("amountField"); // else a quantity box
        QTest::addColumn<bool>("pasted");      // else typed key by key
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // -1: refused
        const struct
        {
            const char *name;
            bool amountField, pasted;
            const char *text;
            double value;
        } rows[] = {
            {"quantity typed Persian point", false, false, "۳٫۵", 3.5},
            {"quantity typed Arabic-Indic", false, false, "٣٫٥", 3.5},
            {"quantity typed slash", false, false, "3/5", 3.5},
            {"quantity typed letters dropped", false, false, "2x", 2},
            {"quantity typed two points", false, false, "3.5.1", -1},
            {"quantity pasted Persian point", false, true, "۳٫۵", 3.5},
            {"quantity pasted grouped", false, true, "1,250.5", 1250.5},
            {"quantity pasted exponent", false, true, "1e3", -1},
            {"quantity pasted two points", false, true, "3.5.1", -1},
            {"quantity pasted bad grouping", false, true, "12,5", -1},
            {"amount typed Persian digits", true, false, "۱۵۰۰", 1500},
            {"amount pasted Persian digits", true, true, "۱۵۰۰", 1500},
            {"amount pasted grouped", true, true, "1,234,567", 1234567},
            {"amount pasted with a Persian point", true, true, "۱۲٫۵", 13},
            {"amount pasted exponent", true, true, "1e3", -1},
            {"amount pasted two points", true, true, "3.5.1", -1},
        };
        // The texts are UTF-8 literals held as char pointers, hence fromUtf8 to get the Persian
        // signs back as single characters.
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.amountField << r.pasted << QString::fromUtf8(r.text) << r.value;
    }
    void boxesTakeOrRefuse()
    {
        QFETCH(bool, amountField);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(double, value);
        // In place before the window exists, so that a message is counted here and does not stop
        // the test with a real box.
        ScriptedMessages messages;
        NumberWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // An amount field is a widget around a line edit; focus, keys and text belong to the inner
        // one.
        QLineEdit *box = amountField ? w.amount->box() : w.quantity;
        box->setFocus();
        QVERIFY(box->hasFocus());
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            // A real Ctrl+V, not setText, so the text takes the same way into the box as a
            // person's paste.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Makes sure the paste reached the box; otherwise an empty one would be judged below
            // in its place.
            QCOMPARE(box->text().isEmpty(), false);
        } else {
            typeText(box, text);
        }
        // Enter leaves a quantity box (the window moves on); an amount field
        // keeps Enter for its own rule, so it is left by Tab.
        QTest::keyClick(box, amountField ? Qt::Key_Tab : Qt::Key_Return);
        if (value < 0) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.lastPrompt(), UiTexts::notANumber());
            QVERIFY(box->hasFocus());
            // Kept as it was written, for the person to mend.
            QCOMPARE(NormalizedNumberText(box->text()), NormalizedNumberText(text));
            // Leaving by the exit button is no field move: nothing more is said.
            QTest::mouseClick(w.exit, Qt::LeftButton);
            // Still 1: the message about the bad text must not come a second time when the person
            // gives up and leaves the window.
            QCOMPARE(messages.count(), 1);
            return;
        }
        QCOMPARE(messages.count(), 0);
        // A good number must also let the focus go; a box that held it without a message would
        // otherwise pass unseen.
        QVERIFY(!box->hasFocus());
        // The cast gives QCOMPARE the same type on both sides. A quantity is read back from its
        // text, an amount from the field's own value.
        if (amountField)
            QCOMPARE(double(w.amount->amount()), value);
        else
            QCOMPARE(TypedValue(w.quantity->text()), value);
    }
};

QTEST_MAIN(TstNumberBoxes)
#include "tst_number_boxes.moc"
