/*
 * Drives the invoice window and its line, cost and price dialogs with key presses and clicks, then
 * checks the models, the prompts shown and the stored rows. Before a test or data row, init builds
 * a fresh InvoiceBook database, points the program's shared connection at it and resets the global
 * state that the windows read (CurFaktorKind, Documents(), the dates, the user). Tests set those
 * globals before they construct a window. Modal dialogs are scripted with whenModal ahead of the
 * step that opens them, and ScriptedMessages answers the program's questions and records the
 * prompts. Results are read back through the book's own connection or its voucher lines.
 */
#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorTexts.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceBook.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/frm_A_FHazine.h"
#include "inventory/invoices/frm_A_Faktor.h"
#include "inventory/invoices/frm_A_Kala_Price.h"
#include "inventory/invoices/frm_A_NKala.h"
#include "inventory/masters/MastersModule.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/UiTexts.h"
#include "ui/Z_A_Hazine.h"
#include "ui/Z_Kala.h"
#include "ui/Z_Price.h"
#include "ui/Z_Project.h"
#include "ui/Z_TNorek.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The invoice windows driven as a person would: an invoice typed from the
// keyboard, saved with its voucher, reopened and changed; the line dialog's
// refusals and questions; the price choice; a permanent voucher.
class tst_faktor_windows : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each data row as well as each plain test, so no row sees
    // the invoices of another.
    void init();
    void cleanup();
    void typedSavedReopened_data();
    void typedSavedReopened();
    void agentOnlyWhereACommissionIsPosted_data();
    void agentOnlyWhereACommissionIsPosted();
    void lineDialogChecks_data();
    void lineDialogChecks();
    void priceChoice_data();
    void priceChoice();
    void permanentVoucherReadOnly();
    void negativePayableRefused();
    void costEditAndCancel();
    void costTextAfterItsName_data();
    void costTextAfterItsName();

private:
    // Finds a push button by its control name; a control of another type gives null because of the
    // qobject_cast.
    static QPushButton *button(QWidget *form, const char *name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
    }
    // Finds element i of a control array, where several controls share one name and are told apart
    // by their index. T must be a QObject class with its own meta-object for the cast to tell
    // types apart.
    template <class T> static T *element(QWidget *form, const char *array, int i)
    {
        return qobject_cast<T *>(FindControlElement(form, QLatin1String(array), i));
    }
    // Runs `act` on the modal window `name` once it shows, typed into as
    // the window a person sees.
    static void whenModal(const QString &name, const std::function<void(QWidget *)> &act)
    {
        // Has to be set up before the step that opens the window, since that step does not return
        // until the modal window is closed. act is copied into the callback because the callback
        // runs after this helper has returned.
        Drive::whenModal(name, [act](QWidget *modal) {
            Drive::activate(modal);
            act(modal);
        });
    }
    // Closes a modal window when its script ends, passed or failed.
    struct Closing
    {
        // A failed QVERIFY returns from the script at once, before its click on Exit. Without the
        // close in the destructor the modal window would stay up and the test would wait on it
        // without end.
        QWidget *window;
        ~Closing() { window->close(); }
    };
    // Presses Enter on the given widget, or on whatever holds the focus in the active window when
    // none is given. The second form proves the keyboard path, because the key goes where the
    // window itself has moved the focus.
    static void enter(QWidget *w = nullptr)
    {
        if (!w)
            w = QApplication::activeWindow() ? QApplication::activeWindow()->focusWidget() : nullptr;
        // A failure here marks the test as failed but returns from this helper alone; the calling
        // test goes on to its next statement.
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // The focus as the window keeps it (the platform may not give a window
    // back its activation when a modal one closes).
    static bool focusIn(QWidget *w)
    {
        // Asks the widget's own window and not QApplication, whose focus widget is null while no
        // window of the program is active. A descendant counts too, since pickers and price boxes
        // keep the focus in an inner edit box.
        QWidget *f = w->window()->focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // Types one line into the open line dialog by keyboard: item code,
    // Enter through the unit option, quantity, price and discount, and
    // Enter on Save.
    static void typeLine(frm_A_NKala *d, const QString &code, const QString &quantity, const QString &price,
                         const QString &discount = QString())
    {
        // The focus is checked after each Enter, so a wrong step in the Enter order is reported
        // where it happens and not later as a wrong amount.
        QTest::keyClicks(d->item()->codeBox(), code);
        enter(d->item()->codeBox());
        QVERIFY(focusIn(d->unitOption()));
        enter();
        QVERIFY(focusIn(d->quantityBox()));
        QTest::keyClicks(d->quantityBox(), quantity);
        enter();
        QVERIFY(focusIn(d->priceBox()));
        QTest::keyClicks(d->priceBox()->box(), price);
        enter();
        QVERIFY(focusIn(d->discountBox()));
        // Without a discount the box is left as it is and Enter simply passes through it to Save.
        if (!discount.isEmpty())
            QTest::keyClicks(d->discountBox()->box(), discount);
        enter();
        QVERIFY(focusIn(button(d, "cmdSave")));
        enter();
    }
    // The book knows its items by id, while the pickers are typed into by code; this reads the
    // code that belongs to an id.
    QString code(qint64 item)
    {
        return Sql::first(m_b->db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {item})
            .value()
            .toString();
    }
    qint64 one(const QString &sql, const QVariantList &v = {}) { return m_b->one(sql, v); }
    // Stock and a cost price of 1,000 for items 1 and 2 (a purchase).
    qint64 stockUp()
    {
        // Takes purchase number 1, so the next purchase is offered number 2 while other kinds
        // still start at 1. The result is the new invoice's id, 0 when the save failed, which is
        // why callers wrap it in QVERIFY.
        return m_b->save(
            m_b->invoice(KindPurchase, 1, QStringLiteral("1393/02/01"),
                         {InvoiceBook::line(m_b->item1, 10, 1000), InvoiceBook::line(m_b->item2, 10, 1000)}));
    }

    // Ctrl+P on the window; the print dialogs it asked for (each cancelled).
    static int printDialogs(QWidget *w)
    {
        int dialogs = 0;
        // Returning false stands for the person cancelling the dialog. The handler holds a
        // reference to the local counter, so it must be taken out again before this function
        // returns.
        SetPrintDialogHandler([&](QWidget *, const QString &) {
            ++dialogs;
            return false;
        });
        QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
        // Runs the shortcut now, while the counting handler is still in place.
        RunPendingHotkey();
        SetPrintDialogHandler({});
        return dialogs;
    }

    // One temporary directory serves the whole run, while the book below is replaced for each test
    // or row.
    QTemporaryDir m_home;
    std::unique_ptr<InvoiceBook> m_b;
};

void tst_faktor_windows::init()
{
    // Set before the connection is opened and the modules are installed, so that they find the
    // temporary directory and not the user's own.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_b = std::make_unique<InvoiceBook>();
    QVERIFY(m_b->ok);
    // The fiscal connection is shared by the whole program, so it is closed first and then opened
    // on the database of the book just made.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_b->t.settings()));
    PickerData::setConnection(&FiscalConnection());
    InstallAccountsModule();
    InstallMastersModule();
    InstallInvoicesModule();
    InstallReportPrinting();
    // The item picker completes on a whole code.
    QVERIFY(ReloadItemLevels(FiscalConnection()));
    SetProgramAutoSanadChooser(NewVoucherChooser());
    // The working year and today's date are fixed, so the results do not depend on the day the
    // tests run. The invoice dates used below all fall inside this year.
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    Today = QStringLiteral("1393/08/05");
    UserId = 1;
    CurFaktorKind = 0;
    // A test may leave this changed: permanentVoucherReadOnly ends with OpenedForEdit still set,
    // and without the reset the next window would open as an edit.
    Documents() = DocumentContext{};
}

void tst_faktor_windows::cleanup()
{
    // Taken down in the reverse order of init: the pickers let go of the connection, the
    // connection is closed, and then the book behind it goes.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_b.reset();
}

// The agent and the commission are offered only on the kinds whose
// voucher may carry a commission (and the pro-forma that becomes a sale).
void tst_faktor_windows::agentOnlyWhereACommissionIsPosted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("purchase") << int(KindPurchase) << false;
    QTest::newRow("purchase return") << int(KindPurchaseReturn) << false;
    QTest::newRow("sale") << int(KindSale) << true;
    QTest::newRow("sales return") << int(KindSalesReturn) << true;
    QTest::newRow("pro-forma") << int(KindProForma) << true;
}

