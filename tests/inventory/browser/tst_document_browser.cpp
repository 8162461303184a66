/*
 * Builds a complete book of documents in a temporary database, drives the real browser window by
 * clicks and keys, then compares what the grid shows with what the tables hold. init lays out the
 * book whose numbers the data tables below expect, so a changed price or date there changes
 * expected totals here. Checks read through db(), while the windows work through the program's
 * shared connection on the same settings. Program-wide state (current kind, rights, openers,
 * pickers, print handler) must be set or cleared between tests, which init, cleanup and
 * cleanupBook share. Tests that only read keep one book; the others each get a new one.
 */
#include "../../reports/ReportPdf.h"
#include "../invoices/engine/InvoiceBook.h"
#include "support/StatementFault.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/frm_A_SH_Barghasht.h"
#include "inventory/invoices/frm_A_SH_Faktor.h"
#include "inventory/services/ServicesModule.h"
#include "inventory/services/engine/ServiceInvoices.h"
#include "inventory/services/frm_KH_Khadamat.h"
#include "inventory/stock/NoteWindow.h"
#include "inventory/stock/StockModule.h"
#include "inventory/stock/engine/StockNotes.h"
#include "inventory/stock/frm_Z_SH.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/VouchersTexts.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportsModule.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/TableSnapshot.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The document browser over every kind: each kind's list as the window
// shows it, the search fields, delete with its questions first and one
// transaction (a permanent voucher refuses it, a failure anywhere keeps
// both document and voucher), and the kind's window opened for New and
// Edit with the list reloaded after a save.
class tst_document_browser : public QObject
{
    Q_OBJECT
private slots:
    // The test runner calls init and cleanup around every data row, not once for each function, so
    // a function with eight rows passes through init eight times.
    void init();
    void cleanup();
    void cleanupTestCase();
    // Slots run in the order they are declared. The three reading tests stand together at the top,
    // so the book is built once for all their rows; a changing test placed among them would force
    // another build.
    void browse_data();
    void browse();
    void search_data();
    void search();
    void listsReadFromTheRight_data();
    void listsReadFromTheRight();
    void deleteEachKind_data();
    void deleteEachKind();
    void permanentVoucherRefusesDelete_data();
    void permanentVoucherRefusesDelete();
    void soldGoodsKeepTheirPurchase();
    void failureInDeleteKeepsBoth_data();
    void failureInDeleteKeepsBoth();
    void invoiceEditorOpenedAndListReloaded();
    void invoiceEditedFromTheList_data();
    void invoiceEditedFromTheList();
    void noteEditedFromTheList_data();
    void noteEditedFromTheList();
    void newAndEditPassTheKindsRights_data();
    void newAndEditPassTheKindsRights();
    void cardOpensANoteByItsKindsRight();
    void printAndStatementFromTheList_data();
    void printAndStatementFromTheList();

private:
    // Rows shared by the tests that must hold for each kind alike. A test that can't apply to a
    // kind skips it itself, as permanentVoucherRefusesDelete does for the pro-forma invoice.
    static void kinds()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("purchase") << int(KindPurchase);
        QTest::newRow("sale") << int(KindSale);
        QTest::newRow("purchase return") << int(KindPurchaseReturn);
        QTest::newRow("sales return") << int(KindSalesReturn);
        QTest::newRow("pro-forma") << int(KindProForma);
        QTest::newRow("services") << int(KindServices);
        QTest::newRow("conversion note") << int(KindConversion);
        QTest::newRow("production note") << int(KindProduction);
    }
    // The documents' tables and the ledger, for "nothing changed".
    QStringList everything()
    {
        // Each pair is a table and its key column. Heads, their line tables and both voucher
        // tables are included, so a delete that removed just the lines, or just the voucher, shows
        // up as a difference between two snapshots.
        return TableSnapshot(db(), {{QStringLiteral("A_Faktor"), QStringLiteral("ID_F")},
                                    {QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")},
                                    {QStringLiteral("KH_Khadamat"), QStringLiteral("ID_KH")},
                                    {QStringLiteral("KH_KKhadamat"), QStringLiteral("ID_KK")},
                                    {QStringLiteral("A_Havale"), QStringLiteral("ID_AH")},
                                    {QStringLiteral("A_HavaleS"), QStringLiteral("ID_SAH")},
                                    {QStringLiteral("Sanad"), QStringLiteral("ID_S")},
                                    {QStringLiteral("SSanad"), QStringLiteral("ID_SS")}});
    }
    // The documents of a kind in list order: id.
    QList<qint64> ids(int kind)
    {
        // The order by number has to match the order of the browser's rows, because the tests pair
        // the first or last id here with the first or last row there.
        QList<qint64> out;
        // Service invoices have a table of their own. Notes share A_Havale and are told apart by
        // Noe, which is the kind less 3; invoices share A_Faktor, where Noe_F is the kind itself.
        const QString sql =
            kind == KindServices ? QStringLiteral("SELECT ID_KH FROM KH_Khadamat ORDER BY Code_KH")
            : (kind == KindConversion || kind == KindProduction)
                ? QStringLiteral("SELECT ID_AH FROM A_Havale WHERE Noe = %1 ORDER BY Code_AH").arg(kind - 3)
                : QStringLiteral("SELECT ID_F FROM A_Faktor WHERE Noe_F = %1 ORDER BY Code_F").arg(kind);
        Sql::forEach(db(), sql, {}, [&](const QSqlQuery &q) {
            out << q.value(0).toLongLong();
            return true;
        });
        return out;
    }
    // Counts the voucher lines that belong to one document. The id alone isn't enough: invoices,
    // services and notes are numbered in different tables, so the same id can occur in each, and
    // Source tells them apart. The count is 0 for a pro-forma invoice.
    qint64 voucherLines(int kind, qint64 id)
    {
        return m_b->one(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ? AND Source = ?"),
                        {id, DocumentSource(kind)});
    }
    // The numbers the list shows, in order.
    static QStringList numbers(const frm_A_SH_Faktor &w)
    {
        // The column of the number differs by kind, so it is taken from the kind's description.
        // The lookup is used without a check, so the window must have been made with a known kind.
        const int column = FindDocumentBrowserKind(w.kind())->numberColumn;
        QStringList out;
        for (int r = 0; r < w.rowCount(); ++r)
            out << w.cell(r, column);
        return out;
    }
    static void click(QWidget *form, const char *name) { Drive::click(form, name, Drive::Require::Present); }
    Database &db() { return m_b->db(); }
    void cleanupBook();

    QTemporaryDir m_home;
    // Null until the first init and again after cleanupBook; db() and the helpers above may be
    // called only between the two.
    std::unique_ptr<InvoiceBook> m_b;
    bool m_changed = true; // the last test may have changed the book
};

