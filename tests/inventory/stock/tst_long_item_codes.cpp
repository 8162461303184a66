/*
 * Types a twelve-character item code into seven windows, then follows that item through purchase,
 * sale, return, conversion and the stock report. Each test function and data row gets a fresh
 * InvoiceBook from init, and FiscalConnection is opened on the same settings, so the windows and
 * the direct SQL look at one database. In the month test the dialogs fill a line model; save hands
 * the model to the engine, and stock reads the effect back. The item levels have to be in the
 * tables before ReloadItemLevels runs, and that before a window is made.
 */
#include "inventory/invoices/engine/InvoiceBook.h"

#include "core/Connections.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorLine.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/frm_A_B_Kala.h"
#include "inventory/invoices/frm_A_NKala.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/stock/Gfrm_A_Forosh.h"
#include "inventory/stock/Gfrm_A_Kala.h"
#include "inventory/stock/Gfrm_A_Kartex.h"
#include "inventory/stock/Gfrm_A_SodKala.h"
#include "inventory/stock/HavaleLine.h"
#include "inventory/stock/StockModule.h"
#include "inventory/stock/engine/StockReports.h"
#include "inventory/stock/frm_A_Havaleh.h"
#include "inventory/stock/frm_A_Havaleh_N.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Kala.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A book whose item levels are 2, 2 and 3 long: its item codes have twelve
// characters (warehouse 2, the levels, item 3). One item is bought, sold,
// returned, converted and reported, its code typed key by key into every
// box that holds an item code.
class tst_long_item_codes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boxesTakeTheWholeCode_data();
    void boxesTakeTheWholeCode();
    void oneItemThroughTheMonth();

private:
    // Shown and active, as a person has it.
    static void showActive(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // QVERIFY in a helper leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    static bool focusIn(QWidget *w)
    {
        // A control such as a picker or the price box holds the focus in a box inside it, so a
        // child of w counts too.
        QWidget *f = w->window()->focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // With no argument the key goes to the widget that has the focus, which is null unless a
    // window is active; hence showActive before it.
    static void enter(QWidget *w = nullptr) { QTest::keyClick(w ? w : QApplication::focusWidget(), Qt::Key_Return); }
    // An item line typed into the invoice line dialog: code, Enter through
    // the unit option, quantity, price, discount, Save.
    void typeLine(frm_A_NKala *d, const QString &quantity, const QString &price)
    {
        d->item()->codeBox()->setFocus();
        QTest::keyClicks(d->item()->codeBox(), m_code);
        enter();
        // Each stop is checked by where the focus lands, so a changed order of the fields fails
        // here rather than typing a number into the wrong box.
        QVERIFY(focusIn(d->unitOption()));
        enter();
        QVERIFY(focusIn(d->quantityBox()));
        QTest::keyClicks(d->quantityBox(), quantity);
        enter();
        QVERIFY(focusIn(d->priceBox()));
        QTest::keyClicks(d->priceBox()->box(), price);
        // The first Enter leaves the price for the discount, the second passes the discount, left
        // as it is, to Save.
        enter();
        enter();
        QVERIFY(focusIn(FindControl(d, QStringLiteral("cmdSave"))));
        enter();
    }
    // The lines of the grid as an invoice of `kind`, saved by the engine.
    qint64 save(int kind, int number, const QString &date, const FaktorLineModel &grid)
    {
        QList<InvoiceLine> lines;
        for (const FaktorLine &l : grid.lines())
            lines << l.toInvoiceLine();
        return m_b->save(m_b->invoice(kind, number, date, lines));
    }
    double stock()
    {
        return Sql::first(m_b->db(), QStringLiteral("SELECT Num_K FROM AN_Kala WHERE ID_K = ?"), {m_item})
            .value()
            .toDouble();
    }

    QTemporaryDir m_home;
    std::unique_ptr<InvoiceBook> m_b;
    qint64 m_item = 0;
    QString m_code;
};

void tst_long_item_codes::init()
{
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_b = std::make_unique<InvoiceBook>();
    QVERIFY(m_b->ok);
    // Two more levels below the book's first (of 2): 2 + 2 + 2 + 3 + 3.
    for (const auto &[code, length] : {std::pair{2, 2}, std::pair{3, 3}})
        QVERIFY(Sql::exec(m_b->db(),
                          QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (?, ?, ?)"),
                          {code, QStringLiteral("سطح %1").arg(code), length})
                    .ok);
    // The first group is already in the book; its 0101 is the warehouse 01 and the group 01. Each
    // further group is made under the id of the one above, so the order of these calls is fixed.
    const qint64 first = m_b->one(QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = '0101'"));
    const qint64 second = m_b->group(2, first, QStringLiteral("05"), QStringLiteral("زير گروه"));
    const qint64 third = m_b->group(3, second, QStringLiteral("007"), QStringLiteral("رده"));
    const qint64 unit = m_b->one(QStringLiteral("SELECT ID_Vh FROM A_T_Vahed"));
    m_item = m_b->item(third, QStringLiteral("045"), QStringLiteral("كالا با كد بلند"), unit);
    QVERIFY(m_item > 0);
    // Read back rather than joined here, so the comparison below checks the code the book stored:
    // 01, 01, 05, 007 and 045 give 010105007045.
    m_code =
        Sql::first(m_b->db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {m_item}).value().toString();
    QCOMPARE(m_code, QStringLiteral("010105007045"));

    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_b->t.settings()));
    PickerData::setConnection(&FiscalConnection());
    InstallAccountsModule();
    InstallMastersModule();
    InstallInvoicesModule();
    InstallStockModule();
    // The length comes from the level rows: 2 for the warehouse, 2 + 2 + 3 for the levels and 3
    // for the item make 12. With the book's first level alone it would be 7.
    QVERIFY(ReloadItemLevels(FiscalConnection()));
    QCOMPARE(KalaCodeLen, 12);
    SetProgramAutoSanadChooser(NewVoucherChooser());
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    Today = QStringLiteral("1393/08/05");
    UserId = 1;
    Documents() = DocumentContext{};
}

