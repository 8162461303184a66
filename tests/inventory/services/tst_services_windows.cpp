/*
 * Drives the services windows as a user would, by finding controls by name, clicking buttons and
 * typing, then checks both what the windows show and what the book stores. Each test starts on its
 * own fixture, with the program's shared connection opened on that fixture's settings and the
 * shared globals set to a known period and user. Modal dialogs are handled by arming a driver
 * first and then clicking the button that opens them. Message boxes get their answers from a
 * script object that also records the prompts.
 */
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/services/PrintKhadamatFaktor.h"
#include "inventory/services/ServicesFixture.h"
#include "inventory/services/ServicesModule.h"
#include "inventory/services/ServicesTexts.h"
#include "inventory/services/frm_KH_KKhadamt.h"
#include "inventory/services/frm_KH_Khadamat.h"
#include "inventory/services/frm_KH_Setting.h"
#include "inventory/services/frm_KH_Sharh.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPdf.h"
#include "reports/ReportsModule.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_KH_KHadam.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_TNorek.h"
#include "ui/frmH_Sel_HPS.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The service invoice typed through its window and line dialog, saved with
// its voucher, edited, refused on a repeated number; the services settings
// window; the invoice printed to PDF and read back.
class tst_services_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedSavedEditedPrinted();
    void repeatedNumberOffersTheNext();
    void settingsWindow();
    void kindsWindow();

private:
    // The cast gives null when the control found is not a QPushButton. Callers use the result
    // unchecked, so the name must match a push button on the form.
    static QPushButton *button(QWidget *form, const char *name)
    {
        return qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
    }
    // The text boxes form a numbered group under one name, so a test picks one by its index, for
    // example 0 for the invoice number.
    static QLineEdit *text(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
    // What the invoice's line grid shows in a cell.
    static QString cell(const frm_KH_Khadamat &w, int row, int column)
    {
        // Reads the display role, so numbers come back as formatted text: 3 at 1000 reads "3,000",
        // not 3000.
        return w.grid()->model()->index(row, column).data().toString();
    }
    // The row is what matters here: cmdSEdit and cmdSDelete act on the current row, so this has to
    // run before they are clicked.
    static void select(frm_KH_Khadamat &w, int row) { w.grid()->setCurrentIndex(w.grid()->model()->index(row, 3)); }
    // Types lines into the line dialog ("kind|text|quantity|price" each)
    // and closes it.
    static void typeLines(const QStringList &lines, QStringList *prompts = nullptr)
    {
        // Call this before the click that opens the dialog. That click does not return until the
        // modal dialog closes, so the typing has to be armed beforehand.
        Drive::whenModal(QStringLiteral("frm_KH_KKhadamt"), [lines, prompts](QWidget *w) {
            auto *d = static_cast<frm_KH_KKhadamt *>(w);
            for (const QString &l : lines) {
                // Each line needs all four parts, since p[0] to p[3] are read without a check, and
                // the text itself cannot contain the separator.
                const QStringList p = l.split(QLatin1Char('|'));
                d->kind()->SetCode_KHS(p[0].toLongLong());
                d->textBox()->setText(p[1]);
                d->quantityBox()->setText(p[2]);
                d->priceBox()->SetText(p[3]);
                // The dialog stays open after a save, so the next line overwrites the boxes. This
                // also clears away the values of a line that was refused.
                QTest::mouseClick(button(d, "cmdSave"), Qt::LeftButton);
            }
            QTest::mouseClick(button(d, "cmdExit"), Qt::LeftButton);
        });
    }
    qint64 value(const QString &sql, const QVariantList &v = {}) { return m_f->value(sql, v); }

    // Lives as long as the test object, so all tests share this folder, while m_f is made anew for
    // each one.
    QTemporaryDir m_home;
    std::unique_ptr<ServicesFixture> m_f;
};