void tst_document_browser::init()
{
    // The lists and searches only read: they share one book.
    const QByteArray test = QTest::currentTestFunction();
    // A test named here must leave documents and vouchers as they are, since the next one sees the
    // same book. listsReadFromTheRight does add a production formula, but no browser list or
    // search checked here shows formulas.
    const bool reads = test == "browse" || test == "search" || test == "listsReadFromTheRight";
    if (reads && m_b && !m_changed)
        return;
    // From here a new book is built. For a changing test the flag is set before the test runs, so
    // cleanup drops the book even when the test stops halfway at a failed check.
    m_changed = !reads;
    cleanupBook();
    // Set before the book and the modules are created, so that whatever looks the variable up
    // during their setup finds the temporary directory.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_b = std::make_unique<InvoiceBook>();
    QVERIFY(m_b->ok);
    InvoiceBook &b = *m_b;
    // The rights tests switch single rights off in the shared UserRights table; granting
    // everything again here keeps that from reaching the next test.
    GrantAllRights();
    UserId = 1;
    // The dates used for the documents below, 1393/02/01 to 1393/04/02, all lie between these two.
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    CurFaktorKind = 0;
    // The shared connection may still be open on an earlier book, so it is closed before it is
    // opened on this one. Browser windows are created without a connection argument, and this is
    // how they come to see the same data as db().
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(b.t.settings()));
    PickerData::setConnection(&FiscalConnection());
    // Openers are cleared before the modules register theirs, so an opener put in place by a test,
    // such as the one holding references to that test's local variables, can't survive into
    // another.
    ClearOpeners();
    InstallAccountsModule();
    InstallReportsModule();
    InstallInvoicesModule();
    InstallServicesModule();
    InstallStockModule();
    // For saves made from the windows. The edit tests rely on it: saving a stored document again
    // must leave its number of voucher lines unchanged.
    SetProgramAutoSanadChooser(KeepVoucherChooser());

    // Invoices of every kind: purchases 1 and 12, sales 1 (taxed, with a
    // cost line) and 2, a return of each side, a pro-forma invoice.
    const auto save = [&](int kind, int number, const char *date, const QList<InvoiceLine> &lines,
                          const char *description, const char *serial) {
        // The lambda returns nothing because QVERIFY2 leaves by a plain return. Purchases are
        // saved before the sales, since the goods sold have to be in stock first.
        Invoice inv = b.invoice(kind, number, QLatin1String(date), lines);
        inv.description = QString::fromUtf8(description);
        inv.serial = QLatin1String(serial);
        if (kind == KindSale && number == 1) {
            inv.taxed = true;
            inv.costs << InvoiceCost{1, QStringLiteral("حمل"), 200};
        }
        // The goods come back at 1,000, the price both purchases paid for this item, and not at
        // the 1,500 they were sold for.
        if (kind == KindSalesReturn)
            inv.lines[0].returnedCost = 1000;
        InvoiceResult r;
        const qint64 id = b.save(inv, &r);
        QVERIFY2(id, qPrintable(r.message + r.failure.error.text()));
    };
    // This purchase supplies nearly all the stock. Later documents use up more of it than purchase
    // 12 could cover, so deleting it is refused, while purchase 12 can go.
    save(KindPurchase, 1, "1393/02/01", {InvoiceBook::line(b.item1, 10, 1000), InvoiceBook::line(b.item2, 10, 2000)},
         "خريد اول", "A1");
    save(KindPurchase, 12, "1393/02/02", {InvoiceBook::line(b.item1, 1, 1000)}, "خريد دوم", "A2");
    save(KindSale, 1, "1393/02/05", {InvoiceBook::line(b.item1, 2, 1500)}, "فروش نقدي", "B1");
    save(KindSale, 2, "1393/02/06", {InvoiceBook::line(b.item2, 1, 2500)}, "فروش دوم", "B2");
    save(KindPurchaseReturn, 1, "1393/02/07", {InvoiceBook::line(b.item2, 1, 2000)}, "برگشت خريد", "C1");
    save(KindSalesReturn, 1, "1393/02/08", {InvoiceBook::line(b.item1, 1, 1500)}, "برگشت فروش", "D1");
    save(KindProForma, 1, "1393/02/09", {InvoiceBook::line(b.item1, 1, 1700)}, "پيش فاكتور", "E1");

    // Two service invoices.
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO KH_SHarh (Code_KHS, Name_KHS, ID_H) VALUES (10, ?, ?)"),
                      {QStringLiteral("تعمير"), b.acc[InvoiceBook::Sales]})
                .ok);
    QVERIFY(Sql::exec(db(), QStringLiteral("INSERT INTO KH_Setting (ID_H_KH_TK) VALUES (?)"),
                      {b.acc[InvoiceBook::SalesDiscount]})
                .ok);
    // The code also serves as day, quantity and serial, so the two invoices differ in every
    // searched field but the party: 5 x 1,000 - 100 = 4,900 on 1393/03/05, and 6 x 1,000 - 100 =
    // 5,900 on 1393/03/06.
    for (const int code : {5, 6}) {
        ServiceInvoice s;
        s.code = code;
        s.date = QStringLiteral("1393/03/0%1").arg(code);
        s.partyId = b.party;
        s.description = code == 5 ? QStringLiteral("سرويس پمپ") : QStringLiteral("نصب");
        s.serial = QStringLiteral("S%1").arg(code);
        s.discount = 100;
        s.userId = 1;
        s.lines << ServiceLine{10, QString(), QStringLiteral("كار"), 1000, code};
        const ServiceResult r = SaveServiceInvoice(db(), s, AskServiceInvoiceVoucher(db(), s, NewVoucherChooser()));
        QVERIFY2(r, qPrintable(QString::number(int(r.refusal)) + r.failure.error.text()));
    }

    // A conversion note and a production note.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE A_Kala SET Vazn = 1")).ok);
    StockNote conversion;
    conversion.kind = ConversionNote;
    // The notes' own numbers are 3 and 4. The browser lists them as 13 and 24, with a leading
    // digit for the sort of note, while their edit windows show the bare number.
    conversion.number = 3;
    conversion.date = QStringLiteral("1393/04/01");
    conversion.description = QStringLiteral("برش");
    conversion.userId = 1;
    conversion.headItemId = b.item1;
    conversion.headQuantity = 2;
    conversion.headUnitWeight = 1;
    conversion.lines << NoteItemLine{b.item2, 2, 1};
    StockNote production;
    production.kind = ProductionNote;
    production.number = 4;
    production.date = QStringLiteral("1393/04/02");
    production.description = QStringLiteral("توليد");
    production.userId = 1;
    production.headItemId = b.item2;
    production.headQuantity = 1;
    production.lines << NoteItemLine{b.item1, 1, 0};
    // Each note is stored with a new voucher, so both have voucher lines that the delete and edit
    // tests can count.
    for (const StockNote &n : {conversion, production}) {
        const NoteResult r = SaveStockNote(db(), n, AskNoteVoucher(db(), n, NewVoucherChooser()));
        QVERIFY2(r, qPrintable(QString::number(int(r.refusal)) + r.failure.error.text()));
    }
}