void tst_long_item_codes::cleanup()
{
    // Taken down from the users to the owner: the pickers let go of the connection, the connection
    // is closed, and then the book goes.
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_b.reset();
}

void tst_long_item_codes::boxesTakeTheWholeCode_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("invoice line") << "frm_A_NKala";
    QTest::newRow("note line") << "frm_A_Havaleh_N";
    QTest::newRow("conversion raw material") << "frm_A_Havaleh";
    QTest::newRow("stock card filter") << "Gfrm_A_Kartex";
    QTest::newRow("stock filter") << "Gfrm_A_Kala";
    QTest::newRow("sales filter") << "Gfrm_A_Forosh";
    QTest::newRow("item profit filter") << "Gfrm_A_SodKala";
}

void tst_long_item_codes::boxesTakeTheWholeCode()
{
    QFETCH(QString, window);
    ScriptedMessages answers;
    // The models are declared before w, so they outlive the dialog that is given them.
    FaktorLineModel grid;
    HavaleLineModel noteLines(HavaleMode::Conversion);
    std::unique_ptr<QWidget> w;
    Z_Kala *picker = nullptr;
    QLineEdit *box = nullptr;
    if (window == QLatin1String("frm_A_NKala")) {
        auto *d = new frm_A_NKala(FiscalConnection(), grid, -1, {KindPurchase, 0, Today});
        picker = d->item();
        w.reset(d);
    } else if (window == QLatin1String("frm_A_Havaleh_N")) {
        auto *d = new frm_A_Havaleh_N(noteLines, -1, HeldByNote{});
        picker = d->item();
        w.reset(d);
    } else if (window == QLatin1String("frm_A_Havaleh")) {
        auto *d = new frm_A_Havaleh(FiscalConnection(), 0);
        box = d->field(2);
        w.reset(d);
    } else if (window == QLatin1String("Gfrm_A_Kartex")) {
        w = std::make_unique<Gfrm_A_Kartex>();
        picker = qobject_cast<Z_Kala *>(FindControlElement(w.get(), QStringLiteral("Z_Kala"), 0));
    } else {
        // The last branch takes whatever name is left: a new row in the data needs a branch of its
        // own, or it opens Gfrm_A_SodKala.
        if (window == QLatin1String("Gfrm_A_Kala"))
            w = std::make_unique<Gfrm_A_Kala>();
        else if (window == QLatin1String("Gfrm_A_Forosh"))
            w = std::make_unique<Gfrm_A_Forosh>();
        else
            w = std::make_unique<Gfrm_A_SodKala>();
        box = qobject_cast<QLineEdit *>(FindControlElement(w.get(), QStringLiteral("TxT"), 0));
    }
    showActive(w.get());
    if (picker)
        box = picker->codeBox();
    QVERIFY(box);
    // A filter's box opens with its option; a note's with a new note.
    if (!box->isEnabled()) {
        // The option tells the two kinds apart: a window without a CheBox is taken for a note and
        // gets a click on cmdNew.
        if (QWidget *option = FindControlElement(w.get(), QStringLiteral("CheBox"), 0))
            QTest::mouseClick(option, Qt::LeftButton);
        else
            Drive::click(w.get(), "cmdNew");
    }
    box->setFocus();
    // Typed, not set, so that the box's own key handling takes part. A limit of 7 would leave
    // 0101050 and fail the comparison.
    QTest::keyClicks(box, m_code);
    QCOMPARE(box->text(), m_code);
    if (picker)
        QCOMPARE(picker->ID_K().toLongLong(), m_item);
    // With MV_SHOT_DIR set, a picture of the window for a look.
    if (qEnvironmentVariableIsSet("MV_SHOT_DIR"))
        QVERIFY(w->grab().save(QDir(qEnvironmentVariable("MV_SHOT_DIR")).filePath(window + QStringLiteral(".png"))));
    // Closed as a person closes it, before it goes.
    w->close();
}

