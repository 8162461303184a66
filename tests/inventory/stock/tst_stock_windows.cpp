/*
 * Tests the note, formula and line windows on a fresh StockFixture for each test. Lines enter
 * through a modal dialog: typeLines() arms a handler, the next call opens the dialog, and the
 * handler saves the lines into the caller's model and closes it. The note windows then compute
 * weights or scaled quantities from those lines, and saving either refuses with a message or
 * writes to the database, which the tests query directly. ScriptedMessages records the prompts and
 * supplies the answers, so it is created before the windows. The pickers' connection, the period
 * dates, the voucher chooser and the printer are program-wide state that the tests set themselves.
 */
#include "../../reports/ReportPdf.h"
#include "engine/StockFixture.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/CoreTexts.h"
#include "core/PeriodLoad.h"
#include "core/WorkingState.h"
#include "inventory/masters/MastersModule.h"
#include "inventory/masters/engine/ItemLevels.h"
#include "inventory/stock/HavaleLine.h"
#include "inventory/stock/PrintHavaleh.h"
#include "inventory/stock/StockModule.h"
#include "inventory/stock/engine/Formulas.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_HTolod.h"
#include "inventory/stock/frm_A_Havaleh.h"
#include "inventory/stock/frm_A_Havaleh_N.h"
#include "inventory/stock/frm_A_Sabad.h"
#include "inventory/stock/frm_Z_SH.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPrint.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_Kala.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using Drive::click;
using Drive::whenShown;

using namespace StockTexts;

// The stock windows driven offscreen: the line dialog's modes, a formula
// made through its editor and added to a production note scaled by the
// produced quantity, the conversion note's raw-material look-up and weight
// balance.
class tst_stock_windows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineDialogModes();
    void formulaThroughTheEditor();
    void productionNoteTakesAFormula();
    void conversionLookUpAndBalance();
    void conversionClosedWhileInTheRawMaterial();
    void lineEditedThroughTheNote();
    void conversionSavedEditedAndPrinted();
    void conversionWeightRefusedBeforeTheVoucher();
    void labelsBeforeTheirBoxes_data();
    void labelsBeforeTheirBoxes();

private:
    Database &db() { return m_f->db(); }
    // Types lines into the line dialog opened next, then closes it.
    static void typeLines(const QList<QPair<QString, QString>> &lines)
    {
        // Call this before the statement that opens the dialog, which does not return until the
        // handler has closed it. The list is captured by copy because the caller's temporary is
        // gone by the time the handler runs.
        whenShown<frm_A_Havaleh_N>([lines](frm_A_Havaleh_N *d) {
            // The dialog stays open between saves. A refused line is simply typed over by the next
            // one, which lets a test collect several refusals in one opening.
            for (const auto &l : lines) {
                d->item()->SetCode_K(l.first);
                d->quantity()->setText(l.second);
                shot(d, QStringLiteral("frm_A_Havaleh_N.png"));
                d->cmdSave_Click();
            }
            d->cmdExit_Click();
        });
    }
    // With MV_SHOT_DIR set, a picture of `w` for a look.
    static void shot(QWidget *w, const QString &name)
    {
        if (qEnvironmentVariableIsSet("MV_SHOT_DIR"))
            QVERIFY(w->grab().save(QDir(qEnvironmentVariable("MV_SHOT_DIR")).filePath(name)));
    }
    // What a grid or a lines model shows in a cell.
    static QString cell(const QAbstractItemModel &lines, int row, int column)
    {
        // Compares displayed text, so the expected values are written as the grid formats them,
        // such as "1.25" or "10".
        return lines.index(row, column).data().toString();
    }
    static QString cell(const QTableView *grid, int row, int column) { return cell(*grid->model(), row, column); }
    QString code(const char *key)
    {
        return Sql::first(db(), QStringLiteral("SELECT Code_K FROM A_Kala WHERE ID_K = ?"), {(*m_f)[key]})
            .value()
            .toString();
    }

    // Shared by the tests of this class, while the fixture below is replaced for each one.
    QTemporaryDir m_home;
    std::unique_ptr<StockFixture> m_f;
};

