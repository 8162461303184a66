// Enter through every data-entry window of the menu, as a person fills it
// in: from the first box, each press of Enter (a date takes one per box)
// must land on the next field of the window's own order, never skip one,
// never ask a question and never open another window on the way. Boxes
// that only move on when filled get a value first.

#include "ProgramBook.h"
#include "core/Actions.h"
#include "inventory/invoices/FaktorLine.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/frm_A_B_Kala.h"
#include "inventory/invoices/frm_A_FHazine.h"
#include "inventory/invoices/frm_A_NKala.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/frm_A_T_Norek.h"
#include "inventory/masters/frm_A_Tkala.h"
#include "inventory/services/frm_KH_KKhadamt.h"
#include "inventory/services/frm_KH_Khadamat.h"
#include "inventory/stock/frm_A_Havaleh_N.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/vouchers/frmH_Sabt.h"
#include "support/BookBuilder.h"
#include "support/ScriptedMessages.h"
#include "treasury/checks/TreasuryState.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// One book is opened for the whole run and each data row walks one window over it. The rows share
// that book and the line models below, so the walks end on the last control without pressing Enter
// there, which keeps them from saving.
class TstEnterOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void enterWalksTheWindowInOrder_data();
    void enterWalksTheWindowInOrder();

private:
    ProgramBook m_program;
    // Read from the book in initTestCase, because the item window needs an existing group to be
    // built with.
    qint64 m_itemGroup = 0;
    // What the line dialogs write into.
    HavaleLineModel m_noteLines{HavaleMode::Conversion};
    FaktorLineModel m_lines;
    FaktorCostModel m_costs;
    SabtLineModel m_voucherLines;
    // Made by the first service line row and kept until cleanup, since the line dialog works on
    // its lines. The guarded pointer turns null should the window be deleted earlier.
    QPointer<frm_KH_Khadamat> m_serviceInvoice;
};

namespace {

// The control a person would name for the focused widget: the outermost
// picker, date or amount field around it, else the widget itself.
QString controlName(QWidget *form, QWidget *w)
{
    // The answers in brackets cannot equal a name in an expected order, so the walk stops there
    // and the failure text tells where the focus went.
    if (!w)
        return QStringLiteral("(nothing)");
    if (w->window() != form)
        return QStringLiteral("(%1 outside the window)").arg(w->window()->windowTitle());
    QWidget *named = w;
    // Climbs from the focused widget to the window and lets later matches replace earlier ones, so
    // the outermost wins: an edit inside a spin box inside a date field is reported as the date
    // field. The window itself is left out of the climb.
    for (QWidget *p = w; p && p != form; p = p->parentWidget()) {
        if (IsCompositeControl(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            named = p;
    }
    // A widget without an object name is reported by its class, so the failure message still
    // points at something.
    return named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className()) : named->objectName();
}

void closePopups()
{
    // Closing one popup can bring another to the front, so the question is repeated until none is
    // left. Events are processed in between to let the close take effect.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        QCoreApplication::processEvents();
    }
}

void sendChar(QWidget *box, QChar c)
{
    // The key code is 0 because the character has no key of its own here; a line edit inserts the
    // event's text, which carries the letter.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &release);
}

// Puts `input` into the focused control: text into an empty text box,
// the first entry into a list without a choice.
void fill(QWidget *control, QWidget *focus, const QString &input)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A list that already has a choice keeps it, and an empty list is left alone.
        if (combo->currentIndex() < 0 && combo->count() > 0) {
            combo->setCurrentIndex(0);
            // Setting the index from code does not emit activated, so it is sent by hand for
            // windows that react to a user's choice.
            emit combo->activated(0);
        }
        return;
    }
    auto *box = qobject_cast<QLineEdit *>(focus);
    // Text already in the box stays, so defaults proposed by the window are tested as they stand
    // and nothing is appended to them.
    if (input.isEmpty() || !box || !box->text().isEmpty())
        return;
    // Typed key by key, so that the boxes' key filters see it.
    for (const QChar c : input) {
        // ASCII such as "5" goes through keyClick; a Persian digit or letter has no Latin-1 form
        // and would be lost in toLatin1, so it is sent as text.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            sendChar(box, c);
    }
}

} // namespace

