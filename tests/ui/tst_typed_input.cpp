// Every kind of box as Persian users type and paste into it: ASCII,
// Persian and Arabic-Indic digits, the decimal and grouping marks of both
// scripts, blanks and direction marks around copied text, and a paste over
// a selection. Each try checks what the box shows, what its reader takes
// and what the user is told; a box that refuses keeps the focus.

#include "core/SearchTerms.h"
#include "core/UserSession.h"
#include "core/WorkingState.h"
#include "support/PickerFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/TypedNumber.h"
#include "ui/UiTexts.h"
#include "ui/Z_Date.h"
#include "ui/Z_Kala.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using PickerFixture::exec;

namespace {

// The kinds of box; a whole date goes into the year box.
enum Kind { Code, Quantity, Amount, Year, Month, Day, Item, Account, Text, Search, Password };

// Holds one box of each kind under test, plus a last plain box that gives the focus somewhere to
// go when a tested box is left. Every box is a child of the window, so deleting the window frees
// them all.
class InputWindow : public FormBase
{
public:
    // The box pointers are set by their in-class initialisers before this body runs, so add can
    // name the boxes and lay them out straight away. The layout follows the order of the calls.
    InputWindow()
    {
        setWindowTitle(QStringLiteral("ورود اطلاعات"));
        auto *l = new QVBoxLayout(this);
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            l->addWidget(w);
        };
        add(code, "TxT_0");
        // Only the code and quantity boxes are given a key filter here. The text, search and
        // password boxes are left as plain line edits, and the Z_ controls are used as they come.
        SetKeyFilter(code, KeyFilter::Digits);
        add(quantity, "TxT_1");
        SetKeyFilter(quantity, KeyFilter::Quantity);
        add(text, "TxT_2");
        add(search, "TxT_3");
        add(password, "TxT_4");
        password->setEchoMode(QLineEdit::Password);
        add(amount, "Z_Price_0");
        add(date, "Z_Date_0");
        add(item, "Z_Kala_0");
        add(account, "Z_Norek_0");
        add(next, "TxT_5");
    }
    QLineEdit *code = new QLineEdit(this);
    QLineEdit *quantity = new QLineEdit(this);
    QLineEdit *text = new QLineEdit(this);
    QLineEdit *search = new QLineEdit(this);
    QLineEdit *password = new QLineEdit(this);
    Z_Price *amount = new Z_Price(this);
    Z_Date *date = new Z_Date(this);
    Z_Kala *item = new Z_Kala(this);
    Z_Norek *account = new Z_Norek(this);
    QLineEdit *next = new QLineEdit(this);
};