void tst_stock_windows::init()
{
    // The variable is set before the fixture is built, so that whatever reads it from here on gets
    // the temporary folder.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    m_f = std::make_unique<StockFixture>();
    QVERIFY(m_f->ok);
    PickerData::setConnection(&db());
    InstallAccountsModule();
    InstallMastersModule();
    InstallStockModule();
    QVERIFY(ReloadItemLevels(db()));
}

void tst_stock_windows::cleanup()
{
    // The pickers keep a pointer to the fixture's database, so it is taken from them before the
    // fixture is destroyed.
    PickerData::setConnection(nullptr);
    m_f.reset();
}

void tst_stock_windows::lineDialogModes()
{
    ScriptedMessages answers;
    HavaleLineModel grid(HavaleMode::Conversion);
    // A conversion product: weight of one unit and line weight.
    typeLines({{code("p2"), QStringLiteral("3")}});
    // Returns once the handler armed above has closed the dialog. One unit of p2 weighs 0.5, so
    // three give a line weight of 1.5.
    NewHavaleLine(nullptr, grid);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(cell(grid, 0, HavaleGridLayout::Weight), QStringLiteral("0.5"));
    QCOMPARE(cell(grid, 0, HavaleGridLayout::LineWeight), QStringLiteral("1.5"));
    QCOMPARE(cell(grid, 0, HavaleGridLayout::ItemId), QString::number((*m_f)["p2"]));
    // The total is a whole number of millionths, so 1.5 reads as 1,500,000 and sums can be
    // compared exactly.
    QCOMPARE(grid.productWeight(), qint64(1'500'000));

    // A production line above the stock (none here) is refused; what the
    // stored note holds counts as available; 0.0005 is below the minimum.
    HavaleLineModel plain(HavaleMode::Production);
    // Both lines are refused in the same opening, so the order of the recorded prompts tells which
    // line caused which message.
    typeLines({{code("m1"), QStringLiteral("2")}, {code("m1"), QStringLiteral("0.0005")}});
    NewHavaleLine(nullptr, plain);
    QCOMPARE(plain.rowCount(), 0);
    QCOMPARE(answers.asked().at(0).prompt, OverStock);
    QCOMPARE(answers.asked().at(1).prompt, CoreTexts::ValueTooSmall);
    typeLines({{code("m1"), QStringLiteral("2")}});
    // The callback gives the quantity of an item that the stored note already holds. With no
    // stock, 0 + 2 just covers the 2 asked for, so the same line that was refused above now goes
    // in.
    NewHavaleLine(nullptr, plain, [](qint64) { return 2.0; });
    QCOMPARE(plain.rowCount(), 1);
    QCOMPARE(cell(plain, 0, HavaleGridLayout::PlainItemId), QString::number((*m_f)["m1"]));

    // Editing the row of a formula (no stock test) writes over it once,
    // then a second save adds a row.
    HavaleLineModel formula(HavaleMode::Plain);
    // Borrows the accepted m1 line so that row 0 exists to be edited. The 4 of m1 saved below
    // exceeds its stock and still goes in, as this mode does not test it.
    formula.setLines({plain.line(0)});
    typeLines({{code("m2"), QStringLiteral("1")}, {code("m1"), QStringLiteral("4")}});
    EditHavaleLine(nullptr, formula, 0);
    QCOMPARE(formula.rowCount(), 2);
    QCOMPARE(cell(formula, 0, HavaleGridLayout::PlainItemId), QString::number((*m_f)["m2"]));
    QCOMPARE(cell(formula, 1, HavaleGridLayout::Quantity), QStringLiteral("4"));

    // A deleted row leaves the others their numbers; a row written, new or
    // over another, takes the number of its place.
    formula.removeLine(0);
    formula.put(formula.line(0));
    QCOMPARE(cell(formula, 0, HavaleGridLayout::Row) + cell(formula, 1, HavaleGridLayout::Row), QStringLiteral("22"));
    formula.put(formula.line(1), 0);
    QCOMPARE(cell(formula, 0, HavaleGridLayout::Row) + cell(formula, 1, HavaleGridLayout::Row), QStringLiteral("12"));
}

