/*
 * Drives the period list, the period choice and the company settings forms through their controls,
 * then compares the stored rows and the program-wide state with what those actions should leave.
 * The period tests start alike: a fixture makes periods, CurDoreID is pointed at one, and
 * LoadDoreFrom opens it in the fixture's slot before a window is built on it. ScriptedMessages
 * catches the prompts and has to exist before the click that raises one. CurDoreID, CompanyName
 * and BackupDir are shared globals, so a test sets those it relies on.
 */
#include "core/PeriodLoad.h"
#include "core/WorkingState.h"
#include "ledger/accounts/PeriodFixture.h"
#include "ledger/accounts/engine/CompanySettings.h"
#include "ledger/accounts/frmH_Dore.h"
#include "ledger/accounts/frmH_SelDore.h"
#include "ledger/accounts/frmH_Setting.h"
#include "platform/ProgramFont.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/Z_Date.h"

#include "core/PeriodTexts.h"
#include "ledger/accounts/AccountsTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableWidget>

using Drive::click;

// The period windows driven as a user would, checked by what they stored.
class TstPeriodWindows : public QObject
{
    Q_OBJECT
private slots:
    void newPeriodIsProposedAndCreated();
    void raceLoserIsToldByTheProgram();
    void workingPeriodIsNotDeleted();
    void choosingByKeyStoresAndLoads();
    void choosingWaitsForThePeriodWindows();
    void choiceShowsEveryColumnWhole();
    void companySettings_data();
    void companySettings();

private:
    // The cast gives null for a control of another type, which is why the first test checks both
    // boxes before it reads them.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }
};

// Takes the form through proposing, refusing, storing and repeating a period. The proposed code
// follows the existing 99, and the name and dates follow the code: 100 gives the year 1400, from
// 1400/01/01 to 1400/12/29.
void TstPeriodWindows::newPeriodIsProposedAndCreated()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    CurDoreID = f.create(99);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    f.codes << 100;

    frmH_Dore w(f.main(), f.fiscal(), f.where);
    w.show();
    Drive::activate(&w);
    QVERIFY(box(&w, 0) && box(&w, 1));
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("99"));
    click(&w, "cmdNew");
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("100"));
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("سال مالي 100"));
    auto *start = qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 0));
    auto *end = qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), 1));
    QCOMPARE(start->Text(), QStringLiteral("1400/01/01"));
    QCOMPARE(end->Text(), QStringLiteral("1400/12/29"));

    // A start after the end is refused; nothing is built.
    ScriptedMessages messages;
    start->SetText(QStringLiteral("1401/01/01"));
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.lastPrompt(), QStringLiteral("تاريخ شروع دوره نبايد بعد از تاريخ پايان آن باشد"));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")), 1);

    // The form is still editing the new period, so correcting the date and saving again is enough.
    start->SetText(QStringLiteral("1400/01/01"));
    click(&w, "cmdSave");
    // Still the one message from the refusal: a successful save is silent.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = 100 AND "
                                                           "Date_S = '1400/01/01' AND Date_E = '1400/12/29'")),
             1);
    QVERIFY(FindControl(&w, QStringLiteral("cmdNew"))->isEnabled());                  // back in browse mode
    QCOMPARE(QApplication::focusWidget(), FindControl(&w, QStringLiteral("cmdNew"))); // not on "حذف"
    QCOMPARE(qobject_cast<QTableWidget *>(FindControl(&w, QStringLiteral("MSH")))->rowCount(), 2);

    // The same code again is refused by its message.
    click(&w, "cmdNew");
    // The form would propose the next code, so the clash has to be typed in. The name differs from
    // the stored one to leave the code as the sole conflict.
    box(&w, 0)->setText(QStringLiteral("100"));
    box(&w, 1)->setText(QStringLiteral("other"));
    click(&w, "cmdSave");
    QCOMPARE(messages.lastPrompt(), QStringLiteral("كد دوره تكراري است، لطفاً كد ديگري وارد نمائيد"));
}

// Lets a second connection take the period name while the form is saving. The name is free when
// the button is clicked and taken once the schema builder has run, so a check made before building
// cannot catch it.
void TstPeriodWindows::raceLoserIsToldByTheProgram()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    CurDoreID = f.create(99);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    f.codes << 100 << 101;

    frmH_Dore w(f.main(), f.fiscal(), f.where);
    w.ensureLoaded();
    click(&w, "cmdNew");
    const QString name = box(&w, 1)->text();
    // While this workstation builds period 100, another one stores a
    // period of the same name.
    SetPeriodSchemaBuilder([&](Database &db, QString *error) {
        Database other;
        if (!other.open(f.t.settings()))
            return false;
        QSqlQuery q(other.sql());
        q.prepare(QStringLiteral("INSERT INTO H_Dore (Code_Dore, Name_Dore) VALUES (101, ?)"));
        q.addBindValue(name);
        return q.exec() && BuildDatabaseSchema(db, SchemaKind::Period, error) &&
               RunSqlScript(db, QStringLiteral("CREATE TABLE Tst_Shared (ID_T {{IDENTITY}}, Code_T INTEGER)"), error);
    });
    ScriptedMessages messages;
    click(&w, "cmdSave");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.lastPrompt(), QStringLiteral("نام دوره تكراري است، لطفاً نام ديگري وارد نمائيد"));
    // The one row with this name is the rival's, code 101; the loser's code 100 must not remain.
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Name_Dore = ?"), {name}),
             1);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore WHERE Code_Dore = 100")), 0);
}