void TstEnterOrder::initTestCase()
{
    m_program.open();
    // A failed QVERIFY inside open() returns from open() alone. Without this test the set-up would
    // go on with a book that is half open.
    if (QTest::currentTestFailed())
        return;
    // Items and a party for the documents that take them.
    BookBuilder book(m_program.book->db());
    QVERIFY(book.item(QStringLiteral("001"), QStringLiteral("كالا")) > 0);
    // Person 1 is what the invoice rows refer to when they type 1 into Z_TNorek_0.
    QVERIFY(book.person(1, QStringLiteral("طرف حساب"), m_program.book->accounts[7]) > 0);
    QVERIFY(book.ok());
    m_itemGroup = m_program.book->value(QStringLiteral("SELECT ID_G FROM A_Groh"));
    // The chart's and the items' levels, as the login loads them.
    QVERIFY(LoadSotoh());
    QVERIFY(ReloadItemLevels(FiscalConnection()));
    // The rows type account codes such as 101. Three digits have to make a complete code, or Enter
    // would not move on to the sub-heading.
    QCOMPARE(NorekCodeLength, 3);
    // The "@item" inputs are made of this many digits; a length of 0 would leave the item boxes
    // empty.
    QVERIFY(KalaCodeLen > 0);
    // The blank leaf the issuing window writes on.
    CurCheckID = m_program.book->value(QStringLiteral("SELECT ID_CH FROM K_Checks WHERE Code_CH = 1001"));
    QVERIFY(CurCheckID > 0);
}

void TstEnterOrder::cleanupTestCase()
{
    // The window goes before the connections it was opened over are closed. Deleting a null
    // pointer does nothing, so a run without the service line row is fine.
    delete m_serviceInvoice;
    m_program.close();
}