void tst_document_browser::cleanup()
{
    // Done first and for every test: a failed check inside a fault run leaves the test at once,
    // and an injector left behind would make statements of the next test fail.
    Sql::SetFaultInjector({});
    if (m_changed)
        cleanupBook();
}

void tst_document_browser::cleanupTestCase()
{
    // cleanup keeps the book after a reading test, so a run that ends with one, for instance when
    // just that function is asked for, still has a book and an open connection to release here.
    cleanupBook();
}

void tst_document_browser::cleanupBook()
{
    // With no book there is nothing to undo. This lets init call it before the first build and
    // cleanupTestCase call it after cleanup has already done the work.
    if (!m_b)
        return;
    // Users go before what they use: the pickers let go of the shared connection, the connection
    // is closed, and the book that owns the database is destroyed last.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    ClearOpeners();
    m_b.reset();
}

void tst_document_browser::browse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    // The amount expected in the first row, with thousands separators as displayed. It stays empty
    // for the two notes, whose lists have no amount column.
    QTest::addColumn<QString>("firstAmount");
    QTest::addColumn<bool>("voucherShown");
    QTest::newRow("purchase") << int(KindPurchase) << QStringList{"1", "12"} << "30,000" << true;
    // Lines, cost line, tax and duty (9% and 3% of 3,000): the whole total.
    QTest::newRow("sale") << int(KindSale) << QStringList{"1", "2"} << "3,560" << true;
    QTest::newRow("purchase return") << int(KindPurchaseReturn) << QStringList{"1"} << "2,000" << true;
    QTest::newRow("sales return") << int(KindSalesReturn) << QStringList{"1"} << "1,500" << true;
    QTest::newRow("pro-forma: never a voucher") << int(KindProForma) << QStringList{"1"} << "1,700" << false;
    QTest::newRow("services: less the discount") << int(KindServices) << QStringList{"5", "6"} << "4,900" << true;
    QTest::newRow("conversion note") << int(KindConversion) << QStringList{"13"} << QString() << true;
    QTest::newRow("production note") << int(KindProduction) << QStringList{"24"} << QString() << true;
}