void tst_faktor_windows::agentOnlyWhereACommissionIsPosted()
{
    QFETCH(int, kind);
    QFETCH(bool, shown);
    CurFaktorKind = kind;
    frm_A_Faktor w(kind, FiscalConnection(), nullptr);
    // The window is shown without waiting for it to close, so the test goes on with it. It has to
    // be shown before the checks, because isVisible is false for any child of a hidden window.
    ShowForm(&w, false);
    QCOMPARE(FindControlElement(&w, QStringLiteral("Z_VNorek"), 0)->isVisible(), shown);
    QCOMPARE(FindControlElement(&w, QStringLiteral("Z_Price"), 0)->isVisible(), shown);
    w.close();
}

void tst_faktor_windows::typedSavedReopened_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("partySide"); // the party's voucher line, "" for none
    // The letter is put into the expected voucher line, so a sale looks for "party D 10596" and a
    // purchase for "party C 10596". An empty string means that no voucher line at all is expected.
    QTest::newRow("sale") << int(KindSale) << "D";
    QTest::newRow("purchase") << int(KindPurchase) << "C";
    QTest::newRow("pro-forma") << int(KindProForma) << "";
}

void tst_faktor_windows::typedSavedReopened()
{
    QFETCH(int, kind);
    QFETCH(QString, partySide);
    // Ten units of both items at a cost of 1,000 cover the 4 and 2 units typed below, and the
    // prices of 1,500 and 2,500 lie above that cost. No stock or below-cost message therefore gets
    // in the way of the counts.
    QVERIFY(stockUp());
    const QString item1 = code(m_b->item1), item2 = code(m_b->item2);
    // No answers are scripted, so whatever is asked gets the default Yes.
    ScriptedMessages answers({}, AnswerYes);
    // Kept outside the block: the first window is destroyed at the end of it, and a second one
    // then opens the same invoice by this id.
    qint64 id = 0;
    {
        CurFaktorKind = kind;
        frm_A_Faktor w(kind, FiscalConnection(), nullptr);
        ShowForm(&w, false);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), FaktorTexts::NewPrefix + FaktorTitle(kind));
        // A window opened for a new invoice can neither save nor print until New has been pressed
        // and an invoice stored.
        QVERIFY(!button(&w, "cmdSave")->isEnabled());
        QVERIFY(!button(&w, "cmdPrint")->isEnabled());
        // The agent section is a sale's, not a purchase's.
        QCOMPARE(FindControlElement(&w, QStringLiteral("Z_VNorek"), 0)->isVisible(), kind != KindPurchase);
        QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
        QLineEdit *number = element<QLineEdit>(&w, "TxT", 0);
        // The next number is counted within the kind: stockUp used purchase 1, so a purchase gets
        // 2 and a sale or pro-forma gets 1.
        QCOMPARE(number->text(), kind == KindPurchase ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(number->maxLength(), 5);
        QCOMPARE(element<QLineEdit>(&w, "TxT", 1)->maxLength(), 10);
        QCOMPARE(element<QLineEdit>(&w, "TxT", 2)->maxLength(), 150);

        // Number, date, serial, project, (no cost centre), party, then the
        // new-line button, all by Enter.
        number->setFocus();
        enter();
        // The date's day, month and year.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(focusIn(FindControlElement(&w, QStringLiteral("Z_Date"), 0)));
            enter();
        }
        QVERIFY(focusIn(element<QLineEdit>(&w, "TxT", 1)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A-17"));
        enter();
        auto *project = element<Z_Project>(&w, "Z_Project", 0);
        QVERIFY(focusIn(project));
        QTest::keyClicks(project->codeBox(), QStringLiteral("1"));
        enter(project->codeBox());
        auto *party = element<Z_TNorek>(&w, "Z_TNorek", 0);
        QVERIFY(focusIn(party));
        QTest::keyClicks(party->codeBox(), QStringLiteral("1"));
        enter(party->codeBox());
        QVERIFY(focusIn(button(&w, "cmdSNew")));

        // Three lines, the first item twice.
        whenModal(QStringLiteral("frm_A_NKala"), [&](QWidget *d) {
            Closing closing{d};
            auto *dialog = static_cast<frm_A_NKala *>(d);
            typeLine(dialog, item1, QStringLiteral("3"), QStringLiteral("1500"));
            // Save has written the line but left the dialog open and moved back to the item, so
            // the next line can be typed at once.
            QVERIFY(focusIn(dialog->item()));
            typeLine(dialog, item2, QStringLiteral("2"), QStringLiteral("2500"), QStringLiteral("100"));
            typeLine(dialog, item1, QStringLiteral("1"), QStringLiteral("1500"));
            QTest::mouseClick(button(d, "cmdExit"), Qt::LeftButton);
        });
        // The new-line button has the focus, so this Enter opens the dialog scripted above and
        // returns once that script has closed it.
        enter();
        QCOMPARE(w.lines()->rowCount(), 3);
        // The discount is per unit: 2 × 2,500 less 2 × 100 gives 4,800.
        QCOMPARE(w.lines()->index(1, FaktorLineModel::ColAmount).data().toString(), QStringLiteral("4,800"));
        QVERIFY(focusIn(FindControl(&w, QStringLiteral("TxTTakh"))));

        // A cost of 500 taken off.
        whenModal(QStringLiteral("frm_A_FHazine"), [&](QWidget *d) {
            Closing closing{d};
            auto *dialog = static_cast<frm_A_FHazine *>(d);
            QTest::keyClicks(dialog->kind()->codeBox(), QStringLiteral("1"));
            enter(dialog->kind()->codeBox());
            QCOMPARE(dialog->textBox()->text(), QStringLiteral("حمل"));
            QTest::keyClicks(dialog->amountBox()->box(), QStringLiteral("500"));
            enter();
            QVERIFY(focusIn(dialog->signList()));
            QCOMPARE(dialog->signList()->currentIndex(), 0);
            // Closes the drop-down if it is open, so that the choice and the Enter reach the list
            // box itself and not its popup.
            dialog->signList()->hidePopup();
            // Entry 0 adds the cost and entry 1 takes it off; the amount is typed without a sign
            // and stored as -500.
            dialog->signList()->setCurrentIndex(1);
            enter(dialog->signList());
            QVERIFY(focusIn(dialog->textBox()));
            // The first Enter leaves the description and the second presses Save. The dialog stays
            // open after that, hence the click on Exit.
            enter();
            enter();
            QTest::mouseClick(button(d, "cmdExit"), Qt::LeftButton);
        });
        QTest::mouseClick(button(&w, "cmdHNew"), Qt::LeftButton);
        QCOMPARE(w.costs()->index(0, FaktorCostModel::ColAmount).data().toString(), QStringLiteral("-500"));

        // VAT 9% and duty 3% on lines of 10,800; a discount of 1,000.
        QTest::mouseClick(element<QCheckBox>(&w, "CheBox", 0), Qt::LeftButton);
        QVERIFY(FindControl(&w, QStringLiteral("Z_Price_ML"))->isVisible());
        auto *discount = qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTTakh")));
        discount->SetText(QStringLiteral("1000"));
        const auto amount = [&w](const char *name) {
            return qobject_cast<Z_Price *>(FindControl(&w, QLatin1String(name)))->amount();
        };
        // 4,500 + 4,800 + 1,500 = 10,800. The line discounts are already off this sum, so the 200
        // in txtTakhKala is for information and is not subtracted a second time.
        QCOMPARE(amount("TxTJame"), qint64(10800));
        QCOMPARE(amount("txtTakhKala"), qint64(200));
        QCOMPARE(amount("txtHazine"), qint64(-500));
        // The taxes are taken on the line total of 10,800, before the costs and the invoice
        // discount: 9% is 972 and 3% is 324.
        QCOMPARE(amount("Z_Price_ML"), qint64(972));
        QCOMPARE(amount("Z_Price_AS"), qint64(324));
        // 10,800 + 972 + 324 - 500 - 1,000 = 10,596, the same amount the party's voucher line must
        // carry after the save.
        QCOMPARE(amount("TxTMandeh"), qint64(10596));
        // A discount above the payable is taken back at once.
        discount->SetText(QStringLiteral("20000"));
        // Without a discount the payable is 11,596, so 20,000 is above it and the box falls back
        // to 0, not to the 1,000 it held before.
        QCOMPARE(discount->amount(), qint64(0));
        // Put back because the stored amounts checked after the save count on this discount.
        discount->SetText(QStringLiteral("1000"));
        // A description pasted with a NUL in it goes in without it: the
        // server refuses a NUL in text.
        QLineEdit *description = element<QLineEdit>(&w, "TxT", 2);
        // The paste shortcut needs the real keyboard focus, which the window may have lost when
        // the modal dialogs closed.
        Drive::activate(&w);
        description->setFocus();
        QVERIFY(description->hasFocus());
        // The length is given explicitly; without it fromUtf8 would stop at the NUL and the pasted
        // text would be just "ab".
        QApplication::clipboard()->setText(QString::fromUtf8("ab\0cd", 5));
        QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(description->text(), QStringLiteral("abcd"));

        // Forgets the prompts so far, so the count below covers the save alone.
        answers.clear();
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        // The repeated item is said once from each of its lines.
        QCOMPARE(answers.count(), partySide.isEmpty() ? 2 : 3);
        QCOMPARE(answers.asked().at(0).prompt, QString::fromUtf8(InvoiceTexts::RepeatedItem));
        QVERIFY(!button(&w, "cmdSave")->isEnabled());
        QVERIFY(button(&w, "cmdPrint")->isEnabled());
        id = w.invoiceId();
        QVERIFY(id > 0);
        QCOMPARE(Documents().CurFaktorID, id);
        QVERIFY(Documents().FaktorSaved);
        QCOMPARE(w.lines()->rowCount(), 3);
        w.close();
        QCOMPARE(CurFaktorKind, 0);
    }
    // The two lines of the same item are stored as they were typed and are not merged into one.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ?"), {id}), qint64(3));
    QCOMPARE(one(QStringLiteral("SELECT Price_ML + Price_AS FROM A_Faktor WHERE ID_F = ?"), {id}), qint64(1296));
    QCOMPARE(one(QStringLiteral("SELECT Price FROM A_FHazine WHERE ID_F = ?"), {id}), qint64(-500));
    QCOMPARE(Sql::first(m_b->db(), QStringLiteral("SELECT Matn FROM A_Faktor WHERE ID_F = ?"), {id}).value().toString(),
             QStringLiteral("abcd"));
    const int source = DocumentSource(kind);
    if (partySide.isEmpty())
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ?"), {id}), qint64(0));
    else
        QVERIFY2(m_b->voucherLines(id, source).contains(QStringLiteral("party %1 10596").arg(partySide)),
                 qPrintable(m_b->voucherLines(id, source).join(QLatin1Char(','))));

    // Reopened from the list: the second line edited (4 units), the third
    // deleted, saved again in place.
    Documents().CurFaktorID = id;
    // Together with CurFaktorID this makes the next window load the stored invoice instead of
    // starting a new one, so both are set before the window is constructed.
    Documents().OpenedForEdit = true;
    {
        frm_A_Faktor w(kind, FiscalConnection(), nullptr);
        ShowForm(&w, false);
        QCOMPARE(w.windowTitle(), FaktorTexts::EditPrefix + FaktorTitle(kind));
        QVERIFY(button(&w, "cmdSave")->isEnabled());
        QCOMPARE(w.lines()->rowCount(), 3);
        QCOMPARE(w.lines()->line(0).Name_VH, QStringLiteral("عدد"));
        QCOMPARE(element<QLineEdit>(&w, "TxT", 1)->text(), QStringLiteral("A-17"));
        // The dialog opens on the grid's current row, so the second line is selected before Enter
        // is pressed on the grid.
        w.lineGrid()->setCurrentIndex(w.lines()->index(1, 2));
        whenModal(QStringLiteral("frm_A_NKala"), [&](QWidget *d) {
            Closing closing{d};
            auto *dialog = static_cast<frm_A_NKala *>(d);
            QCOMPARE(dialog->quantityBox()->text(), QStringLiteral("2"));
            QCOMPARE(dialog->priceBox()->amount(), qint64(2500));
            QCOMPARE(dialog->discountBox()->amount(), qint64(100));
            dialog->quantityBox()->setText(QStringLiteral("4"));
            QTest::mouseClick(button(d, "cmdSave"), Qt::LeftButton);
            QTest::mouseClick(button(d, "cmdExit"), Qt::LeftButton);
        });
        enter(w.lineGrid());
        // The edited line is written back into its own row; a count of 4 would mean it had been
        // added as a new one.
        QCOMPARE(w.lines()->rowCount(), 3);
        QCOMPARE(w.lines()->line(1).Num_K, 4.0);
        // A line written: Cancel no longer closes at once.
        QVERIFY(!Documents().OpenedForEdit);
        w.lineGrid()->setCurrentIndex(w.lines()->index(2, 2));
        answers.clear();
        QTest::mouseClick(button(&w, "cmdSDelete"), Qt::LeftButton);
        QVERIFY(answers.lastPrompt().contains(w.lines()->line(0).Name_K));
        QCOMPARE(w.lines()->rowCount(), 2);
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QVERIFY(!button(&w, "cmdSave")->isEnabled());
        QCOMPARE(w.invoiceId(), id);
        w.close();
    }
    Documents().OpenedForEdit = false;
    // Lines 4,500 + 9,600 = 14,100; tax 1,269, duty 423; less 1,000 and 500.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ?"), {id}), qint64(2));
    // The second save must update the invoice and not add another. For a purchase the count is 2
    // because stockUp's invoice is of that kind too.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE Noe_F = ?"), {kind}),
             kind == KindPurchase ? 2 : 1);
    if (!partySide.isEmpty()) {
        const QStringList lines = m_b->voucherLines(id, source);
        // 14,100 + 1,269 + 423 - 1,000 - 500 = 14,292.
        QVERIFY2(lines.contains(QStringLiteral("party %1 14292").arg(partySide)), qPrintable(lines.join(',')));
        // Saving again must replace the invoice's voucher lines within one voucher; lines left
        // behind in a second voucher would raise this count.
        QCOMPARE(
            one(QStringLiteral("SELECT COUNT(DISTINCT ID_S) FROM SSanad WHERE ID_SA = ? AND Source = ?"), {id, source}),
            qint64(1));
        // The two sides of the voucher lines must still cancel out after the change.
        QCOMPARE(
            one(QStringLiteral("SELECT SUM(Bed) - SUM(Bes) FROM SSanad WHERE ID_SA = ? AND Source = ?"), {id, source}),
            qint64(0));
    }
}