// Key by key into whatever has the focus: a date moves it on as a box fills.
void typeText(const QString &text)
{
    // The focus is looked up again for each character, because a full date box hands it to the
    // next one. The press and the release still go to the same widget, even when the press itself
    // moved the focus. Some widget must have the focus before this is called.
    for (const QChar c : text) {
        // asciiToKey takes only characters below 128. A Persian or Arabic-Indic digit is sent as
        // Key_unknown, and the event's text alone says which digit it is.
        const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QWidget *box = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

// One window and one database serve all the rows. A row must therefore not count on what the boxes
// held before it: typedAndPasted refills every box first, then gives one of them the input.
class TstTypedInput : public QObject
{
    Q_OBJECT
    QTemporaryDir home;
    // Both are built in initTestCase rather than with the object, since the home folder variable
    // has to be set first.
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<InputWindow> w;

    // Finds the line edit that receives the keys for a kind. The composite controls hand out their
    // inner box, and any kind not listed, which here means Password, falls to the default.
    QLineEdit *boxOf(int kind) const
    {
        switch (kind) {
        case Code:
            return w->code;
        case Quantity:
            return w->quantity;
        case Amount:
            return w->amount->box();
        case Year:
        case Month:
        case Day:
            // Year, Month and Day must stay next to each other in Kind, in this order: Day - Year
            // is 2, the index of the day box.
            return w->date->box(kind - Year);
        case Item:
            return w->item->codeBox();
        case Account:
            return w->account->codeBox();
        case Text:
            return w->text;
        case Search:
            return w->search;
        default:
            return w->password;
        }
    }

    // What the box shows and what its reader takes from it.
    QString shown(int kind) const { return kind >= Year && kind <= Day ? w->date->Text() : boxOf(kind)->text(); }
    // Passes the box's text through the reader for its kind and turns the result into a string, so
    // that one column can hold every expectation. The quantity "1,250" reads as 1250 and compares
    // as "1250". QString::number writes a floating value with six significant digits, so an
    // expected quantity has to fit in that.
    QString stored(int kind) const
    {
        const QString t = boxOf(kind)->text();
        switch (kind) {
        case Code:
            return QString::number(LoginCodeValue(t));
        case Quantity:
            return QString::number(TypedValue(t));
        case Amount:
            return QString::number(w->amount->amount());
        case Year:
        case Month:
        case Day:
            return w->date->Text();
        case Item:
            // For an item or an account the reader gives the name found for the code, not the
            // code: 1001 is expected to give the name inserted in initTestCase. This shows that
            // the lookup worked as well as the digits.
            return w->item->Text();
        case Account:
            return w->account->Text();
        case Search:
            // The search box may go on showing Persian digits; it is the number read from them
            // that has to be 120.
            return QString::number(SearchNumber(t));
        default:
            return t;
        }
    }

private slots:
    // The order matters: the home folder is set before the database is made, and the tables, the
    // connection and the code lengths are ready before the window with its pickers is built.
    void initTestCase()
    {
        qputenv("MELVORAN_HOME", home.path().toUtf8());
        tdb = std::make_unique<TestDatabase>();
        QVERIFY(tdb->isOpen());
        Database &db = tdb->db();
        QVERIFY(PickerFixture::createTables(db));
        PickerData::setConnection(&db);
        QVERIFY(
            exec(db, QStringLiteral("INSERT INTO H_Norek_Name VALUES (1, '1010001', ?)"), {QStringLiteral("صندوق")}));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO AN_Kala VALUES (40, 1001, ?, ?, 25, 1.5, 12, ?)"),
                     {QStringLiteral("پيچ"), QStringLiteral("عدد"), QStringLiteral("جعبه")}));
        // The lengths match the rows inserted above: 1010001 has seven digits and 1001 has four.
        // Change a code and its length together.
        NorekCodeLength = 7;
        KalaCodeLen = 4;
        w = std::make_unique<InputWindow>();
        w->show();
        // Key events and focus checks need an active window; without one, the hasFocus check in
        // each row would fail.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Takes things down in reverse: the window first, then the shared connection pointer, then the
    // database, so that the pointer never outlives what it points to.
    void cleanupTestCase()
    {
        w.reset();
        PickerData::setConnection(nullptr);
        tdb.reset();
    }

    // Turns each entry of the table into one or two test rows, one for each way the input can
    // arrive.
    void typedAndPasted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("stores"); // checked when nothing is said
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("keepsFocus");
        // The values are bits: Both is 1 + 2, so the mask test in the loop below lets it through
        // for either road.
        enum Road { Typed = 1, Pasted = 2, Both = 3 };
        // The texts are plain C strings and end at the first NUL, so an input that contains one
        // needs its length given separately when it is converted.
        struct Row
        {
            const char *name;
            Kind kind;
            int roads;
            const char *input, *shows, *stores, *told;
            bool keepsFocus;
        };
        // Short marks for the two messages; the loop below swaps them for the real texts.
        const char *notANumber = "n";
        const char *dayMissing = "d";
        // Some results depend on the starting values set in typedAndPasted. Typing 34 as a day
        // takes the 3, refuses the 4 with a message, and ends as 1400/01/03 once the box is left.
        // A half in an amount rounds up, 3.5 to 4 and 12.5 to 13, where rounding to even would
        // give 12 for the second.
        const Row rows[] = {
            {"code ASCII", Code, Both, "836", "836", "836", "", false},
            {"code Persian", Code, Both, "۸۳۶", "836", "836", "", false},
            {"code Arabic-Indic", Code, Both, "٨٣٦", "836", "836", "", false},
            {"code mixed", Code, Both, "8۳٦", "836", "836", "", false},
            {"code in marks and blanks", Code, Both, " \u200F۸۳۶\u200E ", "836", "836", "", false},
            {"code with a fraction", Code, Pasted, "12.5", "12.5", "", notANumber, true},
            {"code with letters", Code, Pasted, "12abc", "12abc", "", notANumber, true},
            {"quantity ASCII", Quantity, Both, "3.5", "3.5", "3.5", "", false},
            {"quantity Persian point", Quantity, Both, "۳٫۵", "3.5", "3.5", "", false},
            {"quantity Arabic-Indic", Quantity, Both, "٣٫٥", "3.5", "3.5", "", false},
            {"quantity slash", Quantity, Both, "3/5", "3.5", "3.5", "", false},
            {"quantity grouped in marks", Quantity, Pasted, " \u200F۱٬۲۵۰\u200F ", "1,250", "1250", "", false},
            {"quantity bad grouping", Quantity, Pasted, "12,5", "12,5", "", notANumber, true},
            {"amount ASCII", Amount, Both, "1500", "1,500", "1500", "", false},
            {"amount Persian", Amount, Both, "۱۵۰۰", "1,500", "1500", "", false},
            {"amount Arabic-Indic", Amount, Both, "١٥٠٠", "1,500", "1500", "", false},
            {"amount in marks", Amount, Pasted, " \u200F۱۵۰۰ ", "1,500", "1500", "", false},
            {"amount grouped", Amount, Pasted, "۱٬۲۳۴٬۵۶۷", "1,234,567", "1234567", "", false},
            {"amount fraction rounds", Amount, Both, "3.5", "4", "4", "", false},
            {"amount Persian fraction rounds", Amount, Both, "۱۲٫۵", "13", "13", "", false},
            {"date whole Persian", Year, Pasted, "۱۴۰۳/۰۳/۲۰", "1403/03/20", "1403/03/20", "", false},
            {"date whole in marks", Year, Pasted, "\u200F1403/03/20\u200F ", "1403/03/20", "1403/03/20", "", false},
            {"date whole Arabic-Indic", Year, Pasted, "١٤٠٣/٠٣/٢٠", "1403/03/20", "1403/03/20", "", false},
            {"date typed Persian", Year, Typed, "۱۴۰۳۰۳۲۰", "1403/03/20", "1403/03/20", "", false},
            {"date typed Arabic-Indic", Year, Typed, "١٤٠٣٠٣٢٠", "1403/03/20", "1403/03/20", "", false},
            {"month Persian", Month, Both, "۰۳", "1400/03/01", "1400/03/01", "", false},
            {"day Persian", Day, Both, "۲۰", "1400/01/20", "1400/01/20", "", false},
            {"day above 31", Day, Typed, "34", "1400/01/03", "", dayMissing, false},
            {"day not in the month", Day, Both, "31", "1393/07/31", "", dayMissing, true},
            {"item ASCII", Item, Both, "1001", "1001", "پيچ", "", false},
            {"item Persian", Item, Both, "۱۰۰۱", "1001", "پيچ", "", false},
            {"item Arabic-Indic", Item, Both, "١٠٠١", "1001", "پيچ", "", false},
            {"item in marks", Item, Pasted, "\u200F1001 ", "1001", "پيچ", "", false},
            {"account ASCII", Account, Both, "1010001", "1010001", "صندوق", "", false},
            {"account Persian", Account, Both, "۱۰۱۰۰۰۱", "1010001", "صندوق", "", false},
            {"account Arabic-Indic", Account, Pasted, "١٠١٠٠٠١", "1010001", "صندوق", "", false},
            {"account in marks", Account, Pasted, " \u200F۱۰۱۰۰۰۱", "1010001", "صندوق", "", false},
            {"account with letters", Account, Pasted, "10a", "10a", "", notANumber, true},
            {"text NUL", Text, Pasted, "ab\0cd", "abcd", "abcd", "", false},
            {"text in marks", Text, Pasted, "\u200Fنام\u200E", "نام", "نام", "", false},
            {"text keeps the non-joiner", Text, Both, "مي\u200Cرود", "مي\u200Cرود", "مي\u200Cرود", "", false},
            {"search Persian", Search, Both, "۱۲۰", "۱۲۰", "120", "", false},
            {"search in marks", Search, Pasted, "\u200F۱۲۰ ", "۱۲۰ ", "120", "", false},
            {"password", Password, Both, "MW\\PLT", "MW\\PLT", "MW\\PLT", "", false},
            {"password in marks", Password, Pasted, "\u200FMW\\PLT\u200F", "MW\\PLT", "MW\\PLT", "", false},
        };
        for (const Row &r : rows) {
            // "ab\0cd" holds a NUL: its size is that of the array.
            const QString input = r.kind == Text && QByteArray(r.input) == "ab" ? QString::fromUtf8("ab\0cd", 5)
                                                                                : QString::fromUtf8(r.input);
            const QString told = QLatin1String(r.told) == QLatin1String("n")   ? UiTexts::notANumber()
                                 : QLatin1String(r.told) == QLatin1String("d") ? ZText::DateDayMissing
                                                                               : QString();
            for (int road : {Typed, Pasted}) {
                if (!(r.roads & road))
                    continue;
                // The road becomes part of the row's name, as in "code ASCII, typed", so the two
                // rows from one entry can be told apart and run singly.
                QTest::addRow("%s, %s", r.name, road == Typed ? "typed" : "pasted")
                    << int(r.kind) << (road == Pasted) << input << QString::fromUtf8(r.shows)
                    << QString::fromUtf8(r.stores) << told << r.keepsFocus;
            }
        }
    }
    void typedAndPasted()
    {
        QFETCH(int, kind);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, shows);
        QFETCH(QString, stores);
        QFETCH(QString, told);
        QFETCH(bool, keepsFocus);

        // Each box holds something that the input replaces whole.
        w->next->setFocus();
        for (QLineEdit *b : {w->code, w->quantity, w->text, w->search, w->password})
            b->setText(QStringLiteral("99"));
        w->amount->SetPrice(77);
        w->item->Claer();
        w->account->Claer();
        // The row that enters day 31 and must keep the focus starts in month 7 of 1393, which has
        // 30 days. All others start from 1400/01/01, which is why typing only month 03 is expected
        // to show 1400/03/01.
        w->date->SetText(told == ZText::DateDayMissing && keepsFocus ? QStringLiteral("1393/07/01")
                                                                     : QStringLiteral("1400/01/01"));
        QLineEdit *box = boxOf(kind);
        // Made after the boxes are filled and before the tested one gets the focus, so it is in
        // place for whatever the input or leaving the box brings up.
        ScriptedMessages messages;
        // The focus was on the last box until now, so this is a real focus change even if the row
        // before ended in this same box.
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        // Selects the starting value, so that the input takes its place instead of being added to
        // it.
        box->selectAll();
        if (pasted) {
            QGuiApplication::clipboard()->setText(input);
            // Pasting goes through the box's own handling of Ctrl+V; calling setText would bypass
            // that.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // The keys follow the focus and not box: of the eight digits of a date, four land in
            // the year box, two in the month and two in the day.
            typeText(input);
        }
        // Leave the box for the next field, as Tab does.
        w->next->setFocus(Qt::TabFocusReason);
        // Lets events posted while the box was being left run first, so the checks see the final
        // focus and message.
        QCoreApplication::processEvents();

        QCOMPARE(messages.lastPrompt(), told);
        QCOMPARE(shown(kind), shows);
        // A refusal counts as kept focus when any widget but the last box has it; the check does
        // not ask which one.
        if (keepsFocus)
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w->next);
        else
            QCOMPARE(QApplication::focusWidget(), w->next);
        if (told.isEmpty())
            QCOMPARE(stored(kind), stores);
    }
};

QTEST_MAIN(TstTypedInput)
#include "tst_typed_input.moc"