void tst_document_browser::browse()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    QFETCH(QString, firstAmount);
    QFETCH(bool, voucherShown);
    frm_A_SH_Faktor w(kind);
    // With false the call returns while the window is still open, so the test can go on to inspect
    // it.
    ShowForm(&w, false);
    QCOMPARE(CurFaktorKind, kind);
    QCOMPARE(w.windowTitle(), QStringLiteral("حذف و اصلاح ") + FaktorTitle(kind));
    QCOMPARE(numbers(w), shown);
    const DocumentBrowserKind *p = FindDocumentBrowserKind(kind);
    QVERIFY(p);
    if (p->amountColumn >= 0)
        QCOMPARE(w.cell(0, p->amountColumn), firstAmount);
    // Column 1 holds the voucher number and is empty for a document without a voucher, here the
    // pro-forma invoice.
    QCOMPARE(!w.cell(0, 1).isEmpty(), voucherShown);
    if (voucherShown) // the number of the voucher holding the document's lines
        QCOMPARE(w.cell(0, 1), DocumentVoucher(db(), p->source, ids(kind).first()).row.value(1).toString());
    // The last column is the row number, which counts from 1 and has nothing to do with the
    // document's number.
    QCOMPARE(w.cell(0, p->columns.size() - 1), QStringLiteral("1"));
    QVERIFY(w.grid()->isColumnHidden(0));
    // The first row is current as soon as the list opens. Tests further down press Delete, Edit or
    // Print without selecting a row and depend on this.
    QCOMPARE(w.currentId(), ids(kind).first());
    // With MV_SHOT_DIR set, a picture of the list for a look.
    if (qEnvironmentVariableIsSet("MV_SHOT_DIR")) {
        QTest::qWait(200);
        QVERIFY(w.grab().save(
            QDir(qEnvironmentVariable("MV_SHOT_DIR")).filePath(QStringLiteral("browser-%1.png").arg(kind))));
    }
    // The statement is offered for kinds with a party only.
    QCOMPARE(FindControl(&w, QStringLiteral("cmdBed"))->isVisibleTo(&w), bool(p->party));
    w.close();
    // Closing must reset the program-wide kind, or code that reads it later would take the browser
    // to be still open.
    QCOMPARE(CurFaktorKind, 0);
}

void tst_document_browser::listsReadFromTheRight_data()
{
    // A kind alone opens its document browser; a list names another window.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("list");
    QTest::newRow("purchase") << int(KindPurchase) << QString();
    QTest::newRow("sale") << int(KindSale) << QString();
    QTest::newRow("purchase return") << int(KindPurchaseReturn) << QString();
    QTest::newRow("sales return") << int(KindSalesReturn) << QString();
    QTest::newRow("pro-forma") << int(KindProForma) << QString();
    QTest::newRow("services") << int(KindServices) << QString();
    QTest::newRow("conversion note") << int(KindConversion) << QString();
    QTest::newRow("production note") << int(KindProduction) << QString();
    QTest::newRow("return picker: invoices") << int(KindSalesReturn) << "invoices";
    QTest::newRow("return picker: lines") << int(KindSalesReturn) << "lines";
    QTest::newRow("production formulas") << 0 << "formulas";
}

// Every list filled from a statement that names its columns from the left
// reads from the right: the row number at the right edge, the first row 1.
void tst_document_browser::listsReadFromTheRight()
{
    QFETCH(int, kind);
    QFETCH(QString, list);
    std::unique_ptr<FormBase> window;
    QTableView *grid = nullptr;
    if (list == QLatin1String("formulas")) {
        // Puts at least one row in the formula list, since the check on the first row needs it.
        // The conflict clause makes the insert harmless when the shared book already holds formula
        // 1.
        QVERIFY(Sql::exec(db(),
                          QStringLiteral("INSERT INTO A_Sabad (Code_Sb, Date_Sb, Name_Sb, Matn, BGN, ID_U) "
                                         "VALUES (1, '1393/01/02', ?, ?, 0, 1) ON CONFLICT DO NOTHING"),
                          {QStringLiteral("ميز"), QStringLiteral("چوبي")})
                    .ok);
        auto *w = new frm_Z_SH(db(), false);
        window.reset(w);
        grid = w->findChild<QTableView *>(QStringLiteral("MSH"));
    } else if (!list.isEmpty()) {
        auto *w = new frm_A_SH_Barghasht(db(), kind, m_b->party);
        window.reset(w);
        grid = w->invoices();
    } else {
        auto *w = new frm_A_SH_Faktor(kind);
        window.reset(w);
        grid = w->grid();
    }
    ShowForm(window.get(), false);
    // The picker's second list is filled by its Next step, which needs the window shown and an
    // invoice to go on from. The grid under test is then the list of lines and no longer the list
    // of invoices.
    if (list == QLatin1String("lines")) {
        auto *picker = static_cast<frm_A_SH_Barghasht *>(window.get());
        picker->cmdNext_Click();
        grid = picker->lines();
        QVERIFY(grid->isVisible());
    }
    // Lets pending layout work finish, because the scroll range read below depends on the final
    // column widths and window size.
    QCoreApplication::processEvents();
    QVERIFY(grid && grid->model());
    QVERIFY(grid->model()->rowCount() > 0);
    // The column is found by where it stands on screen, not by its index, because the model's
    // column order and the order seen can differ in a list that reads from the right.
    const int right = Drive::rightEdgeColumn(grid);
    QCOMPARE(grid->model()->headerData(right, Qt::Horizontal).toString(), QStringLiteral("رديف"));
    QCOMPARE(grid->model()->index(0, right).data().toString(), QStringLiteral("1"));
    // In sight whole: no sideways scroll at the window's opening size.
    QVERIFY2(grid->horizontalScrollBar()->maximum() == 0,
             qPrintable(QString::number(grid->horizontalScrollBar()->maximum())));
    window->close();
}