void tst_faktor_windows::lineDialogChecks_data()
{
    // In these rows an answer of 0 means that no question is expected, and an empty message means
    // that nothing may be shown. The stock is 10 units at a cost of 1,000, from stockUp.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("packages"); // typed in package mode when not empty
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("answer");     // to the below-cost question
    QTest::addColumn<double>("written"); // the quantity written, 0 for none
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("former"); // the edited line's quantity; 0: a new line
    const QString overStock = FaktorTexts::OverStock;
    const QString belowCost = FaktorTexts::BelowCost + QLatin1Char('\n') + FaktorTexts::CostIs + QStringLiteral("1000");
    // The limit itself is allowed: 10 of 10 units may be sold, and the next row shows 10.5
    // refused.
    QTest::newRow("sale of the whole stock") << 2 << ""
                                             << "10"
                                             << "1200" << 0 << 10.0 << "" << 0.0;
    QTest::newRow("sale above stock") << 2 << ""
                                      << "10.5"
                                      << "1200" << 0 << 0.0 << overStock << 0.0;
    // A purchase brings goods in, so its quantity is not held against the stock.
    QTest::newRow("purchase above stock") << 1 << ""
                                          << "50"
                                          << "1200" << 0 << 50.0 << "" << 0.0;
    QTest::newRow("below cost, yes") << 10 << ""
                                     << "2"
                                     << "900" << int(AnswerYes) << 2.0 << belowCost << 0.0;
    // The below-cost question comes up for this kind as well as for the one above; No writes
    // nothing.
    QTest::newRow("below cost, no") << 1 << ""
                                    << "2"
                                    << "900" << int(AnswerNo) << 0.0 << belowCost << 0.0;
    // A price equal to the cost is not below it, so no question is asked.
    QTest::newRow("at cost") << 2 << ""
                             << "2"
                             << "1000" << 0 << 2.0 << "" << 0.0;
    QTest::newRow("no quantity") << 1 << ""
                                 << "0"
                                 << "1200" << 0 << 0.0 << CoreTexts::ValueTooSmall << 0.0;
    QTest::newRow("no price") << 1 << ""
                              << "2"
                              << "" << 0 << 0.0 << CoreTexts::ValueTooSmall << 0.0;
    // An item package is set to 12 units in the test, so 3 packages are written as 36 units.
    QTest::newRow("packages") << 1 << "3"
                              << ""
                              << "1200" << 0 << 36.0 << "" << 0.0;
    // The product is about 10^21, while a 64-bit amount ends near 9.2 × 10^18. The line has to be
    // refused before such a number is stored.
    QTest::newRow("too large") << 1 << ""
                               << "999999999999"
                               << "999999999" << 0 << 0.0 << FaktorTexts::ValueTooLarge << 0.0;
    // Editing a sold line of 4 counts its 4 as available.
    QTest::newRow("edited sale within stock and line") << 2 << ""
                                                       << "14"
                                                       << "1200" << 0 << 14.0 << "" << 4.0;
    // The available quantity is the stock of 10 plus the 4 the line already holds. 14 passes in
    // the row above and 14.5 does not.
    QTest::newRow("edited sale above") << 2 << ""
                                       << "14.5"
                                       << "1200" << 0 << 0.0 << overStock << 4.0;
    // Decimals as Persian users write them are the same number; text that
    // is no number is refused, never read as another one.
    const QString notANumber = UiTexts::notANumber();
    QTest::newRow("Persian digits and point") << 1 << ""
                                              << "۳٫۵"
                                              << "1200" << 0 << 3.5 << "" << 0.0;
    QTest::newRow("Arabic-Indic digits and point") << 1 << ""
                                                   << "٣٫٥"
                                                   << "1200" << 0 << 3.5 << "" << 0.0;
    // The slash is a decimal point here and not a division: 3/5 is 3.5, not 0.6.
    QTest::newRow("slash as the point") << 1 << ""
                                        << "3/5"
                                        << "1200" << 0 << 3.5 << "" << 0.0;
    QTest::newRow("two points") << 1 << ""
                                << "3.5.1"
                                << "1200" << 0 << 0.0 << notANumber << 0.0;
    // Packages take decimals as well: 1.5 × 12 = 18 units.
    QTest::newRow("packages with a Persian point") << 1 << "۱٫۵"
                                                   << ""
                                                   << "1200" << 0 << 18.0 << "" << 0.0;
    // Qt's usual number parsing would read 1e3 as 1,000; the price box must refuse it instead of
    // taking that price unasked.
    QTest::newRow("exponent in the price") << 1 << ""
                                           << "2"
                                           << "1e3" << 0 << 0.0 << notANumber << 0.0;
}