// Describes one walk per row. The first name in the order is focused directly, so a row may begin
// in the middle of a window; the last name is where the walk must arrive.
void TstEnterOrder::enterWalksTheWindowInOrder_data()
{
    QTest::addColumn<QString>("opener"); // a menu target, or a window made here
    // Passed to the menu's openers; the windows built directly in the test do not use it.
    QTest::addColumn<int>("mode");
    // Entry order, which need not follow the numbers in the names.
    QTest::addColumn<QStringList>("order");  // names of the controls in entry order
    // Names and pairs are split at spaces, so an input text cannot contain one. A control without
    // a pair gets no text and must let Enter through as it is.
    QTest::addColumn<QStringList>("inputs"); // "name=text" put into a control before Enter

    // UTF-8, so that a Persian text typed is the text written here.
    const auto list = [](const char *names) { return QString::fromUtf8(names).split(QLatin1Char(' ')); };

    // Traced: 5 is typed into TxT_0 and Enter moves to the date. The date has no input and is left
    // by repeated Enter, and the walk ends on cmdSNew without pressing it.
    QTest::newRow("voucher header") << "frmH_Sanad" << 0 << list("TxT_0 Z_Date_0 cmdSNew") << list("TxT_0=5");
    // The same window again, entered at its description box, because the header's walk ends at
    // cmdSNew and does not reach these fields.
    QTest::newRow("voucher description") << "frmH_Sanad" << 0 << list("TxT_1 Combox_0 cmdSave") << list("TxT_1=شرح");
    // The sub-heading box is a stop of its own after the account, so each of the two needs a
    // complete code before Enter leaves it.
    QTest::newRow("deposit") << "frmK_Variz" << 0
                             << list("Z_Norek_0 Z_Sarfasl_0 TxT_0 Combox_0 Z_Price_0 Z_Date_0 TxT_1 TxT_2 cmdSave")
                             << list("Z_Norek_0=101 Z_Sarfasl_0=0001 TxT_0=1234.5 Z_Price_0=1000 TxT_1=12 TxT_2=شرح");
    QTest::newRow("cash receipt") << "frmK_Naghd" << 100
                                  << list("Z_Norek_0 Z_Sarfasl_0 TxT_0 Combox_0 Z_Price_0 Z_Date_0 TxT_1 "
                                          "TxT_2 cmdSave")
                                  << list("Z_Norek_0=108 Z_Sarfasl_0=0001 TxT_0=1 Z_Price_0=1000 TxT_1=شرح TxT_2=1");
    QTest::newRow("received check") << "frmK_VCheck" << 0
                                    << list("TxT_0 Combox_0 TxT_1 TxT_2 Z_Norek_0 Z_Sarfasl_0 TxT_3 "
                                            "Combox_1 Z_Price_0 Z_Date_0 Z_Date_1 TxT_4 TxT_5 cmdSave")
                                    << list("TxT_0=1234.5 TxT_1=شعبه TxT_2=77 Z_Norek_0=108 Z_Sarfasl_0=0001 TxT_3=1 "
                                            "Z_Price_0=1000 TxT_4=شرح");
    QTest::newRow("issued check") << "frmK_GCheck" << 0
                                  << list("Z_Date_0 Z_Date_1 TxT_0 TxT_1 Z_Price_0 Z_Norek_0 Z_Sarfasl_0 "
                                          "Combox_0 cmdSave")
                                  << list("TxT_0=گيرنده TxT_1=بابت Z_Price_0=1000 Z_Norek_0=108 Z_Sarfasl_0=0001");
    QTest::newRow("check book") << "frmK_Daste" << 0 << list("TxT_0 Combox_0 TxT_1 Combox_1 TxT_2 TxT_3 cmdSave")
                                << list("TxT_0=1234.5 TxT_1=دسته TxT_2=1 TxT_3=10");
    // Four pairs of account and sub-heading follow one another, each pair with its own account
    // from 101 to 104.
    QTest::newRow("bank account") << "frmK_HBank" << 0
                                  << list("TxT_0 Combox_0 TxT_1 TxT_2 TxT_3 Z_Norek_0 Z_Sarfasl_0 Z_Norek_1 "
                                          "Z_Sarfasl_1 Z_Norek_2 Z_Sarfasl_2 Z_Norek_3 Z_Sarfasl_3 cmdSave")
                                  << list("TxT_0=99 TxT_1=شعبه Z_Norek_0=101 Z_Sarfasl_0=0001 Z_Norek_1=102 "
                                          "Z_Sarfasl_1=0001 Z_Norek_2=103 Z_Sarfasl_2=0001 Z_Norek_3=104 "
                                          "Z_Sarfasl_3=0001");
    QTest::newRow("cash box") << "frmK_Sandogh" << 0
                              << list("TxT_0 TxT_1 TxT_2 Z_Price_0 Z_Price_1 Z_Norek_0 Z_Sarfasl_0 Z_Norek_1 "
                                      "Z_Sarfasl_1 Z_Norek_2 Z_Sarfasl_2 cmdSave")
                              << list("TxT_0=2 TxT_1=صندوق Z_Price_0=10 Z_Price_1=20 Z_Norek_0=105 Z_Sarfasl_0=0001 "
                                      "Z_Norek_1=106 Z_Sarfasl_1=0001 Z_Norek_2=107 Z_Sarfasl_2=0001");
    // Uses 2, as person 1 is already in the book from the set-up.
    QTest::newRow("party") << "frm_A_T_Norek" << 0
                           << list("TxT_0 TxT_1 TxT_2 TxT_3 TxT_4 TxT_5 Z_Date_0 Z_Norek_0 Z_Sarfasl_0 cmdSave")
                           << list("TxT_0=2 TxT_1=نام TxT_2=1 Z_Norek_0=108 Z_Sarfasl_0=0001");
    // TxT_6 comes before the prices and TxT_5 after them, so sorting these names by number would
    // break the row. The code 002 differs from the item 001 stored in the set-up.
    QTest::newRow("item") << "frm_A_Tkala" << 0
                          << list("TxT_0 TxT_1 TxT_2 Combox_0 TxT_3 Combox_1 TxT_4 TxT_6 Z_Price_0 Z_Price_1 "
                                  "Z_Price_2 TxT_5 cmdSave")
                          << list("TxT_0=002 TxT_1=كالا TxT_2=1 TxT_3=1 TxT_4=1 TxT_6=1 Z_Price_0=10 Z_Price_1=10 "
                                  "Z_Price_2=10");
    // The longest walk: two text boxes, eight pairs of account and sub-heading with accounts 101
    // to 108, then the save button, 19 stops in all.
    QTest::newRow("warehouse") << "frm_A_TAnbar" << 0
                               << list("TxT_0 TxT_1 Z_Norek_0 Z_Sarfasl_0 Z_Norek_1 Z_Sarfasl_1 Z_Norek_2 "
                                       "Z_Sarfasl_2 Z_Norek_3 Z_Sarfasl_3 Z_Norek_4 Z_Sarfasl_4 Z_Norek_5 Z_Sarfasl_5 "
                                       "Z_Norek_6 Z_Sarfasl_6 Z_Norek_7 Z_Sarfasl_7 cmdSave")
                               << list(
                                      "TxT_0=2 TxT_1=انبار Z_Norek_0=101 Z_Sarfasl_0=0001 Z_Norek_1=102 "
                                      "Z_Sarfasl_1=0001 Z_Norek_2=103 Z_Sarfasl_2=0001 Z_Norek_3=104 "
                                      "Z_Sarfasl_3=0001 Z_Norek_4=105 Z_Sarfasl_4=0001 Z_Norek_5=106 "
                                      "Z_Sarfasl_5=0001 Z_Norek_6=107 Z_Sarfasl_6=0001 Z_Norek_7=108 Z_Sarfasl_7=0001");
    QTest::newRow("sales invoice") << "frm_A_Faktor" << 2 << list("TxT_0 Z_Date_0 TxT_1 Z_TNorek_0 cmdSNew")
                                   << list("TxT_0=1 Z_TNorek_0=1");
    // Starts at the closing part of the invoice window, which the row above does not reach.
    // TxTTakh has no input, so Enter has to pass it with whatever it shows.
    QTest::newRow("invoice closing") << "frm_A_Faktor" << 2 << list("Z_Price_0 TxTTakh TxT_2 cmdSave")
                                     << list("Z_Price_0=100 TxT_2=شرح");
    QTest::newRow("service invoice") << "frm_KH_Khadamat" << 0 << list("TxT_0 Z_Date_0 TxT_1 Z_TNorek_0 cmdSNew")
                                     << list("TxT_0=1 Z_TNorek_0=1");
    // Here the item code is typed into a plain text box, TxT_2, and not into an item picker.
    QTest::newRow("conversion note") << "frm_A_Havaleh" << 4 << list("TxT_0 Z_Date_0 TxT_1 TxT_2 TxT_3 TxT_4 cmdSNew")
                                     << list("TxT_0=1 TxT_2=@item TxT_3=1 TxT_4=0");
    // The colour is chosen with the mouse; Enter after the length saves.
    QTest::newRow("item levels") << "Frm_A_Sotoh" << 0 << list("TxT_0 TxT_1 TxT_2 cmdSave")
                                 << list("TxT_0=3 TxT_1=سطح TxT_2=2");
    QTest::newRow("production note") << "frm_A_HTolod" << 5 << list("TxT_0 Z_Date_0 TxT_1 Z_Kala_0 TxT_2 cmdSNew")
                                     << list("TxT_0=1 Z_Kala_0=@item TxT_2=1");

    // The line dialogs: a complete item code goes on to the quantity (through
    // the unit option where the dialog has one), never to the finder.
    QTest::newRow("invoice line") << "frm_A_NKala" << 0 << list("Z_Kala_0 Option1_0 TxT_0 Z_Price_0 Z_Price_1 cmdSave")
                                  << list("Z_Kala_0=@item TxT_0=1.5 Z_Price_0=1000");
    // The same walk with Persian digits and the Persian decimal sign. The key filters must accept
    // them, or the box stays empty and Enter does not leave it.
    QTest::newRow("invoice line, Persian quantity")
        << "frm_A_NKala" << 0 << list("Z_Kala_0 Option1_0 TxT_0 Z_Price_0 Z_Price_1 cmdSave")
        << list("Z_Kala_0=@item TxT_0=۳٫۵ Z_Price_0=۱۰۰۰");
    // TxT_0 has no input because the test fills the code box before the dialog is shown.
    QTest::newRow("return line") << "frm_A_B_Kala" << 0 << list("TxT_0 TxT_1 Z_Price_0 cmdSave")
                                 << list("TxT_1=1 Z_Price_0=1000");
    QTest::newRow("return line, Persian quantity")
        << "frm_A_B_Kala" << 0 << list("TxT_0 TxT_1 Z_Price_0 cmdSave") << list("TxT_1=۱ Z_Price_0=۱۰۰۰");
    QTest::newRow("cost line") << "frm_A_FHazine" << 0 << list("Z_Price_0 Combox_0 TxT_0 cmdSave")
                               << list("Z_Price_0=1000 TxT_0=شرح");
    QTest::newRow("note line") << "frm_A_Havaleh_N" << 0 << list("Z_Kala_0 TxT_0 cmdSave")
                               << list("Z_Kala_0=@item TxT_0=2/5");
    // (its quantity opens as "0", which Enter does not leave)
    QTest::newRow("service line") << "frm_KH_KKhadamt" << 0 << list("TxT_0 TxT_1") << list("TxT_0=شرح");
    // Z_Price_1 gets no amount: once Z_Price_0 is filled, Enter has to pass the other one and
    // reach the save button.
    QTest::newRow("voucher line") << "frmH_Sabt" << 0 << list("Z_Norek_0 Z_Sarfasl_0 TxT_0 Z_Price_0 Z_Price_1 cmdSave")
                                  << list("Z_Norek_0=101 Z_Sarfasl_0=0001 TxT_0=شرح Z_Price_0=1000");

    // The report filters: the subject first, then each option's boxes.
    QTest::newRow("account ledger") << "Gfrm_H_Daftar_H" << 0 << list("Z_Norek CheBox_0") << list("Z_Norek=101");
    // Goes from the account to the sub-heading and stops there, so no sub-heading text is needed.
    QTest::newRow("account and sub-heading ledger")
        << "Gfrm_H_Daftar_HS" << 0 << list("Z_Norek Z_Sarfasl") << list("Z_Norek=101");
    QTest::newRow("sub-heading ledger") << "Gfrm_H_Daftar_S" << 0 << list("TxT_0 CheBox_0") << list("TxT_0=0001");
    // A single name means that no Enter is pressed: the row checks that the window opens and that
    // this control exists and takes the focus. list("") yields one empty pair, which adds an empty
    // entry that no control asks for.
    QTest::newRow("journal") << "Gfrm_H_Daftar_Roz" << 0 << list("CheBox_0") << list("");
    QTest::newRow("trial balance") << "Gfrm_H_Trz_Maly" << 0 << list("CheBox_0") << list("");
    QTest::newRow("cash book") << "Gfrm_K_Daftar" << 0 << list("TxT_0") << list("");
    QTest::newRow("received checks") << "Gfrm_K_VCheck" << 0 << list("CheBox_0") << list("");
    QTest::newRow("issued checks") << "Gfrm_K_Check" << 0 << list("CheBox_0") << list("");
    QTest::newRow("stock card") << "Gfrm_A_Kartex" << 0 << list("Z_Kala_0 CheBox_0") << list("Z_Kala_0=@item");
    QTest::newRow("stock") << "Gfrm_A_Kala" << 0 << list("CheBox_0") << list("");
    QTest::newRow("order point") << "Gfrm_A_Had" << 0 << list("CheBox_0") << list("");
    QTest::newRow("item profit") << "Gfrm_A_SodKala" << 0 << list("CheBox_0") << list("");
    QTest::newRow("sales") << "Gfrm_A_Forosh" << 0 << list("CheBox_0") << list("");
}