void tst_document_browser::search_data()
{
    QTest::addColumn<int>("kind");
    // An index into the window's list of search fields, which depends on the kind: invoices have
    // number, description, date, total, party and serial; notes have number, date and description.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Digits are read up to the first other character, so 12ab searches for 12. Purchase 1 must
    // not appear, which shows that the number is matched whole.
    QTest::newRow("number, leading digits") << int(KindPurchase) << 0 << "12ab" << QStringList{"12"};
    QTest::newRow("number, Persian digits") << int(KindPurchase) << 0 << "۱۲" << QStringList{"12"};
    QTest::newRow("description contains") << int(KindPurchase) << 1 << "دوم" << QStringList{"12"};
    QTest::newRow("date as stored") << int(KindSale) << 2 << "1393/02/06" << QStringList{"2"};
    QTest::newRow("total as listed, costs and taxes in") << int(KindSale) << 3 << "3,560" << QStringList{"1"};
    // 3,000 is the sum of the lines of sale 1 without its costs and taxes. The search works on the
    // listed 3,560, so the smaller figure finds no sale.
    QTest::newRow("total without them finds nothing") << int(KindSale) << 3 << "3000" << QStringList{};
    QTest::newRow("party contains") << int(KindSalesReturn) << 4 << "مشتر" << QStringList{"1"};
    QTest::newRow("serial") << int(KindPurchase) << 5 << "A2" << QStringList{"12"};
    QTest::newRow("a quote is only text") << int(KindPurchase) << 1 << "' OR 1=1 --" << QStringList{};
    QTest::newRow("empty text clears") << int(KindPurchase) << 1 << "" << QStringList{"1", "12"};
    QTest::newRow("services number") << int(KindServices) << 0 << "6" << QStringList{"6"};
    // Typed without the separator, while the sale above is searched with one; both forms have to
    // match the displayed total.
    QTest::newRow("services total as listed") << int(KindServices) << 3 << "5900" << QStringList{"6"};
    QTest::newRow("services party") << int(KindServices) << 4 << "مشتري" << QStringList{"5", "6"};
    QTest::newRow("note number as listed") << int(KindConversion) << 0 << "13" << QStringList{"13"};
    QTest::newRow("note date") << int(KindProduction) << 1 << "1393/04/02" << QStringList{"24"};
    // This is the description of the conversion note. Searching the production notes for it finds
    // nothing, which shows that the search stays within its kind.
    QTest::newRow("note description") << int(KindProduction) << 2 << "برش" << QStringList{};
}

void tst_document_browser::search()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    w.fieldList()->setCurrentIndex(field);
    w.searchBox()->setText(text);
    click(&w, "cmdFind");
    QCOMPARE(numbers(w), shown);
    w.close();
}

void tst_document_browser::deleteEachKind_data()
{
    kinds();
}

void tst_document_browser::deleteEachKind()
{
    QFETCH(int, kind);
    ScriptedMessages answers({}, AnswerYes);
    const QList<qint64> before = ids(kind);
    // The last document is deleted, not the first, because the goods of purchase 1 have been sold
    // and its delete would be refused.
    const qint64 id = before.last();
    const bool posted = DocumentSource(kind) > 0;
    // Checked before the delete, so that the count of 0 afterwards proves the voucher lines were
    // removed and had not been absent from the start.
    QCOMPARE(voucherLines(kind, id) > 0, posted);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    w.grid()->setCurrentIndex(w.grid()->model()->index(w.rowCount() - 1, 0));
    const int rows = w.rowCount();
    // The number is read before the click, because the row is gone by the time the question that
    // names it is checked.
    const QString number = numbers(w).last();
    click(&w, "cmdDelete");
    // The questions: go on, delete the document, and its voucher.
    QCOMPARE(answers.count(), posted ? 3 : 2);
    QCOMPARE(answers.asked().at(1).prompt, QStringLiteral("آيا مايل به حذف ") +
                                               FindDocumentBrowserKind(kind)->deleteName + number +
                                               QStringLiteral(" هستيد؟"));
    QCOMPARE(ids(kind), before.mid(0, before.size() - 1));
    QCOMPARE(voucherLines(kind, id), qint64(0));
    QCOMPARE(w.rowCount(), rows - 1);
    w.close();
}

void tst_document_browser::permanentVoucherRefusesDelete_data()
{
    kinds();
}