void tst_faktor_windows::lineDialogChecks()
{
    QFETCH(int, kind);
    QFETCH(QString, packages);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(int, answer);
    QFETCH(double, written);
    QFETCH(QString, message);
    QFETCH(double, former);
    QVERIFY(stockUp());
    Sql::exec(m_b->db(), QStringLiteral("UPDATE A_Kala SET Num_J = 12 WHERE ID_K = ?"), {m_b->item1});
    // The row's answer goes to the first question; any later one gets Yes.
    ScriptedMessages answers({answer}, AnswerYes);
    // The dialog writes into this model and not into the database, so the results are read from
    // the grid.
    FaktorLineModel grid;
    if (former > 0)
        grid.put(FaktorLine::fromInvoiceLine(InvoiceBook::line(m_b->item1, former, 1200)));
    // Index 0 opens the existing line for editing and -1 starts a new one.
    frm_A_NKala d(FiscalConnection(), grid, former > 0 ? 0 : -1, {kind, 0, QStringLiteral("1393/08/05")}, nullptr);
    ShowForm(&d, false);
    d.item()->SetID_K(m_b->item1);
    if (!packages.isEmpty()) {
        QTest::mouseClick(d.packageOption(), Qt::LeftButton);
        // In package mode the unit quantity follows from the packages, so its box is closed to
        // typing.
        QVERIFY(!d.quantityBox()->isEnabled());
        d.packageBox()->insert(packages); // as pasted over what the box held
    } else {
        // The whole content is selected so that the inserted text replaces it and is not added to
        // it.
        d.quantityBox()->selectAll();
        d.quantityBox()->insert(quantity);
    }
    d.priceBox()->SetText(price);
    QTest::mouseClick(button(&d, "cmdSave"), Qt::LeftButton);
    QCOMPARE(answers.lastPrompt(), message);
    QCOMPARE(grid.rowCount(), written > 0 || former > 0 ? 1 : 0);
    // A refused edit must leave the line as it was, with its former quantity.
    if (former > 0 && written == 0)
        QCOMPARE(grid.line(0).Num_K, former);
    if (written > 0) {
        QCOMPARE(grid.line(0).Num_K, written);
        QCOMPARE(grid.line(0).ID_K, m_b->item1);
        // The dialog leaves the line's cost price at 0; it sets the selling price and does not
        // fill in the cost.
        QCOMPARE(grid.line(0).Price_M, qint64(0));
        // Cleared for the next line, in the same quantity mode.
        QVERIFY(d.item()->codeBox()->text().isEmpty());
        // A person entering packages stays in package mode for the next line.
        QCOMPARE(d.packageOption()->isChecked(), !packages.isEmpty());
    }
}

