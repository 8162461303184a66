#include "engine/InvoiceBook.h"

#include "core/CoreTexts.h"
#include "core/WorkingState.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/FaktorLine.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/frm_A_B_Kala.h"
#include "inventory/invoices/frm_A_Kala_Price.h"
#include "inventory/invoices/frm_A_SH_Barghasht.h"
#include "platform/ProgramFont.h"
#include "support/ScriptedMessages.h"
#include "ui/FormControls.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace InvoiceTexts;

// MV_REPORT_PDF names a folder that keeps pictures of the windows for a look.
static void shot(QWidget *w, const char *name)
{
    const QString folder = qEnvironmentVariable("MV_REPORT_PDF");
    if (folder.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(QLatin1String(name)));
}
static void dressForShots()
{
    if (qEnvironmentVariableIsEmpty("MV_REPORT_PDF"))
        return;
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 9));
}

// The return-line windows offscreen: the picker lists only the party's
// invoices of the source kind and searches them by bound values; the dialog
// proposes what the chosen line still holds at its net price, refuses more,
// writes the line with its source into the grid, and the invoice saved from
// that grid keeps the reference.
class tst_return_windows : public QObject
{
    Q_OBJECT

    InvoiceBook *b = nullptr;
    qint64 saleId = 0, sourceLine = 0;

    static void click(QWidget *form, const char *name)
    {
        auto *button = qobject_cast<QPushButton *>(FindControl(form, QLatin1String(name)));
        QVERIFY2(button, name);
        button->click();
    }
    static int rows(QTableView *grid) { return grid->model() ? grid->model()->rowCount() : -1; }
    static QVariant cell(QTableView *grid, int row, int column)
    {
        return grid->model()->index(row, column).data(Qt::UserRole);
    }

private slots:
    // A purchase and a sale of this party, a sale of another and a
    // pro-forma of this one; a return of 4 taken from the sale's first line.
    void initTestCase() { dressForShots(); }