// Tries to delete the period in use and then another one. Period 93 is loaded, so it is refused
// and both rows stay; 94 goes after a question.
void TstPeriodWindows::workingPeriodIsNotDeleted()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    CurDoreID = f.create(93);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    const int other = f.create(94);

    frmH_Dore w(f.main(), f.fiscal(), f.where);
    w.ensureLoaded();
    QCOMPARE(w.shownId(), CurDoreID); // the lowest code is shown first
    // A Yes is lined up, so period 93 does not survive merely because a question was declined.
    ScriptedMessages messages({AnswerYes});
    click(&w, "cmdDelete");
    QCOMPARE(messages.lastPrompt(), QStringLiteral(" اين دوره مالي در حال استفاده است و قابل حذف نمي باشد "));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")), 2);

    auto *grid = qobject_cast<QTableWidget *>(FindControl(&w, QStringLiteral("MSH")));
    // Row 1 is period 94, as the lower code comes first; moving the current cell makes the form
    // show it.
    grid->setCurrentCell(1, 2);
    QCOMPARE(w.shownId(), other);
    // Forgets the refusal, so the count below covers the second deletion alone: one question, then
    // the report of success.
    messages.clear();
    click(&w, "cmdDelete");
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.asked().at(0).type, MessageType::ErrorQuestion);
    QCOMPARE(messages.asked().at(1).prompt, QStringLiteral("سال مالي 94 با موفقيت حذف شد"));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT COUNT(*) FROM H_Dore")), 1);
}

// Marks a period with the keyboard and confirms it. The mark is an X in column 4 and changes
// nothing outside the form until cmdOK, which updates the Setting row, loads the period and
// reports its name.
void TstPeriodWindows::choosingByKeyStoresAndLoads()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    const int first = f.create(93);
    const int second = f.create(94);
    QSqlQuery q(f.main().sql());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore) VALUES ('c', %1)").arg(first)));
    CurDoreID = first;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));

    QString status;
    PeriodStatusWriter = [&](const QString &name) { status = name; };
    frmH_SelDore w(f.main(), f.fiscalSlot, f.where);
    w.ensureLoaded();
    QCOMPARE(w.chosenId(), first);
    QCOMPARE(w.grid()->item(0, 4)->text(), QStringLiteral("X"));
    w.grid()->setFocus();
    // Row 1 is the last of two, so the Down key has nowhere further to go and Space acts on period
    // 94.
    w.grid()->setCurrentCell(1, 2);
    QTest::keyClick(w.grid(), Qt::Key_Down); // moving marks nothing
    QCOMPARE(w.chosenId(), first);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    QCOMPARE(w.chosenId(), second);
    QCOMPARE(w.grid()->item(0, 4)->text(), QString());
    click(&w, "cmdOK");
    // The writer holds a reference to the local status, so it is cleared right after the click,
    // ahead of the comparisons below, which return on failure.
    PeriodStatusWriter = nullptr;
    QCOMPARE(CurDoreID, second);
    QCOMPARE(DoreCode, 94);
    QCOMPARE(status, QStringLiteral("سال مالي 94"));
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting")), second);
}

// The periods window works on the period connection: while it is open the
// choice is refused with a message and nothing changes.
void TstPeriodWindows::choosingWaitsForThePeriodWindows()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    const int first = f.create(93);
    const int second = f.create(94);
    QSqlQuery q(f.main().sql());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, ID_Dore) VALUES ('c', %1)").arg(first)));
    CurDoreID = first;
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));
    // The address of the open period database; if it is the same after the refusal, the slot was
    // not refilled.
    const Database *before = f.fiscalSlot.get();

    auto periods = std::make_unique<frmH_Dore>(f.main(), f.fiscal(), f.where);
    periods->ensureLoaded();
    frmH_SelDore w(f.main(), f.fiscalSlot, f.where);
    w.ensureLoaded();
    w.show();
    w.grid()->setFocus();
    w.grid()->setCurrentCell(1, 2);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    QCOMPARE(w.chosenId(), second);
    ScriptedMessages messages;
    click(&w, "cmdOK");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.lastPrompt(),
             PeriodTexts::SwitchRefusedWindowsOpen + QLatin1Char('\n') + AccountsTexts::DoreCaption);
    QVERIFY(w.isVisible()); // stays open for another try
    QCOMPARE(CurDoreID, first);
    QCOMPARE(f.fiscalSlot.get(), before);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting")), first);

    // Destroying the periods window ends its use of the connection. The mark on 94 is still set,
    // so a second click is enough, and a count still at 1 shows that it raised no message.
    periods.reset();
    click(&w, "cmdOK");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(CurDoreID, second);
    QCOMPARE(PeriodFixture::count(f.main(), QStringLiteral("SELECT ID_Dore FROM Setting")), second);
}