// Opens the row's window, puts it into entry mode if needed, then alternates between filling the
// focused control and pressing Enter while noting the names passed. Questions and stray windows
// are collected on the way and judged at the end, after the order itself.
void TstEnterOrder::enterWalksTheWindowInOrder()
{
    QFETCH(QString, opener);
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    QFETCH(QStringList, inputs);
    QHash<QString, QString> input;
    for (const QString &pair : inputs) {
        // Cut at the first equals sign, so a text may contain further ones.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // "@item" stands for an item code of the full length.
        const QString text = pair.mid(eq + 1);
        // With a length of 5, for example, "@item" becomes 11111.
        input.insert(pair.left(eq), text == QLatin1String("@item") ? QString(KalaCodeLen, QLatin1Char('1')) : text);
    }

    // Has to live to the end of the row, because its count and last prompt are checked there.
    ScriptedMessages answers({}, AnswerCancel);
    // Taken before opening, so that the window a menu opener creates can be told from those
    // already there.
    const QWidgetList before = QApplication::topLevelWidgets();
    // Becomes null when the window deletes itself on closing, which the clean-up below relies on.
    QPointer<QWidget> form;
    if (opener == QLatin1String("frm_A_T_Norek")) {
        form = new frm_A_T_Norek;
    } else if (opener == QLatin1String("frm_A_Tkala")) {
        form = new frm_A_Tkala(FiscalConnection(), m_itemGroup, 0);
    } else if (opener == QLatin1String("frm_A_NKala")) {
        form = new frm_A_NKala(FiscalConnection(), m_lines, -1, {KindPurchase, 0, Today});
    } else if (opener == QLatin1String("frm_A_B_Kala")) {
        auto *d = new frm_A_B_Kala(FiscalConnection(), m_lines, KindSalesReturn, 1);
        // A line already taken from the party's list (the list itself is
        // the return windows' test).
        d->codeBox()->setText(QString(KalaCodeLen, QLatin1Char('1')));
        // Replaces the choice from the party's list, so that no list window opens during the walk.
        d->selectLine = [] { return qint64(0); };
        form = d;
    } else if (opener == QLatin1String("frm_A_FHazine")) {
        form = new frm_A_FHazine(m_costs, -1);
    } else if (opener == QLatin1String("frm_A_Havaleh_N")) {
        form = new frm_A_Havaleh_N(m_noteLines, -1, HeldByNote{});
    } else if (opener == QLatin1String("frm_KH_KKhadamt")) {
        // Created once and not shown; it supplies the line model and is passed along to the
        // dialog.
        if (!m_serviceInvoice)
            m_serviceInvoice = new frm_KH_Khadamat;
        form = new frm_KH_KKhadamt(*m_serviceInvoice->lines(), -1, m_serviceInvoice);
    } else if (opener == QLatin1String("frmH_Sabt")) {
        form = new frmH_Sabt(m_voucherLines, -1);
    } else {
        const ActionOpener open = FindOpener(opener);
        // An opener name that is not registered fails here with its name instead of calling an
        // empty function.
        QVERIFY2(open, qPrintable(opener));
        open(nullptr, false, mode);
    }
    if (form) {
        // The windows made above have no owner in this test, so closing has to free them.
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Not modal: a modal call would hold the test here until someone closed the window.
        ShowForm(form, false);
    }
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Openers hand no window back, so the first new, visible FormBase is taken. A window built
        // above is kept, as form is then already set.
        if (!form && w->isVisible() && !before.contains(w) && qobject_cast<FormBase *>(w))
            form = w;
    }
    QVERIFY2(form, "no window");
    // Runs on each way out, including a failed check that returns early, so the next row does not
    // start with this row's window or popup still open.
    const auto closeForm = qScopeGuard([&] {
        closePopups();
        if (form)
            form->close();
        QCoreApplication::processEvents();
    });
    // Without an active window the application has no focus widget in it, and the walk would read
    // nothing.
    QVERIFY(QTest::qWaitForWindowActive(form));

    // A window that opens in browse mode is put into a new record first.
    if (!ButtonUsable(form, QStringLiteral("cmdSave")) && ButtonUsable(form, QStringLiteral("cmdNew"))) {
        // The click may move the focus and enable fields, so events are processed before the walk
        // sets its own starting point.
        qobject_cast<QAbstractButton *>(FindControl(form, QStringLiteral("cmdNew")))->click();
        QCoreApplication::processEvents();
    }
    // Messages shown while the window opened are not held against the walk.
    answers.clear();

    // Any other window that opens on the way is noted and shut.
    QStringList strays;
    QTimer watchdog;
    // A modal window opened by a key press runs its own event loop and would keep keyClick from
    // returning. The timer still fires inside that loop, notes the title and closes the window.
    // The tested window itself is exempt, should it be modal.
    connect(&watchdog, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != form) {
            strays << modal->windowTitle();
            modal->close();
        }
    });
    watchdog.start(20);

    QWidget *first = FindControl(form, order.first());
    QVERIFY2(first, qPrintable(order.first()));
    // A composite field may pass the focus to an inner box; controlName leads back from that box
    // to the field.
    first->setFocus();
    QCoreApplication::processEvents();

    QStringList walked;
    for (qsizetype i = 0; i < order.size(); ++i) {
        closePopups();
        const QString at = controlName(form, QApplication::focusWidget());
        walked << at;
        // Stops at the first wrong control, so the noted walk ends exactly where the order broke.
        // The last control is noted but gets no Enter.
        if (at != order.at(i) || i + 1 == order.size())
            break;
        QWidget *control = FindControl(form, at);
        fill(control, QApplication::focusWidget(), input.value(at));
        // A date moves through its boxes before it is done.
        for (int press = 0; press < 4 && controlName(form, QApplication::focusWidget()) == at; ++press) {
            // An open list or calendar would swallow the Enter meant for the field.
            closePopups();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    // Stopped before the results are read, so the list of strays no longer changes.
    watchdog.stop();
    // With this variable set, the run prints the walk it actually took, before the checks can end
    // the row.
    if (qEnvironmentVariableIsSet("MV_ENTER_RECORD"))
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(walked.join(QLatin1Char(' '))));
    if (qEnvironmentVariableIsSet("MV_ENTER_RECORD"))
        qInfo("asked: %s; opened: %s", qPrintable(answers.lastPrompt()), qPrintable(strays.join(QLatin1Char(','))));
    // Compared as joined text, so a failure prints the full path beside the expected one and not
    // just the first difference.
    QCOMPARE(walked.join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
    // Checked even when the order was right, since a question answered with Cancel can leave the
    // focus moving on as expected.
    QVERIFY2(answers.count() == 0, qPrintable(answers.lastPrompt()));
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstEnterOrder)
#include "tst_enter_order.moc"