    void init()
    {
        b = new InvoiceBook;
        QVERIFY(b->ok);
        Documents().CurFaktorID = 0;
        QVERIFY(b->save(b->invoice(KindPurchase, 1, QStringLiteral("1393/01/01"),
                                   {InvoiceBook::line(b->item1, 20, 1000), InvoiceBook::line(b->item2, 20, 500)})));
        saleId = b->save(b->invoice(KindSale, 5, QStringLiteral("1393/01/05"),
                                    {InvoiceBook::line(b->item1, 10, 1000, 100), InvoiceBook::line(b->item2, 5, 700)}));
        QVERIFY(saleId);
        Invoice other = b->invoice(KindSale, 6, QStringLiteral("1393/01/05"), {InvoiceBook::line(b->item1, 1, 1000)});
        other.partyId = b->one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (2, 'x', ?) "
                                              "RETURNING ID_HT"),
                               {b->acc[InvoiceBook::Party]});
        QVERIFY(b->save(other));
        QVERIFY(
            b->save(b->invoice(KindProForma, 7, QStringLiteral("1393/01/05"), {InvoiceBook::line(b->item1, 1, 1000)})));
        sourceLine = b->one(QStringLiteral("SELECT MIN(ID_FF) FROM A_FFaktor WHERE ID_F = ?"), {saleId});
        InvoiceLine earlier = InvoiceBook::line(b->item1, 4, 900);
        earlier.sourceLineId = sourceLine;
        QVERIFY(b->save(b->invoice(KindSalesReturn, 1, QStringLiteral("1393/01/06"), {earlier})));
    }

    void cleanup()
    {
        delete b;
        b = nullptr;
    }

    void pickerListsTheSourceInvoices_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        QTest::newRow("everything") << 0 << QString() << 1;
        QTest::newRow("number") << 0 << "5" << 1;
        QTest::newRow("another number") << 0 << "6" << 0;
        QTest::newRow("amount as the list shows it") << 3 << "12,500" << 1;
        QTest::newRow("gross amount") << 3 << "13000" << 0;
        QTest::newRow("date") << 2 << "1393/01/05" << 1;
        QTest::newRow("party name, a quote in it") << 4 << "مشتري' OR 1=1 --" << 0;
        QTest::newRow("party name") << 4 << "شتر" << 1;
    }

    void pickerListsTheSourceInvoices()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, found);
        frm_A_SH_Barghasht picker(b->db(), KindSalesReturn, b->party);
        picker.ensureLoaded();
        QCOMPARE(picker.windowTitle(), QString::fromUtf8(PickerCaption) + QString::fromUtf8(TitleSalesReturn));
        QCOMPARE(rows(picker.invoices()), 1);
        QCOMPARE(cell(picker.invoices(), 0, 0).toLongLong(), saleId);
        QCOMPARE(cell(picker.invoices(), 0, 3).toLongLong(), qint64(10 * 900 + 5 * 700));
        qobject_cast<QComboBox *>(FindControl(&picker, ControlArrayName(QStringLiteral("Combox"), 0)))
            ->setCurrentIndex(field);
        qobject_cast<QLineEdit *>(FindControl(&picker, ControlArrayName(QStringLiteral("TxT"), 0)))->setText(typed);
        picker.cmdFind_Click();
        QCOMPARE(rows(picker.invoices()), found);
        if (found == 0)
            return;
        if (typed.isEmpty())
            shot(&picker, "frm_A_SH_Barghasht-invoices.png");
        // Enter shows the lines; Select takes the current one.
        QTest::keyClick(picker.invoices(), Qt::Key_Return);
        QVERIFY(picker.invoices()->isHidden());
        QCOMPARE(rows(picker.lines()), 2);
        if (typed.isEmpty())
            shot(&picker, "frm_A_SH_Barghasht-lines.png");
        picker.cmdPer_Click(); // back to the invoices: Select still takes the lines shown last
        click(&picker, "cmdSelect");
        QCOMPARE(picker.chosenLineId(), sourceLine);
    }

    // A purchase return lists the party's purchases only.
    void pickerOfAPurchaseReturn()
    {
        frm_A_SH_Barghasht picker(b->db(), KindPurchaseReturn, b->party);
        picker.ensureLoaded();
        QCOMPARE(rows(picker.invoices()), 1);
        QCOMPARE(cell(picker.invoices(), 0, 6).toInt(), 1);
        click(&picker, "cmdExit");
        QCOMPARE(picker.chosenLineId(), qint64(0));
    }

    void dialogTakesWhatTheLineStillHolds()
    {
        ScriptedMessages messages;
        FaktorLineModel grid;
        frm_A_B_Kala dialog(b->db(), grid, KindSalesReturn, b->party);
        dialog.selectLine = [this] { return sourceLine; };
        dialog.ensureLoaded();

        click(&dialog, "cmdSave"); // nothing chosen
        QCOMPARE(messages.lastPrompt(), QString::fromUtf8(BelowMinimum));

        QTest::keyClick(dialog.codeBox(), Qt::Key_Return);
        QCOMPARE(dialog.codeBox()->text(),
                 Sql::first(b->db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {b->item1})
                     .value(0)
                     .toString());
        QCOMPARE(dialog.quantityBox()->text(), QStringLiteral("6")); // 10 sold, 4 taken back before
        QCOMPARE(dialog.priceBox()->amount(), qint64(900));          // the unit discount taken off
        shot(&dialog, "frm_A_B_Kala.png");

        const QString itemName = QStringLiteral("كالا يك");
        dialog.quantityBox()->setText(QStringLiteral("6.5"));
        click(&dialog, "cmdSave");
        QCOMPARE(messages.lastPrompt(),
                 QString::fromUtf8(ReturnOverBefore) + itemName + QString::fromUtf8(ReturnOverMiddle) + "6");
        dialog.quantityBox()->setText(QStringLiteral("6"));
        dialog.priceBox()->SetPrice(950);
        click(&dialog, "cmdSave");
        QCOMPARE(messages.lastPrompt(),
                 QString::fromUtf8(ReturnPriceBefore) + itemName + QString::fromUtf8(ReturnPriceAfter));
        QCOMPARE(grid.rowCount(), 0);

        dialog.priceBox()->SetPrice(900);
        click(&dialog, "cmdSave");
        QCOMPARE(grid.rowCount(), 1);
        const FaktorLine line = grid.line(0);
        QCOMPARE(line.sourceLineId, sourceLine);
        QCOMPARE(line.ID_K, b->item1);
        QCOMPARE(line.Num_K, 6.0);
        QCOMPARE(line.Price, qint64(900));
        QCOMPARE(line.Takhfif, qint64(0));
        QCOMPARE(line.Price_M, b->one(QStringLiteral("SELECT Price_M FROM A_FFaktor WHERE ID_FF = ?"), {sourceLine}));
        QVERIFY(dialog.codeBox()->text().isEmpty()); // open, empty, for the next line

        // The grid's own row counts: nothing is left for a second line.
        QTest::keyClick(dialog.codeBox(), Qt::Key_Return);
        QCOMPARE(dialog.quantityBox()->text(), QStringLiteral("0"));
        QTest::keyClick(dialog.codeBox(), Qt::Key_Delete);
        QVERIFY(dialog.codeBox()->text().isEmpty());

        // Opened on the row, the dialog replaces it.
        frm_A_B_Kala edit(b->db(), grid, KindSalesReturn, b->party, 0);
        edit.ensureLoaded();
        QCOMPARE(edit.quantityBox()->text(), QStringLiteral("6"));
        edit.quantityBox()->setText(QStringLiteral("5"));
        click(&edit, "cmdSave");
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.line(0).Num_K, 5.0);

        // The invoice saved from the grid keeps the reference.
        InvoiceResult r;
        const qint64 id =
            b->save(b->invoice(KindSalesReturn, 2, QStringLiteral("1393/01/07"), grid.invoiceLines()), &r);
        QVERIFY2(id, qPrintable(r.message));
        QCOMPARE(b->one(QStringLiteral("SELECT Source_FF FROM A_FFaktor WHERE ID_F = ?"), {id}), sourceLine);
    }

    // A row without a source (stored before returns kept one, or its
    // invoice deleted since) is not limited by the save, so the dialog
    // never writes one: opened on it, it saves nothing until a line is
    // chosen from the picker, which ties the row to that line.
    // The dialog as a person meets it, shown and active: the labelled code
    // box opens the party's lines by the keys of a picker, although the
    // window's Enter moves on everywhere else.
    void codeBoxOpensTheLines_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("keypad Enter") << "keypad";
        QTest::newRow("F4") << "F4";
        QTest::newRow("double click") << "double click";
    }
    void codeBoxOpensTheLines()
    {
        QFETCH(QString, how);
        ScriptedMessages messages;
        FaktorLineModel grid;
        frm_A_B_Kala dialog(b->db(), grid, KindSalesReturn, b->party);
        int opened = 0;
        dialog.selectLine = [this, &opened] {
            ++opened;
            return sourceLine;
        };
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *code = dialog.codeBox();
        code->setFocus();
        QVERIFY(code->hasFocus());
        bool labelled = false;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labelled = labelled || label->text() == QString::fromUtf8(ReturnCode);
        QVERIFY(labelled);

        if (how == QLatin1String("Enter"))
            QTest::keyClick(code, Qt::Key_Return);
        else if (how == QLatin1String("keypad"))
            QTest::keyClick(code, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QLatin1String("F4"))
            QTest::keyClick(code, Qt::Key_F4);
        else
            QTest::mouseDClick(code, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(!code->text().isEmpty());
        QVERIFY(dialog.quantityBox()->hasFocus());
        // A chosen line: Enter in the code box moves on without the list.
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(opened, 1);
        QVERIFY(dialog.quantityBox()->hasFocus());
        // A quantity typed the Persian way is the same number.
        dialog.quantityBox()->selectAll();
        QTest::keyClicks(dialog.quantityBox(), QStringLiteral("2/5"));
        QCOMPARE(dialog.quantityBox()->text(), QStringLiteral("2.5"));
        QCOMPARE(messages.count(), 0);
    }

    void rowWithoutSourceIsNotRewritten()
    {
        ScriptedMessages messages;
        FaktorLineModel grid;
        grid.put(FaktorLine::fromInvoiceLine(InvoiceBook::line(b->item1, 3, 900)));
        frm_A_B_Kala edit(b->db(), grid, KindSalesReturn, b->party, 0);
        edit.selectLine = [this] { return sourceLine; };
        edit.ensureLoaded();
        edit.quantityBox()->setText(QStringLiteral("30"));
        click(&edit, "cmdSave");
        QCOMPARE(messages.lastPrompt(), QString::fromUtf8(BelowMinimum));
        QCOMPARE(grid.line(0).Num_K, 3.0);
        QCOMPARE(grid.line(0).sourceLineId, qint64(0));

        QTest::keyClick(edit.codeBox(), Qt::Key_Return);
        QCOMPARE(edit.quantityBox()->text(), QStringLiteral("6"));
        click(&edit, "cmdSave");
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.line(0).sourceLineId, sourceLine);
        QCOMPARE(grid.line(0).Num_K, 6.0);
    }

    // Enter on no price offers the item's list prices for a line that was
    // paid for (a price above what was paid is still refused); a line given
    // free offers none and goes back at no price.
    void priceChoiceOnNoPrice_data()
    {
        QTest::addColumn<bool>("free");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("saved"); // the line's price; -1 refused
        QTest::newRow("paid: a list price below the net price") << false << int(Qt::Key_1) << qint64(800);
        QTest::newRow("paid: a list price above it") << false << int(Qt::Key_2) << qint64(-1);
        QTest::newRow("paid: none taken") << false << int(Qt::Key_Escape) << qint64(-1);
        QTest::newRow("given free: nothing offered") << true << 0 << qint64(0);
    }

    void priceChoiceOnNoPrice()
    {
        QFETCH(bool, free);
        QFETCH(int, key);
        QFETCH(qint64, saved);
        ScriptedMessages messages;
        QVERIFY(
            Sql::exec(b->db(), QStringLiteral("UPDATE A_Kala SET Price_1 = 800, Price_2 = 1100, Price_3 = 1200")).ok);
        qint64 source = sourceLine;
        if (free) {
            // The second item given away: its whole price taken off.
            const qint64 gift = b->save(
                b->invoice(KindSale, 8, QStringLiteral("1393/01/05"), {InvoiceBook::line(b->item2, 2, 700, 700)}));
            QVERIFY(gift);
            source = b->one(QStringLiteral("SELECT ID_FF FROM A_FFaktor WHERE ID_F = ?"), {gift});
        }
        FaktorLineModel grid;
        frm_A_B_Kala dialog(b->db(), grid, KindSalesReturn, b->party);
        dialog.selectLine = [source] { return source; };
        dialog.ensureLoaded();
        QTest::keyClick(dialog.codeBox(), Qt::Key_Return);
        QCOMPARE(dialog.priceBox()->amount(), free ? qint64(0) : qint64(900));
        dialog.priceBox()->SetPrice(0);

        QStringList offered;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *popup = qobject_cast<frm_A_Kala_Price *>(QApplication::activeModalWidget());
            if (!popup || !offered.isEmpty())
                return;
            for (int r = 0; r < 4; ++r)
                offered << popup->grid()->item(r, 1)->text();
            QTest::keyClick(popup->grid(), Qt::Key(key));
        });
        poll.start();
        dialog.priceBox()->box()->setFocus();
        QTest::keyClick(dialog.priceBox()->box(), Qt::Key_Return);
        QTest::qWait(50);
        poll.stop();
        QCOMPARE(offered.isEmpty(), free);
        if (!free)
            QCOMPARE(offered.mid(0, 3), (QStringList{"800", "1100", "1200"}));

        click(&dialog, "cmdSave");
        if (saved < 0) {
            QCOMPARE(grid.rowCount(), 0);
            QVERIFY(!messages.lastPrompt().isEmpty());
            return;
        }
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.line(0).Price, saved);
        // The engine takes the line as the dialog wrote it.
        InvoiceResult r;
        QVERIFY2(b->save(b->invoice(KindSalesReturn, 2, QStringLiteral("1393/01/07"), grid.invoiceLines()), &r),
                 qPrintable(r.message));
    }
};

QTEST_MAIN(tst_return_windows)
#include "tst_return_windows.moc"