// Every visible column of the choice is at least as wide as its header and
// its cells, and no horizontal scroll bar covers the marker column.
void TstPeriodWindows::choiceShowsEveryColumnWhole()
{
    PeriodFixture f;
    QVERIFY(f.ok);
    // A long name, so that a column sized for its header or for the shorter name of 1404 would cut
    // it off.
    CurDoreID = f.create(1403, QStringLiteral("سال مالي 1403 شركت نمونه"));
    f.create(1404);
    QVERIFY(LoadDoreFrom(f.main(), f.fiscalSlot, f.where));

    // As the program shows it: its font, right to left, a skin.
    const QFont font = QApplication::font();
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    FormSkin = 2;
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(font);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    });

    frmH_SelDore w(f.main(), f.fiscalSlot, f.where);
    ShowForm(&w, false);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget *grid = w.grid();
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // The widest of header and cells sets the limit: a header of 60 with cells of 80 and 140
        // needs 140.
        int needed = header->sectionSizeHint(c);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        for (int r = 0; r < grid->rowCount(); ++r)
            needed = std::max(needed, grid->itemDelegate()->sizeHint(option, grid->model()->index(r, c)).width());
        QVERIFY2(grid->columnWidth(c) >= needed,
                 qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(grid->columnWidth(c)).arg(needed)));
    }
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is nothing to scroll to, which a hidden bar alone would not
    // prove.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("X"));
    QVERIFY(grid->visualItemRect(grid->item(0, 4)).intersects(grid->viewport()->rect()));
    // When the variable names a folder, a picture is stored there. The folder must exist already,
    // as saving does not create it and the test would fail.
    const QString shots = qEnvironmentVariable("MV_WINDOW_SHOTS");
    if (!shots.isEmpty())
        QVERIFY(w.grab().save(QDir(shots).filePath(QStringLiteral("frmH_SelDore.png"))));
    UnloadForm(&w);
}

void TstPeriodWindows::companySettings_data()
{
    QTest::addColumn<bool>("root");
    QTest::newRow("existing folder without its separator") << false;
    QTest::newRow("the root is refused") << true;
}

// Saves the form once with a usable folder and once with the root directory. A refused folder must
// leave the table and CompanyName alone; an accepted one is kept with a trailing slash, /tmp/x as
// /tmp/x/.
void TstPeriodWindows::companySettings()
{
    QFETCH(bool, root);
    TestDatabase t(SchemaKind::Main);
    QVERIFY(BuildSchema(t.db(), SchemaKind::Main));
    QSqlQuery q(t.db().sql());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Setting (Name_Company, Company_Add, ID_H_S, Auto_Back) "
                                  "VALUES ('stored', 'address', 1, 0)")));
    // Differs from the stored name, which shows that the form fills its box from the table and not
    // from this global.
    CompanyName = QStringLiteral("treasury title");
    BackupDir.clear();

    frmH_Setting w(t.db());
    w.ensureLoaded();
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("stored"));
    box(&w, 0)->setText(QStringLiteral("new title"));
    qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("chBox"), 0))->setChecked(true);
    const QString dir = root ? QDir::rootPath() : t.tempPath();
    box(&w, 1)->setText(dir);
    ScriptedMessages messages;
    click(&w, "cmdSave");
    if (root) {
        QCOMPARE(messages.lastPrompt(), QStringLiteral("مسير پشتيبانگيري صحيح نيست، لطفا مسير درست وارد نمائيد"));
        QCOMPARE(CompanyName, QStringLiteral("treasury title"));
        QVERIFY(q.exec(QStringLiteral("SELECT Name_Company FROM Setting")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("stored"));
        return;
    }
    QCOMPARE(messages.count(), 0);
    QVERIFY(q.exec(QStringLiteral("SELECT Name_Company, Back_Dir, Auto_Back, Company_Add, ID_H_S FROM Setting")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("new title"));
    QCOMPARE(q.value(1).toString(), dir + QLatin1Char('/'));
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toString(), QStringLiteral("address"));
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(CompanyName, QStringLiteral("new title"));
    QCOMPARE(BackupDir, dir + QLatin1Char('/'));
    QVERIFY(AutoBackup);

    // A write that fails leaves the state in memory as it was.
    QVERIFY(q.exec(QStringLiteral("DROP TABLE Setting")));
    // The name and the false flag both differ from the current values, so a global changed ahead
    // of the failed write would show.
    CompanySettings s{QStringLiteral("lost"), dir, false};
    QVERIFY(!SaveCompanySettings(t.db(), s));
    QCOMPARE(CompanyName, QStringLiteral("new title"));
    QVERIFY(AutoBackup);
}

QTEST_MAIN(TstPeriodWindows)
#include "tst_periodwindows.moc"