void tst_stock_windows::formulaThroughTheEditor()
{
    ScriptedMessages answers;
    frm_Z_SH list(db(), true);
    list.show();
    QCOMPARE(list.grid()->rowCount(), 0);
    // Three windows nest here: the list's New opens the editor, and the editor's new-line button
    // opens the line dialog. Each handler is armed before the click that needs it.
    whenShown<frm_A_Sabad>([this](frm_A_Sabad *editor) {
        click(editor, "cmdNew");
        // With no formula stored the editor proposes 1. The test types 4 instead, so finding the
        // formula under 4 later proves that the typed code was stored.
        QCOMPARE(editor->field(0)->text(), QStringLiteral("1"));
        editor->field(0)->setText(QStringLiteral("4"));
        editor->field(1)->setText(QStringLiteral("ميز"));
        typeLines({{code("m1"), QStringLiteral("0.5")}, {code("m2"), QStringLiteral("4")}});
        editor->cmdSNew_Click();
        QCOMPARE(editor->grid()->model()->rowCount(), 2);
        shot(editor, QStringLiteral("frm_A_Sabad.png"));
        editor->cmdSave_Click();
        // Checked before leaving the editor, so the row that shows up in the list comes from a
        // completed save.
        QVERIFY(editor->saved());
        editor->cmdExit_Click();
    });
    list.cmdNew_Click();
    QCOMPARE(list.grid()->rowCount(), 1);
    // Read back from the database and not from the editor, which also shows that the lines kept
    // the order they were typed in.
    const LoadedFormula f = LoadFormula(db(), 4);
    QVERIFY(f.found);
    QCOMPARE(f.rows.size(), 2);
    QCOMPARE(f.rows.at(0).quantity, 0.5);

    // Deleting asks twice; No to the second keeps it.
    list.grid()->setCurrentCell(0, 4);
    answers.push(AnswerYes);
    answers.push(AnswerNo);
    list.cmdDelete_Click();
    QVERIFY(LoadFormula(db(), 4).found);
    QCOMPARE(answers.count(), 2);

    shot(&list, QStringLiteral("frm_Z_SH.png"));
    list.cmdSelect_Click();
    QCOMPARE(list.chosenCode(), qint64(4));
}

void tst_stock_windows::productionNoteTakesAFormula()
{
    ScriptedMessages answers;
    Formula x;
    x.code = 3;
    x.date = QStringLiteral("1393/01/01");
    x.name = QStringLiteral("صندلي");
    // Quantities are for one produced unit. For 2.5 units the note must show 4 x 2.5 = 10 and 0.5
    // x 2.5 = 1.25.
    x.lines = {{(*m_f)["m1"], 4}, {(*m_f)["m2"], 0.5}};
    QVERIFY(SaveFormula(db(), x, 0).ok);

    frm_A_HTolod w(db(), 0);
    w.show();
    click(&w, "cmdNew");
    QCOMPARE(w.field(0)->text(), QStringLiteral("1"));
    // No produced quantity: the message, and no list.
    w.cmdSabad_Click();
    QCOMPARE(answers.lastPrompt(), FormulaNeedsQuantity);
    QCOMPARE(w.grid()->model()->rowCount(), 0);

    w.field(2)->setText(QStringLiteral("2.5"));
    // The same formula is added twice on purpose: its lines are appended again, not merged with
    // the equal ones, and the numbering runs on to 4.
    w.addFormulaLines(3);
    w.addFormulaLines(3);
    QCOMPARE(w.grid()->model()->rowCount(), 4);
    QCOMPARE(cell(w.grid(), 0, HavaleGridLayout::Quantity), QStringLiteral("10"));
    QCOMPARE(cell(w.grid(), 1, HavaleGridLayout::Quantity), QStringLiteral("1.25"));
    QCOMPARE(cell(w.grid(), 3, HavaleGridLayout::Row), QStringLiteral("4"));
    shot(&w, QStringLiteral("frm_A_HTolod.png"));

    // Cancel with lines asks first; No keeps them.
    answers.push(AnswerNo);
    w.cmdCancel_Click();
    QCOMPARE(w.grid()->model()->rowCount(), 4);
    QCOMPARE(answers.lastPrompt(), LeaveUnsaved);
}