// Builds the state every test relies on. The home folder is set before the fixture is made, and
// the shared connection is closed before it is opened on the new fixture's settings, so nothing is
// left pointing at an earlier book. A failed check here keeps the test function from running.
void tst_services_windows::init()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_f = std::make_unique<ServicesFixture>();
    QVERIFY(m_f->ok);
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_f->t.settings()));
    PickerData::setConnection(&FiscalConnection());
    InstallAccountsModule();
    InstallReportsModule();
    InstallMastersModule();
    InstallServicesModule();
    // The windows take their voucher chooser from this program-wide setting; tests that save an
    // invoice directly pass the same kind of chooser by hand.
    SetProgramAutoSanadChooser(NewVoucherChooser());
    // The invoice dates written by the tests, such as 1393/08/01, and Today all lie inside this
    // period.
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    Today = QStringLiteral("1393/08/05");
    UserId = 2;
    // A shared id left by another test would otherwise carry over into the next window.
    Documents().CurKhadamatID = 0;
}

// Undoes the global state even when a test stopped early at a failed check. The pickers let go of
// the connection before it is closed, and it is closed before the fixture that supplied its
// settings is destroyed.
void tst_services_windows::cleanup()
{
    SetPrintDialogHandler({});
    Sql::SetFaultInjector({});
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

// Follows one invoice through its whole life: typed, saved, edited, left with changes pending, and
// printed. The blocks build on each other, because the id from the first save is reopened by the
// later ones and its final amounts are expected in the PDF.
void tst_services_windows::typedSavedEditedPrinted()
{
    ScriptedMessages answers({}, AnswerYes);
    // Checks only that the hook has been filled in by now; no window is opened through it.
    QVERIFY(Invoices().OpenKhSharhWindow);
    qint64 id = 0;
    {
        frm_KH_Khadamat w(FiscalConnection(), nullptr);
        ShowForm(&w, false);
        QVERIFY(!button(&w, "cmdSave")->isEnabled());
        QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
        QVERIFY(button(&w, "cmdSave")->isEnabled());
        // An empty book proposes the number 1; the boxes hold what their
        // columns hold.
        QCOMPARE(text(&w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(text(&w, 1)->maxLength(), 7);
        QCOMPARE(text(&w, 2)->maxLength(), 50);
        qobject_cast<Z_TNorek *>(FindControlElement(&w, QStringLiteral("Z_TNorek"), 0))->SetID_HT(m_f->party);

        // A quantity the column cannot hold is refused in the dialog.
        QStringList prompts;
        typeLines({QStringLiteral("10|تعمير پمپ|40000|1000"), QStringLiteral("10|تعمير پمپ|3|1000"),
                   QStringLiteral("30|مشاوره فني|2|200")});
        QTest::mouseClick(button(&w, "cmdSNew"), Qt::LeftButton);
        // The first prompt belongs to the first of the three lines, the one with quantity 40000.
        // That leaves two rows in the grid.
        QCOMPARE(answers.asked().at(0).prompt, ServicesTexts::QuantityTooLarge);
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        // Only code 30 was typed for the kind, so this column shows the name looked up for it, not
        // the line's own text "مشاوره فني".
        QCOMPARE(cell(w, 1, 2), QStringLiteral("مشاوره"));
        QCOMPARE(cell(w, 0, 6), QStringLiteral("3,000"));
        auto *total = qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTJame")));
        auto *discount = qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTTakh")));
        auto *payable = qobject_cast<Z_Price *>(FindControl(&w, QStringLiteral("TxTMandeh")));
        // 3 x 1000 + 2 x 200 = 3400.
        QCOMPARE(total->amount(), qint64(3400));
        // A discount above the total is emptied.
        discount->SetText(QStringLiteral("5000"));
        QCOMPARE(discount->amount(), qint64(0));
        QCOMPARE(payable->amount(), qint64(3400));
        discount->SetText(QStringLiteral("400"));
        QCOMPARE(payable->amount(), qint64(3000));
        text(&w, 2)->setText(QStringLiteral("سرويس دوره اي"));
        // Forgets the earlier prompts, so that the last prompt read below can only come from this
        // save.
        answers.clear();
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
        QCOMPARE(answers.lastPrompt(), QStringLiteral("اين سند در حسابداري ذخيره شد"));
        // Saved: browse mode, the invoice shown again from the book.
        QVERIFY(!button(&w, "cmdSave")->isEnabled());
        QVERIFY(button(&w, "cmdNew")->isEnabled());
        id = w.invoiceId();
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        QCOMPARE(total->amount(), qint64(3400));
        w.close();
        QCOMPARE(Documents().CurKhadamatID, qint64(0));
    }
    // Both sides of the voucher come to 3400: 3000 and the 400 discount against 400 and 3000 for
    // the two invoice lines.
    QCOMPARE(m_f->voucherLines(id), (QStringList{m_f->line(0, 3000, 0, m_f->heading), m_f->line(3, 400, 0),
                                                 m_f->line(5, 0, 400, 0, m_f->project), m_f->line(4, 0, 3000)}));

    // The document list opens it to edit: edit mode at once; a line changed
    // through the dialog keeps its row; the save reposts.
    Documents().CurKhadamatID = id;
    {
        frm_KH_Khadamat w(FiscalConnection(), nullptr, true);
        ShowForm(&w, false);
        QCOMPARE(w.windowTitle(), ServicesTexts::EditPrefix + ServicesTexts::InvoiceCaption);
        QVERIFY(button(&w, "cmdSave")->isEnabled());
        select(w, 0);
        // Written out instead of using typeLines, because it also checks that the dialog opens
        // filled with the stored line before changing the quantity.
        Drive::whenModal(QStringLiteral("frm_KH_KKhadamt"), [](QWidget *d) {
            auto *dialog = static_cast<frm_KH_KKhadamt *>(d);
            QCOMPARE(dialog->textBox()->text(), QStringLiteral("تعمير پمپ"));
            QCOMPARE(dialog->quantityBox()->text(), QStringLiteral("3"));
            dialog->quantityBox()->setText(QStringLiteral("5"));
            QTest::mouseClick(button(d, "cmdSave"), Qt::LeftButton);
            QTest::mouseClick(button(d, "cmdExit"), Qt::LeftButton);
        });
        QTest::mouseClick(button(&w, "cmdSEdit"), Qt::LeftButton);
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        QCOMPARE(cell(w, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(w, 0, 5), QStringLiteral("5"));
        QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
        QVERIFY(w.saved());
    }
    // 5 x 1000 + 2 x 200 - 400 = 5000. Had the first voucher's 3000 stayed beside the new one, the
    // sum would be 8000, so this also shows that the repost replaces the old lines.
    QCOMPARE(value(QStringLiteral("SELECT SUM(Bed) FROM SSanad WHERE ID_SA = ? AND ID_H = ?"), {id, m_f->accounts[0]}),
             qint64(5000));
    // Cancel on an invoice opened from the list closes the window at once.
    Documents().CurKhadamatID = id;
    {
        frm_KH_Khadamat w(FiscalConnection(), nullptr, true);
        ShowForm(&w, false);
        QTest::mouseClick(button(&w, "cmdCancel"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    // Once the dialog wrote a line it asks, as for any other invoice. A
    // deleted row leaves the others their numbers, an edited one keeps its
    // own and a new one takes the number of its place.
    Documents().CurKhadamatID = id;
    {
        frm_KH_Khadamat w(FiscalConnection(), nullptr, true);
        ShowForm(&w, false);
        select(w, 0);
        QTest::mouseClick(button(&w, "cmdSDelete"), Qt::LeftButton);
        QVERIFY(w.openedForEdit());
        // After the deletion the remaining line sits in row 0, so it has to be made current again
        // before it can be edited.
        select(w, 0);
        typeLines({QStringLiteral("20|نصب|1|700")});
        QTest::mouseClick(button(&w, "cmdSEdit"), Qt::LeftButton);
        typeLines({QStringLiteral("20|نصب|2|700")});
        QTest::mouseClick(button(&w, "cmdSNew"), Qt::LeftButton);
        // The rows were numbered 1 and 2. Deleting the first leaves 2, the edit keeps that 2, and
        // the new line lands in second place and gets 2 as well.
        QCOMPARE(cell(w, 0, 0) + QLatin1Char('|') + cell(w, 1, 0), QStringLiteral("2|2"));
        answers.clear();
        QTest::mouseClick(button(&w, "cmdCancel"), Qt::LeftButton);
        QCOMPARE(answers.lastPrompt(), ServicesTexts::LeaveUnsaved);
        // Nothing in this block is saved, so the stored invoice still has both original lines when
        // it is printed below.
        QVERIFY(w.isVisible());
    }

    // The print: the settings' title, the party, the lines, the totals and
    // the amount in words.
    const QString pdf = m_home.filePath(QStringLiteral("FKhadamat.pdf"));
    CurrentPrinter() = ProgramPrinter{QStringLiteral("Office-Laser"), 1, pdf};
    // Stands in for the print dialog and accepts at once, so no window waits for a user; cleanup
    // removes it.
    SetPrintDialogHandler([](QWidget *, const QString &) { return true; });
    // The amount passed is the payable after the edit, 5400 - 400 = 5000, and it must match the
    // figure and the words looked for below.
    QVERIFY(PrintKhadamatFaktor(nullptr, id, QStringLiteral("5000"), true));
    ReportPdf::keep(pdf);
    const QString printed = ReportPdf::text(pdf);
    QVERIFY2(!printed.isEmpty(), "pdftotext gave nothing");
    for (const QString &expected :
         {QStringLiteral("فاكتور خدمات"), QStringLiteral("مشتري"), QStringLiteral("تعمير پمپ"),
          QStringLiteral("مشاوره فني"), QStringLiteral("سرويس دوره اي"), QStringLiteral("5,400"),
          QStringLiteral("قابل پرداخت 5,000"), QStringLiteral("پنج هزار ريال")})
        QVERIFY2(printed.contains(ReportPdf::fold(expected)), qPrintable(expected + QStringLiteral("\n") + printed));
}

// Stores invoice 1 without a window, then types the same number into a new invoice. The save must
// be refused with a single question, and answering yes puts the next free number in the box.
void tst_services_windows::repeatedNumberOffersTheNext()
{
    ServiceInvoice stored;
    stored.code = 1;
    stored.date = QStringLiteral("1393/08/01");
    stored.partyId = m_f->party;
    stored.lines = {{10, QString(), QStringLiteral("x"), 5, 1}};
    const ServiceResult saved =
        SaveServiceInvoice(m_f->db(), stored, AskServiceInvoiceVoucher(m_f->db(), stored, NewVoucherChooser()));
    QVERIFY2(saved.ok, qPrintable(QString::number(int(saved.refusal)) + saved.failure.error.text()));
    // A snapshot of the book after the direct save; comparing it at the end proves that the
    // refused save wrote nothing.
    const QStringList before = m_f->all();
    ScriptedMessages answers({AnswerYes}, AnswerYes);
    frm_KH_Khadamat w(FiscalConnection(), nullptr);
    ShowForm(&w, false);
    QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
    QCOMPARE(text(&w, 0)->text(), QStringLiteral("2"));
    text(&w, 0)->setText(QStringLiteral("1"));
    qobject_cast<Z_TNorek *>(FindControlElement(&w, QStringLiteral("Z_TNorek"), 0))->SetID_HT(m_f->party);
    typeLines({QStringLiteral("20|نصب|1|700")});
    QTest::mouseClick(button(&w, "cmdSNew"), Qt::LeftButton);
    answers.clear();
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QVERIFY(!w.saved());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.lastPrompt(), ServicesTexts::DuplicateNumber);
    QCOMPARE(answers.asked().at(0).title, ServicesTexts::DuplicateTitle);
    QCOMPARE(text(&w, 0)->text(), QStringLiteral("2"));
    // Still in edit mode, so the user can save again under number 2.
    QVERIFY(button(&w, "cmdSave")->isEnabled());
    QCOMPARE(m_f->all(), before);
}

// Takes the settings through three saves: one refused for want of an account, one failing in the
// database, and one that succeeds.
void tst_services_windows::settingsWindow()
{
    ScriptedMessages answers({}, AnswerYes);
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM KH_Setting")));
    // A marker value, so that any early change of the company name shows up.
    CompanyName = QStringLiteral("قديم");
    frm_KH_Setting w(FiscalConnection(), nullptr);
    ShowForm(&w, false);
    // Without a row the defaults show.
    QCOMPARE(text(&w, 1)->text(), QStringLiteral("فاكتور خدمات"));
    text(&w, 0)->setText(QStringLiteral("شركت خدمات فني"));
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    // No account has been chosen yet, and that is refused with the same message as an account that
    // is not at the last level.
    QCOMPARE(answers.lastPrompt(), QStringLiteral("سند فقط در آخرين سطح حساب ثبت مي شود"));
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[3]);
    // A write that fails leaves the company name as it was.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("KH_Setting")); });
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    // Removed before the checks, because the count below names KH_Setting too.
    Sql::SetFaultInjector({});
    QVERIFY(w.isVisible());
    QCOMPARE(CompanyName, QStringLiteral("قديم"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM KH_Setting")), qint64(0));
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(CompanyName, QStringLiteral("شركت خدمات فني"));
    // Emza3 was never typed in this test, so the stored text, line break included, is the default
    // the window offered when there was no row.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM KH_Setting WHERE ID_H_KH_TK = ? AND Emza3 = ?"),
                   {m_f->accounts[3], QStringLiteral("مدير مالي\n")}),
             qint64(1));
}

// Covers adding a kind and the refusal to delete one in use, first in the kinds window and then in
// the selection list. The invoice saved at the start has a line of kind 30, which makes that kind
// undeletable.
void tst_services_windows::kindsWindow()
{
    ScriptedMessages answers({}, AnswerYes);
    ServiceInvoice used;
    used.code = 1;
    used.date = QStringLiteral("1393/08/01");
    used.partyId = m_f->party;
    used.lines = {{30, QString(), QStringLiteral("x"), 5, 1}};
    QVERIFY(SaveServiceInvoice(m_f->db(), used, AskServiceInvoiceVoucher(m_f->db(), used, NewVoucherChooser())));
    frm_KH_Sharh w(FiscalConnection(), nullptr);
    ShowForm(&w, false);
    QCOMPARE(w.windowTitle(), ServicesTexts::KindsCaption);
    QCOMPARE(w.grid()->rowCount(), 3);
    QTest::mouseClick(button(&w, "cmdNew"), Qt::LeftButton);
    // Digits only: letters typed into the code are dropped.
    QTest::keyClicks(text(&w, 0), QStringLiteral("4x0"));
    QCOMPARE(text(&w, 0)->text(), QStringLiteral("40"));
    text(&w, 1)->setText(QStringLiteral("حمل و نقل"));
    qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), 0))->SetID_H(m_f->accounts[6]);
    QTest::mouseClick(button(&w, "cmdSave"), Qt::LeftButton);
    QCOMPARE(value(QStringLiteral("SELECT ID_H FROM KH_SHarh WHERE Code_KHS = 40")), m_f->accounts[6]);
    QCOMPARE(w.grid()->rowCount(), 4);
    // A kind an invoice line names stays.
    for (int r = 0; r < w.grid()->rowCount(); ++r) {
        // Looks the row up by its code, so the test does not depend on the grid's order. A cell
        // without an item gives null, hence the first condition.
        if (w.grid()->item(r, 1) && w.grid()->item(r, 1)->text() == QLatin1String("30"))
            w.grid()->setCurrentCell(r, 1);
    }
    QCOMPARE(w.Cur_ID(), qint64(30));
    QTest::mouseClick(button(&w, "cmdDelete"), Qt::LeftButton);
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM KH_SHarh")), qint64(4));

    // The list of kinds deletes through the services engine: the kind the
    // invoice names is refused by the database, a free one goes.
    SelType = SelKhSharh;
    frmH_Sel_HPS list;
    // The code must be in the list: without a match the current row stays as it was, and the
    // delete would act on that one.
    const auto deleteKind = [&list](const QString &code) {
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.row(r).value(1).toString() == code)
                list.grid()->setCurrentIndex(list.grid()->model()->index(r, 2));
        }
        list.cmdDelete_Click();
    };
    answers.clear();
    deleteKind(QStringLiteral("30"));
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(list.rowCount(), 4);
    deleteKind(QStringLiteral("10"));
    // Counts the prompts of both deletions, since the answers were cleared before the first.
    QCOMPARE(answers.count(), 3);
    QCOMPARE(list.rowCount(), 3);
    // Of the two codes only 30 may remain, so a count of 1 together with the three rows above
    // means that 10 was deleted.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM KH_SHarh WHERE Code_KHS IN (10, 30)")), qint64(1));
}

// Supplies the main function with the application object that widgets need. The moc include
// follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_services_windows)
#include "tst_services_windows.moc"