void tst_faktor_windows::priceChoice_data()
{
    QTest::addColumn<int>("key");
    // The price the box must hold afterwards; 0 stands for none taken.
    QTest::addColumn<qint64>("taken");
    // The first row is current when the popup opens, so Enter, like Space further down, takes 300.
    // A digit key takes the row of that number directly.
    QTest::newRow("Enter takes the first") << int(Qt::Key_Return) << qint64(300);
    QTest::newRow("3") << int(Qt::Key_3) << qint64(500);
    QTest::newRow("4: the newest purchase") << int(Qt::Key_4) << qint64(1200);
    QTest::newRow("Space") << int(Qt::Key_Space) << qint64(300);
    QTest::newRow("Esc takes none") << int(Qt::Key_Escape) << qint64(0);
}

void tst_faktor_windows::priceChoice()
{
    QFETCH(int, key);
    QFETCH(qint64, taken);
    QVERIFY(stockUp());
    // A later purchase at 1,200; a sale at a higher price does not count.
    QVERIFY(m_b->save(
        m_b->invoice(KindPurchase, 2, QStringLiteral("1393/03/01"), {InvoiceBook::line(m_b->item1, 1, 1200)})));
    // Dated after both purchases, so the 9,000 would appear in the fourth row if the newest
    // invoice of any kind were used.
    QVERIFY(
        m_b->save(m_b->invoice(KindSale, 1, QStringLiteral("1393/04/01"), {InvoiceBook::line(m_b->item1, 1, 9000)})));
    Sql::exec(m_b->db(), QStringLiteral("UPDATE A_Kala SET Price_1 = 300, Price_2 = 400, Price_3 = 500 WHERE ID_K = ?"),
              {m_b->item1});
    FaktorLineModel grid;
    frm_A_NKala d(FiscalConnection(), grid, -1, {KindSale, 0, QStringLiteral("1393/08/05")}, nullptr);
    ShowForm(&d, false);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.item()->SetID_K(m_b->item1);
    // The price box is empty at this point, and Enter in an empty price box is what opens the
    // price choice.
    d.priceBox()->box()->setFocus();
    QStringList shown;
    whenModal(QStringLiteral("frm_A_Kala_Price"), [&](QWidget *p) {
        Closing closing{p};
        auto *popup = static_cast<frm_A_Kala_Price *>(p);
        for (int r = 0; r < 4; ++r)
            shown << popup->grid()->item(r, 0)->text() + QLatin1Char('=') + popup->grid()->item(r, 1)->text();
        // Sent after the rows have been read, because the key closes the popup.
        QTest::keyClick(popup->grid(), Qt::Key(key));
    });
    enter(d.priceBox()->box());
    // The first three rows are the item's own prices. The fourth is 1,200 from purchase 2, neither
    // the 1,000 of the older purchase nor the 9,000 of the sale.
    QCOMPARE(shown, (QStringList{QStringLiteral("قيمت 1=300"), QStringLiteral("قيمت 2=400"),
                                 QStringLiteral("قيمت 3=500"), QStringLiteral("قيمت 4=1200")}));
    QCOMPARE(d.priceBox()->amount(), taken);
    // A price taken completes the box; none leaves it for typing.
    QCOMPARE(focusIn(d.discountBox()), taken > 0);
    // A box that holds a price offers nothing.
    d.priceBox()->box()->setFocus();
    d.priceBox()->SetText(QStringLiteral("700"));
    d.priceBox()->box()->setFocus();
    // No script waits for a popup here: Enter on a filled box must keep the 700 and open nothing.
    enter(d.priceBox()->box());
    QCOMPARE(d.priceBox()->amount(), qint64(700));
}