void tst_document_browser::permanentVoucherRefusesDelete()
{
    QFETCH(int, kind);
    if (kind == KindProForma)
        QSKIP("a pro-forma invoice has no voucher");
    const qint64 id = ids(kind).first();
    // BGN 3 marks a voucher as permanent. Just the voucher holding this document's lines is
    // changed, found through the line table by id and source.
    QVERIFY(Sql::exec(db(),
                      QStringLiteral("UPDATE Sanad SET BGN = 3 WHERE ID_S IN (SELECT ID_S FROM SSanad WHERE ID_SA = ? "
                                     "AND Source = ?)"),
                      {id, DocumentSource(kind)})
                .ok);
    const QStringList before = everything();
    // Every question would be answered with yes, so an unchanged book is due to the refusal and
    // not to a declined question.
    ScriptedMessages answers({}, AnswerYes);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), QString::fromUtf16(VText::PermanentVoucher));
    QCOMPARE(everything(), before);
    // The engine refuses it as well when the window's look came too early.
    QCOMPARE(int(FindDocumentBrowserKind(kind)->remove(db(), id).outcome), int(BrowserDeletion::Permanent));
    QCOMPARE(everything(), before);
    w.close();
}

// A purchase whose goods were sold stays: the stock message, naming the
// item, and nothing removed.
void tst_document_browser::soldGoodsKeepTheirPurchase()
{
    const QStringList before = everything();
    // Without purchase 1, item 1 has just the 1 piece of purchase 12, but sale 1 took 2 on
    // 1393/02/05. The stock check has to find this and undo or withhold the delete.
    const BrowserDeletion r = FindDocumentBrowserKind(KindPurchase)->remove(db(), ids(KindPurchase).first());
    QCOMPARE(int(r.outcome), int(BrowserDeletion::Refused));
    QCOMPARE(r.message, QStringLiteral("موجودي كالا يك كمتر از حواله است"));
    QCOMPARE(everything(), before);
}

void tst_document_browser::failureInDeleteKeepsBoth_data()
{
    kinds();
}

void tst_document_browser::failureInDeleteKeepsBoth()
{
    QFETCH(int, kind);
    // The first purchase's goods were sold: its delete is refused.
    const qint64 id = kind == KindPurchase ? ids(kind).last() : ids(kind).first();
    const DocumentBrowserKind *p = FindDocumentBrowserKind(kind);
    const QStringList before = everything();
    // The delete is repeated with a different statement failing each time, until a run ends before
    // its fault is reached. Each failed run must restore the book fully, since the next one
    // deletes the same document again.
    const int statements = FailEachStatement(
        [&](StatementFault &fault) {
            // The fault covers the removal alone, so the snapshot taken afterwards is not hit by
            // it.
            const BrowserDeletion r = fault.during([&] { return p->remove(db(), id); });
            QVERIFY(!db().inTransaction());
            // The fault lay beyond the last statement, so this run was an undisturbed delete and
            // must have succeeded. The checks after the loop look at its result.
            if (!fault.reached()) {
                QCOMPARE(int(r.outcome), int(BrowserDeletion::Deleted));
                return;
            }
            QVERIFY2(r.outcome == BrowserDeletion::Failed, fault.where());
            QCOMPARE(everything(), before);
        },
        59);
    QVERIFY(statements >= 2);
    QCOMPARE(ids(kind).contains(id), false);
    QCOMPARE(voucherLines(kind, id), qint64(0));
}

void tst_document_browser::invoiceEditorOpenedAndListReloaded()
{
    // The invoice editor's opener, as the editor's module registers it:
    // it sees the kind, the invoice and the edit flag, and saves or not.
    struct Seen
    {
        int kind = -1;
        qint64 id = -1;
        bool forEdit = false;
    } seen;
    bool save = false;
    // Replaces the opener the invoices module registered in init. It holds references to local
    // variables, so it may not outlive this test; cleanup clears it.
    SetOpener(QStringLiteral("frm_A_Faktor"), [&](QWidget *, bool, int kind) {
        seen = {CurFaktorKind, Documents().CurFaktorID, Documents().OpenedForEdit};
        Q_UNUSED(kind);
        // The text is changed on every call, saved or not. The list therefore shows the old text
        // when it was not reloaded and x when it was, which makes the reload itself visible.
        Sql::exec(FiscalConnection(), QStringLiteral("UPDATE A_Faktor SET Matn = 'x' WHERE Noe_F = 2"));
        Documents().FaktorSaved = save;
        CurFaktorKind = 0; // as a document window does when it closes
    });
    frm_A_SH_Faktor w(KindSale);
    ShowForm(&w, false);
    const qint64 first = ids(KindSale).first();

    // Edit without a save: no reload, the flag back to false.
    QTest::keyClick(w.grid(), Qt::Key_Return);
    QCOMPARE(seen.kind, int(KindSale));
    QCOMPARE(seen.id, first);
    QVERIFY(seen.forEdit);
    QVERIFY(!Documents().OpenedForEdit);
    // The opener set the kind to 0, so the browser has to put its own kind back after the editor
    // closes; otherwise the New below would start without a kind.
    QCOMPARE(CurFaktorKind, int(KindSale));
    QCOMPARE(w.cell(0, 2), QStringLiteral("فروش نقدي"));

    // New with a save: a new invoice of the same kind, the list reloaded.
    save = true;
    click(&w, "cmdNew");
    QCOMPARE(seen.kind, int(KindSale));
    // An id of 0 stands for a new invoice. The -1 that seen starts with would mean that the opener
    // was not called at all.
    QCOMPARE(seen.id, qint64(0));
    QVERIFY(!seen.forEdit);
    QCOMPARE(w.cell(0, 2), QStringLiteral("x"));
    QCOMPARE(CurFaktorKind, int(KindSale));
    w.close();
}