void tst_long_item_codes::oneItemThroughTheMonth()
{
    ScriptedMessages answers({}, AnswerYes);
    // Bought: ten at 1,000.
    FaktorLineModel bought;
    {
        frm_A_NKala d(FiscalConnection(), bought, -1, {KindPurchase, 0, QStringLiteral("1393/02/01")});
        showActive(&d);
        typeLine(&d, QStringLiteral("10"), QStringLiteral("1000"));
    }
    QCOMPARE(bought.rowCount(), 1);
    QCOMPARE(bought.line(0).ID_K, m_item);
    QCOMPARE(bought.line(0).Code_K, m_code);
    QVERIFY(save(KindPurchase, 1, QStringLiteral("1393/02/01"), bought) > 0);
    // Ten bought, so 10; further down the sale of four leaves 6 and the return of one makes 7.
    QCOMPARE(stock(), 10.0);

    // Sold: four at 1,500.
    FaktorLineModel sold;
    {
        frm_A_NKala d(FiscalConnection(), sold, -1, {KindSale, 0, QStringLiteral("1393/03/01")});
        showActive(&d);
        typeLine(&d, QStringLiteral("4"), QStringLiteral("1500"));
    }
    QCOMPARE(sold.rowCount(), 1);
    const qint64 sale = save(KindSale, 1, QStringLiteral("1393/03/01"), sold);
    QVERIFY(sale > 0);
    QCOMPARE(stock(), 6.0);

    // One comes back, taken from the sale's line by Enter in the code box.
    FaktorLineModel returned;
    {
        frm_A_B_Kala d(FiscalConnection(), returned, KindSalesReturn, m_b->party);
        const qint64 line = m_b->one(QStringLiteral("SELECT ID_FF FROM A_FFaktor WHERE ID_F = ?"), {sale});
        // Stands in for a person's choice of a line: Enter in the code box takes the id this
        // returns.
        d.selectLine = [line] { return line; };
        showActive(&d);
        d.codeBox()->setFocus();
        enter(d.codeBox());
        QCOMPARE(d.codeBox()->text(), m_code);
        // The typed 1 has to replace what the box holds; put beside a 4, it would make 41 or 14.
        d.quantityBox()->selectAll();
        QTest::keyClicks(d.quantityBox(), QStringLiteral("1"));
        d.cmdSave_Click();
    }
    QCOMPARE(returned.rowCount(), 1);
    QCOMPARE(returned.line(0).Code_K, m_code);
    QVERIFY(save(KindSalesReturn, 1, QStringLiteral("1393/04/01"), returned) > 0);
    QCOMPARE(stock(), 7.0);

    // Converted: the item typed into the note's line dialog.
    HavaleLineModel lines(HavaleMode::Conversion);
    // Set up before NewHavaleLine, which returns only when its dialog is closed; the steps below
    // run while that call waits.
    Drive::whenShown<frm_A_Havaleh_N>([this](frm_A_Havaleh_N *d) {
        Drive::activate(d);
        d->item()->codeBox()->setFocus();
        QTest::keyClicks(d->item()->codeBox(), m_code);
        enter(d->item()->codeBox());
        QVERIFY(focusIn(d->quantity()));
        // Two and a half in Persian digits and decimal sign. keyClicks works with Latin-1
        // characters, so each of these is sent as the text of a key event.
        for (const QChar c : QStringLiteral("۲٫۵"))
            QTest::sendKeyEvent(QTest::Click, d->quantity(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        enter(d->quantity());
        enter();
        d->cmdExit_Click();
    });
    NewHavaleLine(nullptr, lines);
    QCOMPARE(lines.rowCount(), 1);
    QCOMPARE(lines.index(0, HavaleGridLayout::Code).data().toString(), m_code);
    QCOMPARE(lines.index(0, HavaleGridLayout::ItemId).data().toString(), QString::number(m_item));

    // Reported: the stock list narrowed to the code typed in its filter.
    Gfrm_A_Kala filter;
    showActive(&filter);
    QTest::mouseClick(FindControlElement(&filter, QStringLiteral("CheBox"), 0), Qt::LeftButton);
    QLineEdit *from = qobject_cast<QLineEdit *>(FindControlElement(&filter, QStringLiteral("TxT"), 0));
    from->setFocus();
    QTest::keyClicks(from, m_code);
    // The query is built from the window's own ranges and run here directly, without opening the
    // report.
    const ReportQuery q = StockListQuery(filter.ranges());
    QStringList rows;
    QVERIFY(Sql::forEach(m_b->db(), q.sql, q.values, [&](const QSqlQuery &row) {
        rows << row.value(row.record().indexOf(QStringLiteral("Code_K"))).toString() + QLatin1Char('|') +
                    QString::number(row.value(row.record().indexOf(QStringLiteral("Num_Jame"))).toDouble());
        return true;
    }));
    // 10 - 4 + 1 = 7: the conversion stayed in its line model and was not saved, so its 2.5
    // doesn't count. Exactly one row is accepted, so an item with another code in the list fails
    // the test.
    QCOMPARE(rows, QStringList{m_code + QStringLiteral("|7")});
}

QTEST_MAIN(tst_long_item_codes)
#include "tst_long_item_codes.moc"