void tst_stock_windows::conversionLookUpAndBalance()
{
    ScriptedMessages answers;
    frm_A_Havaleh w(db(), 0);
    w.show();
    click(&w, "cmdNew");
    QCOMPARE(w.field(0)->text(), QStringLiteral("1"));
    w.field(2)->setText(code("raw"));
    // setText() does not emit editingFinished, so the signal is sent by hand to start the look-up
    // that turns the code into an item id.
    emit w.field(2)->editingFinished();
    QCOMPARE(w.rawItemId(), (*m_f)["raw"]);
    w.field(3)->setText(QStringLiteral("5"));
    w.field(4)->setText(QStringLiteral("1"));
    auto *bed = qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxTBed")));
    // The waste is taken off the quantity before the weight is computed; one unit of the raw
    // material weighs 2.
    QCOMPARE(bed->text(), QStringLiteral("8")); // (5 - 1) x 2

    // Products weighing 7.5 do not balance 8.
    typeLines({{code("p1"), QStringLiteral("7")}, {code("p2"), QStringLiteral("1")}});
    w.cmdSNew_Click();
    QCOMPARE(w.grid()->model()->rowCount(), 2);
    w.cmdSave_Click();
    QCOMPARE(answers.lastPrompt(), Unbalanced);

    // A code that finds no item clears the raw material: the save is refused.
    w.field(2)->setText(QStringLiteral("9999999"));
    emit w.field(2)->editingFinished();
    QCOMPARE(w.rawItemId(), qint64(0));
    for (int i = 0; i < 2; ++i) {
        // The rows move up after a deletion, so row 0 is deleted twice, and the current index is
        // set again for each round.
        w.grid()->setCurrentIndex(w.grid()->model()->index(0, 1));
        w.cmdSDelete_Click(); // answered Yes
    }
    QCOMPARE(w.grid()->model()->rowCount(), 0);
    // The products are gone by now, so the complaint is about the code that was not found and no
    // longer about the balance.
    w.cmdSave_Click();
    QCOMPARE(answers.lastPrompt(), CoreTexts::CodeNotFound);
    // Covers both refused saves: neither may leave a part of the note behind.
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM A_Havale")).toInt(), qint64(0));
}