void tst_document_browser::invoiceEditedFromTheList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("window");
    QTest::newRow("purchase") << int(KindPurchase) << "frm_A_Faktor";
    QTest::newRow("sale") << int(KindSale) << "frm_A_Faktor";
    QTest::newRow("purchase return") << int(KindPurchaseReturn) << "frm_A_Faktor";
    QTest::newRow("sales return") << int(KindSalesReturn) << "frm_A_Faktor";
    QTest::newRow("pro-forma") << int(KindProForma) << "frm_A_Faktor";
    QTest::newRow("services") << int(KindServices) << "frm_KH_Khadamat";
}

void tst_document_browser::invoiceEditedFromTheList()
{
    // The kind's own window, opened on the list's row by Edit: saved again,
    // the list shows the change and neither lines nor voucher lines are
    // doubled.
    QFETCH(int, kind);
    QFETCH(QString, window);
    const bool services = kind == KindServices;
    ScriptedMessages answers({}, AnswerYes);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    const qint64 id = ids(kind).first();
    const QString countLines = services ? QStringLiteral("SELECT COUNT(*) FROM KH_KKhadamat WHERE ID_KH = ?")
                                        : QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ?");
    // Line and voucher counts are taken before the edit, because a save that added the rows again
    // without removing the old ones would double them.
    const qint64 lines = m_b->one(countLines, {id});
    const qint64 posted = voucherLines(kind, id);
    QCOMPARE(posted > 0, kind != KindProForma);
    // The service invoice window keeps it itself.
    const auto forEditFlag = [services](QWidget *editor) {
        return services ? static_cast<frm_KH_Khadamat *>(editor)->openedForEdit() : Documents().OpenedForEdit;
    };
    qint64 loaded = -1;
    bool forEdit = false;
    // Set up before the click, because the click doesn't return until the modal editor is closed;
    // the steps inside run while it is open.
    Drive::whenModal(window, [&](QWidget *editor) {
        loaded = services ? Documents().CurKhadamatID : Documents().CurFaktorID;
        forEdit = forEditFlag(editor);
        auto *description = qobject_cast<QLineEdit *>(FindControlElement(editor, QStringLiteral("TxT"), 2));
        description->setText(QStringLiteral("اصلاح شده"));
        click(editor, "cmdSave");
        click(editor, "cmdExit");
    });
    click(&w, "cmdEdit");
    QCOMPARE(loaded, id);
    QVERIFY(forEdit);
    QVERIFY(services || !Documents().OpenedForEdit);
    QCOMPARE(w.cell(0, 2), QStringLiteral("اصلاح شده"));
    QCOMPARE(m_b->one(countLines, {id}), lines);
    QCOMPARE(voucherLines(kind, id), posted);
    QCOMPARE(CurFaktorKind, kind);
    // The next window, a new document, is not one opened to edit.
    Drive::whenModal(window, [&](QWidget *editor) {
        forEdit = forEditFlag(editor);
        click(editor, "cmdExit");
    });
    click(&w, "cmdNew");
    QVERIFY(!forEdit);
    w.close();
}

void tst_document_browser::newAndEditPassTheKindsRights_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("stored");
    QTest::newRow("new service invoice") << int(KindServices) << "frm_KH_Khadamat" << false;
    QTest::newRow("stored service invoice") << int(KindServices) << "frm_KH_Khadamat" << true;
    QTest::newRow("new conversion note") << int(KindConversion) << "frm_A_Havaleh" << false;
    QTest::newRow("stored production note") << int(KindProduction) << "frm_A_HTolod" << true;
}

void tst_document_browser::cardOpensANoteByItsKindsRight()
{
    // The stock card's drill-down opens a stored note by its id: the right
    // to edit stored notes of its kind governs it too.
    const qint64 id = ids(KindConversion).first();
    const ActionRight *right = FindActionRight(QLatin1String(FindDocumentKind(KindConversion)->storedAction));
    QVERIFY(right);
    // Positions count from 1 and the string from 0, hence the - 1. The character 0 takes away this
    // single right and leaves the others granted.
    UserRights[right->family][right->position - 1] = QLatin1Char('0');
    ScriptedMessages messages;
    const Drive::ModalCloser editor(QStringLiteral("frm_A_Havaleh"));
    const ActionOpener note = FindOpener(QStringLiteral("StockNote"));
    QVERIFY(note);
    // Called as the stock card would call it, without a parent window and with the note's id, so
    // the browser and its own checks play no part.
    note(nullptr, true, int(id));
    QCOMPARE(messages.lastPrompt(), CoreTexts::NoRightToOpen);
    QCOMPARE(editor.seen, 0);
}