void tst_faktor_windows::permanentVoucherReadOnly()
{
    const qint64 id = m_b->save(
        m_b->invoice(KindPurchase, 1, QStringLiteral("1393/02/01"), {InvoiceBook::line(m_b->item1, 10, 1000)}));
    QVERIFY(id);
    // The status is set directly in the table, on the voucher that holds this invoice's lines,
    // before the window reads it.
    Sql::exec(m_b->db(),
              QStringLiteral("UPDATE Sanad SET BGN = ? WHERE ID_S IN (SELECT ID_S FROM SSanad WHERE ID_SA = ? "
                             "AND Source = ?)"),
              {SanadPermanent, id, SourcePurchases});
    ScriptedMessages answers({}, AnswerYes);
    Documents().CurFaktorID = id;
    Documents().OpenedForEdit = true;
    frm_A_Faktor w(KindPurchase, FiscalConnection(), nullptr);
    ShowForm(&w, false);
    // The reason is told on opening, before the person tries to change anything.
    QCOMPARE(answers.lastPrompt(), QString::fromUtf8(InvoiceTexts::PermanentVoucher));
    QCOMPARE(w.lines()->rowCount(), 1);
    for (const char *off : {"cmdSave", "cmdSNew", "cmdSDelete", "cmdHNew", "cmdCancel"})
        QVERIFY2(!button(&w, off)->isEnabled(), off);
    QVERIFY(!element<QLineEdit>(&w, "TxT", 0)->isEnabled());
    for (const char *on : {"cmdNew", "cmdExit", "cmdPrint"})
        QVERIFY2(button(&w, on)->isEnabled(), on);
    // A stored invoice prints by Ctrl+P; the cancelled dialog ends it
    // without a word.
    answers.clear();
    // Exactly one dialog shows that the shortcut works in a read-only window and does not fire
    // twice.
    QCOMPARE(printDialogs(&w), 1);
    QCOMPARE(answers.count(), 0);
}