// A note destroyed while the raw-material code box holds the focus: the
// box's leave look-up must not run on a window half taken down.
void tst_stock_windows::conversionClosedWhileInTheRawMaterial()
{
    ScriptedMessages answers;
    // Held by pointer so that the test can destroy the window at a chosen moment instead of at the
    // end of the scope.
    auto w = std::make_unique<frm_A_Havaleh>(db(), 0);
    w->show();
    // A widget receives the keyboard focus only in an active window, so the window is activated
    // before the box is given the focus.
    Drive::activate(w.get());
    click(w.get(), "cmdNew");
    w->field(2)->setFocus();
    // Typed as keys and left without a leave event, so the look-up is still due when the window
    // goes.
    Drive::type(w->field(2), code("raw"));
    // Without the focus on this box the destruction would trigger no leave look-up, and the test
    // would pass without testing anything.
    QCOMPARE(QApplication::focusWidget(), w->field(2));
    // Destroying the window takes the focus from the box, and a line edit that loses it can emit
    // editingFinished while its parent is being torn down.
    w.reset(); // crashed in the leave look-up
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

// The note's Edit line hands the dialog the current row's line: the first
// save writes over that row, the next adds a row, and the weight total
// follows both.
void tst_stock_windows::lineEditedThroughTheNote()
{
    ScriptedMessages answers;
    frm_A_Havaleh w(db(), 0);
    w.show();
    click(&w, "cmdNew");
    typeLines({{code("p1"), QStringLiteral("4")}, {code("p2"), QStringLiteral("8")}});
    click(&w, "cmdSNew");
    QCOMPARE(w.grid()->model()->rowCount(), 2);
    auto *bes = qobject_cast<QLineEdit *>(FindControl(&w, QStringLiteral("TxTBes")));
    QCOMPARE(bes->text(), QStringLiteral("8")); // 4 x 1 + 8 x 0.5

    // The row decides which line goes to the dialog: the second, p2 with 8.
    w.grid()->setCurrentIndex(w.grid()->model()->index(1, HavaleGridLayout::Code));
    // Set near the end of the handler. A failed check in there returns early and leaves it false,
    // which the test notices after the click.
    bool edited = false;
    whenShown<frm_A_Havaleh_N>([&](frm_A_Havaleh_N *d) {
        QCOMPARE(d->item()->ID_K().toLongLong(), (*m_f)["p2"]);
        QCOMPARE(d->quantity()->text(), QStringLiteral("8"));
        d->item()->SetCode_K(code("p1"));
        d->quantity()->setText(QStringLiteral("2"));
        click(d, "cmdSave");
        // The dialog counts its saves: this first one replaces the row it was opened on, the
        // second one adds to the note.
        QCOMPARE(d->linesWritten(), 1);
        d->item()->SetCode_K(code("p2"));
        d->quantity()->setText(QStringLiteral("6"));
        click(d, "cmdSave");
        QCOMPARE(d->linesWritten(), 2);
        edited = true;
        click(d, "cmdExit");
    });
    click(&w, "cmdSEdit");
    QVERIFY(edited);
    QCOMPARE(w.grid()->model()->rowCount(), 3);
    using namespace HavaleGridLayout;
    // Item id and quantity of each row: the first is untouched, the second has turned from p2 with
    // 8 into p1 with 2, and the third is new.
    const QStringList expected{QString::number((*m_f)["p1"]) + QStringLiteral("|4"),
                               QString::number((*m_f)["p1"]) + QStringLiteral("|2"),
                               QString::number((*m_f)["p2"]) + QStringLiteral("|6")};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(cell(w.grid(), r, ItemId) + QLatin1Char('|') + cell(w.grid(), r, Quantity), expected.at(r));
        QCOMPARE(cell(w.grid(), r, Row), QString::number(r + 1));
    }
    // The row written last becomes the current one, here the added third row.
    QCOMPARE(w.grid()->currentIndex().row(), 2);
    QCOMPARE(bes->text(), QStringLiteral("9")); // 4 + 2 + 3
    QVERIFY(answers.asked().isEmpty());
}