void tst_document_browser::newAndEditPassTheKindsRights()
{
    // The list needs the right to edit stored documents; New and Edit each
    // pass their own menu item's right as well, for every kind.
    QFETCH(int, kind);
    QFETCH(QString, window);
    QFETCH(bool, stored);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    const DocumentKindInfo *info = FindDocumentKind(kind);
    const ActionRight *right = FindActionRight(QLatin1String(stored ? info->storedAction : info->newAction));
    QVERIFY(right);
    // The right is taken away after the list is open, since opening the list needs the right to
    // stored documents itself, and the test is about the buttons.
    UserRights[right->family][right->position - 1] = QLatin1Char('0');
    ScriptedMessages messages;
    // Watches for the editor and closes it, so that a missing check shows up as a count above 0
    // and doesn't leave the test waiting in a modal window.
    const Drive::ModalCloser editor(window);
    click(&w, stored ? "cmdEdit" : "cmdNew");
    QCOMPARE(messages.lastPrompt(), CoreTexts::NoRightToOpen);
    QCOMPARE(editor.seen, 0);
    w.close();
}

void tst_document_browser::noteEditedFromTheList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("number");
    QTest::newRow("conversion note") << int(KindConversion) << "frm_A_Havaleh"
                                     << "3";
    QTest::newRow("production note") << int(KindProduction) << "frm_A_HTolod"
                                     << "4";
}

void tst_document_browser::noteEditedFromTheList()
{
    QFETCH(int, kind);
    QFETCH(QString, window);
    QFETCH(QString, number);
    ScriptedMessages answers({}, AnswerYes);
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    const qint64 id = ids(kind).first();
    const qint64 posted = voucherLines(kind, id);
    QString shownNumber;
    Drive::whenModal(window, [&](QWidget *editor) {
        auto *note = static_cast<NoteWindow *>(editor);
        // The editor shows the note's own number, 3 or 4, not the 13 or 24 of the list.
        shownNumber = note->field(0)->text();
        note->field(1)->setText(QStringLiteral("برش ورق"));
        click(editor, "cmdSave");
        click(editor, "cmdExit");
    });
    click(&w, "cmdEdit");
    QCOMPARE(shownNumber, number);
    QCOMPARE(w.cell(0, 2), QStringLiteral("برش ورق"));
    QCOMPARE(voucherLines(kind, id), posted);
    QCOMPARE(CurFaktorKind, kind);

    // New, closed without a save: no reload, the browser keeps its kind.
    Drive::whenModal(window, [&](QWidget *editor) { click(editor, "cmdExit"); });
    click(&w, "cmdNew");
    // The book holds one note of each kind, so one row means that nothing was added by a window
    // closed without saving.
    QCOMPARE(w.rowCount(), 1);
    QCOMPARE(CurFaktorKind, kind);
    w.close();
}

void tst_document_browser::printAndStatementFromTheList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sale printed") << int(KindSale) << "cmdPrint" << QStringList{"فروش", "3,000"};
    QTest::newRow("service invoice printed") << int(KindServices) << "cmdPrint" << QStringList{"سرويس", "4,900"};
    QTest::newRow("production note printed") << int(KindProduction) << "cmdPrint" << QStringList{"توليد"};
    // The service invoice's party comes from its own table.
    QTest::newRow("service party's statement") << int(KindServices) << "cmdBed" << QStringList{"مشتري", "4,900"};
    // Purchases 30,000 and 1,000 less the sales 3,560 and 2,500 and the
    // purchase return 2,000 come before the three newest lines.
    QTest::newRow("sale party's statement")
        << int(KindSale) << "cmdBed" << QStringList{"مشتري", "22,940", "1,500", "5,900"};
}

void tst_document_browser::printAndStatementFromTheList()
{
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    // The statement counts definitive vouchers.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE Sanad SET BGN = 2")).ok);
    ScriptedMessages answers({}, AnswerYes);
    const QString file = QDir(m_b->t.tempPath()).filePath(QStringLiteral("browser.pdf"));
    CurrentPrinter().outputFile = file;
    // Takes the place of the print dialog: it accepts the proposed title and returns true to go
    // ahead, so no dialog waits for a user.
    SetPrintDialogHandler([](QWidget *, const QString &title) {
        PrintTitle = title;
        return true;
    });
    frm_A_SH_Faktor w(kind);
    ShowForm(&w, false);
    // The preview prints to the file and closes.
    Drive::whenModal(QStringLiteral("frmRPT"), [](QWidget *preview) {
        if (auto *pages = preview->findChild<QPrintPreviewWidget *>())
            pages->print();
        preview->close();
    });
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole click, including the modal preview.
    click(&w, button.toLatin1().constData());
    // The handler and the output file are program-wide. They are reset before the first check on
    // the result, because a failed check leaves the function and would skip the reset.
    SetPrintDialogHandler({});
    CurrentPrinter().outputFile.clear();
    w.close();
    // When no file was written, the last message the program showed is printed as the likely
    // reason.
    QVERIFY2(QFile::exists(file), qPrintable(answers.lastPrompt()));
    ReportPdf::keep(file);
    const QString text = ReportPdf::text(file);
    // Expected text is folded before the comparison, to give it the same form as the text taken
    // from the PDF.
    for (const QString &e : expected)
        QVERIFY2(text.contains(ReportPdf::fold(e)), qPrintable(e + QStringLiteral(" in ") + text));
}

// Creates the QApplication that the windows need and runs the slots. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_document_browser)
#include "tst_document_browser.moc"