void tst_faktor_windows::negativePayableRefused()
{
    QVERIFY(stockUp());
    // Taken after stockUp, so the comparison at the end shows that the refused sale left the
    // stored invoices unchanged.
    const QStringList before = m_b->invoiceTables();
    ScriptedMessages answers({}, AnswerYes);
    CurFaktorKind = KindSale;
    frm_A_Faktor w(KindSale, FiscalConnection(), nullptr);
    ShowForm(&w, false);
    QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
    element<Z_TNorek>(&w, "Z_TNorek", 0)->SetID_HT(m_b->party);
    FaktorLine l;
    l.ID_K = m_b->item1;
    l.Code_K = code(m_b->item1);
    l.Num_K = 1;
    l.Price = 1000;
    // The line goes straight into the model; the window must follow changes of its models and not
    // just those made by its dialogs.
    w.lines()->put(l);
    // Costs taken off beyond the lines.
    w.costs()->put({1, QStringLiteral("حمل"), -1500, QString()});
    // 1 × 1,000 - 1,500 = -500.
    QCOMPARE(qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTMandeh")))->amount(), qint64(-500));
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QCOMPARE(answers.lastPrompt(), QString::fromUtf8(InvoiceTexts::NegativePayable));
    // Save stays available after the refusal, so the person can correct the costs and try again;
    // the id of 0 below means nothing was stored.
    QVERIFY(button(&w, "cmdSave")->isEnabled());
    QCOMPARE(w.invoiceId(), qint64(0));
    QCOMPARE(m_b->invoiceTables(), before);
    // Nothing stored, nothing to print.
    QCOMPARE(printDialogs(&w), 0);
}

void tst_faktor_windows::costEditAndCancel()
{
    ScriptedMessages answers({}, AnswerYes);
    CurFaktorKind = KindPurchase;
    frm_A_Faktor w(KindPurchase, FiscalConnection(), nullptr);
    ShowForm(&w, false);
    QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
    // Changing a cost on an empty grid does nothing and leaves Cancel working.
    QTest::mouseClick(button(&w, "cmdHEdit"), Qt::LeftButton);
    w.costs()->put({1, QStringLiteral("حمل"), -50000, QStringLiteral("حمل")});
    w.costGrid()->setCurrentIndex(w.costs()->index(0, 1));
    whenModal(QStringLiteral("frm_A_FHazine"), [&](QWidget *d) {
        Closing closing{d};
        auto *dialog = static_cast<frm_A_FHazine *>(d);
        // The dialog splits the stored -50,000 into a plain amount and a sign in the list, and
        // joins them again on Save.
        QCOMPARE(dialog->amountBox()->amount(), qint64(50000));
        QCOMPARE(dialog->signList()->currentText(), FaktorTexts::SignSubtract);
        QCOMPARE(dialog->textBox()->maxLength(), 100);
        // Only the sign changes, from subtract to add, so the amount must come back as +50,000 in
        // the same row.
        dialog->signList()->setCurrentIndex(0);
        QTest::mouseClick(button(d, "cmdSave"), Qt::LeftButton);
    });
    enter(w.costGrid());
    QCOMPARE(w.costs()->rowCount(), 1);
    QCOMPARE(w.costs()->cost(0).amount, qint64(50000));
    QCOMPARE(qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("txtHazine")))->amount(), qint64(50000));
    QTest::mouseClick(button(&w, "cmdHDelete"), Qt::LeftButton);
    QVERIFY(w.costs()->isEmpty());
    QCOMPARE(qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("txtHazine")))->amount(), qint64(0));

    // Cancel asks only with lines; No keeps them, Yes clears.
    answers.clear();
    QTest::mouseClick(button(&w, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(answers.count(), 0);
    // The Cancel above ended the entry, so a new one is started before a line is added.
    QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
    FaktorLine l;
    l.ID_K = m_b->item1;
    l.Code_K = code(m_b->item1);
    l.Num_K = 1;
    l.Price = 1000;
    w.lines()->put(l);
    // This No is used up by the next question; the second Cancel then gets the default Yes.
    answers.push(AnswerNo);
    QTest::mouseClick(button(&w, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(answers.lastPrompt(), FaktorTexts::LeaveUnsaved);
    QCOMPARE(w.lines()->rowCount(), 1);
    QVERIFY(w.editing());
    QTest::mouseClick(button(&w, "cmdCancel"), Qt::LeftButton);
    QVERIFY(w.lines()->isEmpty());
    QVERIFY(!w.editing());
    QCOMPARE(qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTJame")))->amount(), qint64(0));
}

void tst_faktor_windows::costTextAfterItsName_data()
{
    QTest::addColumn<bool>("replace"); // the started description selected and typed over
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("words typed on") << false << QStringLiteral("ارسال بار") << QStringLiteral("حمل ارسال بار");
    // The space typed by the person and the one that separates the words must not add up to two.
    QTest::newRow("a space typed first") << false << QStringLiteral(" ارسال بار") << QStringLiteral("حمل ارسال بار");
    // When nothing follows the name, no separating space may be left at its end.
    QTest::newRow("nothing typed") << false << QString() << QStringLiteral("حمل");
    QTest::newRow("typed over") << true << QStringLiteral("باربري") << QStringLiteral("باربري");
}

void tst_faktor_windows::costTextAfterItsName()
{
    // The description starts as the cost's name; what a person types on
    // after it is a word of its own, in the grid and in what is saved.
    QFETCH(bool, replace);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // As with the line dialog, Save writes into this model, so no invoice window is needed here.
    FaktorCostModel costs;
    frm_A_FHazine d(costs, -1);
    ShowForm(&d, false);
    Drive::activate(&d);
    QTest::keyClicks(d.kind()->codeBox(), QStringLiteral("1"));
    enter(d.kind()->codeBox());
    QTest::keyClicks(d.amountBox()->box(), QStringLiteral("500"));
    enter();
    d.signList()->hidePopup();
    enter(d.signList());
    QVERIFY(focusIn(d.textBox()));
    QCOMPARE(d.textBox()->text(), QStringLiteral("حمل"));
    if (replace) {
        Drive::type(d.textBox(), typed);
    } else {
        // End puts the cursor after the name and drops any selection, so the typed text is added
        // and does not replace the name.
        QTest::keyClick(d.textBox(), Qt::Key_End);
        Drive::typeOn(d.textBox(), typed);
    }
    enter(d.textBox());
    QTest::mouseClick(button(&d, "cmdSave"), Qt::LeftButton);
    QCOMPARE(costs.rowCount(), 1);
    // Checked in the stored cost and, below, in what the grid shows, since the two could differ.
    QCOMPARE(costs.cost(0).text, saved);
    QCOMPARE(costs.index(0, FaktorCostModel::ColText).data().toString(), saved);
    d.close();
}

// Creates a QApplication, which the widgets need. The moc output is included below it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_faktor_windows)
#include "tst_faktor_windows.moc"