void tst_stock_windows::conversionSavedEditedAndPrinted()
{
    ScriptedMessages answers;
    // Puts raw material in stock before the note's date, so the conversion has something to draw
    // on and a price to work with.
    QVERIFY(m_f->purchase("raw", 10, 1000, QStringLiteral("1393/01/10")));
    // The note's date, 1393/02/01, falls inside this working period.
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    // Saving asks which voucher to use; this chooser answers with a new one, so no window waits
    // for an answer.
    SetProgramAutoSanadChooser(NewVoucherChooser());

    frm_A_Havaleh w(db(), 0);
    w.show();
    click(&w, "cmdNew");
    w.field(0)->setText(QStringLiteral("7"));
    qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 0))->SetText(QStringLiteral("1393/02/01"));
    w.field(1)->setText(QStringLiteral("برش ورق"));
    w.field(2)->setText(code("raw"));
    emit w.field(2)->editingFinished();
    w.field(3)->setText(QStringLiteral("5"));
    w.field(4)->setText(QStringLiteral("1"));
    // The sides balance: (5 - 1) x 2 = 8 of raw material against 4 x 1 + 8 x 0.5 = 8 of products.
    typeLines({{code("p1"), QStringLiteral("4")}, {code("p2"), QStringLiteral("8")}});
    w.cmdSNew_Click();
    shot(&w, QStringLiteral("frm_A_Havaleh.png"));
    w.cmdSave_Click();
    QVERIFY2(w.saved(), qPrintable(answers.lastPrompt()));
    const DbResult note = Sql::first(db(), QStringLiteral("SELECT ID_AH, Code_AH, Num_AH FROM A_Havale"));
    // The stored code puts the kind digit 1 before the number 7; the number is also kept by itself
    // in the third column.
    QCOMPARE(note.toInt(1), qint64(17));
    QCOMPARE(note.toInt(2), qint64(7));
    const qint64 id = note.toInt(0);
    QCOMPARE(w.grid()->model()->rowCount(), 2); // the saved products stay shown

    // Opened again: the number without its kind digit, the raw weight
    // computed again; 6 with 2 waste still balances and is saved.
    frm_A_Havaleh e(db(), id);
    e.show();
    QCOMPARE(e.field(0)->text(), QStringLiteral("7"));
    QCOMPARE(qobject_cast<QLineEdit *>(FindControl(&e, QStringLiteral("TxTBed")))->text(), QStringLiteral("8"));
    QCOMPARE(qobject_cast<QLineEdit *>(FindControl(&e, QStringLiteral("TxTBes")))->text(), QStringLiteral("8"));
    // (6 - 2) x 2 is again 8, so the products need no change. The quantity stored for the raw
    // material is the full 6, with the waste not taken off.
    e.field(3)->setText(QStringLiteral("6"));
    e.field(4)->setText(QStringLiteral("2"));
    e.cmdSave_Click();
    QVERIFY(e.saved());
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT Num_K FROM A_HavaleS WHERE ID_AH = ? AND Noe_AH = 1"), {id})
                 .value()
                 .toDouble(),
             6.0);

    // The print, to PDF and read back.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_f->t.settings()));
    InstallReportPrinting();
    const QString pdf = QDir(m_f->t.tempPath()).filePath(QStringLiteral("note.pdf"));
    CurrentPrinter().outputFile = pdf;
    QStringList titles;
    // Accepts the print dialog and records its title. The single entry expected below shows that
    // it was asked once.
    SetPrintDialogHandler([&](QWidget *, const QString &title) {
        titles << title;
        return true;
    });
    QVERIFY(PrintHavaleh(nullptr, id, true));
    SetPrintDialogHandler({});
    CurrentPrinter().outputFile.clear();
    // Closed here because cleanup() in this class does not do it, and the fixture whose settings
    // it was opened with is about to go.
    FiscalConnection().close();
    QCOMPARE(titles, QStringList{ConversionCaption});
    const QString text = ReportPdf::text(pdf);
    // In printing order: the code with its kind digit, the date, the description, then the raw
    // material and the products. 6,000 matches the edited quantity 6 times the purchase's 1,000.
    const QStringList order = {QStringLiteral("17"), QStringLiteral("1393/02/01"), QStringLiteral("برش ورق"),
                               code("raw"),          QStringLiteral("raw"),        QStringLiteral("6,000"),
                               code("p1"),           QStringLiteral("p1"),         code("p2")};
    QVERIFY2(ReportPdf::missingInOrder(text, order).isEmpty(), qPrintable(text));
    ReportPdf::keep(pdf);
}

// A raw material without a weight of one unit is refused before the
// voucher is asked, and the message names the item.
void tst_stock_windows::conversionWeightRefusedBeforeTheVoucher()
{
    ScriptedMessages answers;
    // Gives the item enough stock, so the missing weight is what stops the save.
    QVERIFY(m_f->purchase("raw", 10, 1000, QStringLiteral("1393/01/10")));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE A_Kala SET Vazn = 0 WHERE ID_K = ?"), {(*m_f)["raw"]}).ok);
    DoreStartDate = QStringLiteral("1393/01/01");
    DoreEndDate = QStringLiteral("1393/12/29");
    int asked = 0;
    // Counts the questions and passes them on to the usual chooser, so a save that wrongly got
    // this far would finish and be caught by the checks below.
    SetProgramAutoSanadChooser([&asked](const AutoSanadProposal &p) {
        ++asked;
        return NewVoucherChooser()(p);
    });

    frm_A_Havaleh w(db(), 0);
    w.show();
    click(&w, "cmdNew");
    qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 0))->SetText(QStringLiteral("1393/02/01"));
    w.field(2)->setText(code("raw"));
    emit w.field(2)->editingFinished();
    // With a unit weight of 0 the raw side weighs 5 x 0 = 0, and no products weigh 0 as well. The
    // balance alone could not catch this note.
    w.field(3)->setText(QStringLiteral("5"));
    click(&w, "cmdSave");
    // Replaced before the first check that can leave the function, since the counting chooser
    // refers to a local variable.
    SetProgramAutoSanadChooser(NewVoucherChooser());
    QCOMPARE(asked, 0);
    QVERIFY(!w.saved());
    // The message goes on with a second line holding the item's code and name, so the user can
    // tell which item lacks its weight.
    QCOMPARE(answers.lastPrompt(), NoItemWeight + QLatin1Char('\n') + code("raw") + QStringLiteral(" raw"));
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT COUNT(*) FROM A_Havale")).toInt(), qint64(0));
}

void tst_stock_windows::labelsBeforeTheirBoxes_data()
{
    // The number selects the window that the test builds. The label is matched by its exact text
    // and the box by its control name.
    QTest::addColumn<int>("window"); // 0 conversion, 1 production, 2 line dialog
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::newRow("conversion: number") << 0 << NoteNumberLabel << "TxT_0";
    QTest::newRow("conversion: description") << 0 << DescriptionLabel << "TxT_1";
    QTest::newRow("conversion: raw material") << 0 << ItemCodeLabel << "TxT_2";
    QTest::newRow("conversion: quantity") << 0 << QuantityLabel << "TxT_3";
    QTest::newRow("conversion: waste") << 0 << WasteLabel << "TxT_4";
    QTest::newRow("conversion: raw weight") << 0 << RawWeightLabel << "TxTBed";
    QTest::newRow("production: quantity") << 1 << QuantityLabel << "TxT_2";
    QTest::newRow("line dialog: quantity") << 2 << QuantityLabel << "TxT_0";
}

void tst_stock_windows::labelsBeforeTheirBoxes()
{
    // The windows run right to left: each caption stands to the right of
    // the box it names, on the same line.
    QFETCH(int, window);
    QFETCH(QString, label);
    QFETCH(QString, box);
    // Declared before the window pointer, so it is destroyed after the line dialog that is built
    // on it.
    HavaleLineModel lines(HavaleMode::Conversion);
    std::unique_ptr<QWidget> w;
    if (window == 0)
        w = std::make_unique<frm_A_Havaleh>(db(), 0);
    else if (window == 1)
        w = std::make_unique<frm_A_HTolod>(db(), 0);
    else
        w = std::make_unique<frm_A_Havaleh_N>(lines, -1, HeldByNote{});
    // Positions are settled by showing the window and letting its pending events run; measured
    // earlier, they could be those from before the layout.
    w->show();
    QApplication::processEvents();
    QLabel *caption = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == label)
            caption = l;
    QWidget *field = FindControl(w.get(), box);
    // Either search may come back empty, so a renamed label or box fails here before its geometry
    // is read.
    QVERIFY(caption && field);
    // Both rectangles are brought into the window's coordinates, since positions inside different
    // parent widgets could not be compared.
    const QRect c(caption->mapTo(w.get(), QPoint()), caption->size());
    const QRect f(field->mapTo(w.get(), QPoint()), field->size());
    // QRect::right() is left + width - 1: a box at 100 that is 80 wide ends at 179, and a caption
    // starting at 179 or beyond passes.
    QVERIFY2(c.left() >= f.right(),
             qPrintable(QStringLiteral("%1 at %2, its box at %3").arg(label).arg(c.left()).arg(f.right())));
    // Being on the same line means that the two heights overlap, not that the tops are equal: 10
    // to 29 and 12 to 35 pass.
    QVERIFY(c.top() < f.bottom() && f.top() < c.bottom());
}

QTEST_MAIN(tst_stock_windows)
#include "tst_stock_windows.moc"
