/*
 * Drives the real windows through their widgets, by object name, against a new period database for
 * each test. The windows pass the check along in globals: CheckPrintBuffer holds its texts,
 * CheckPrintServices() the hooks for marks and security codes, CurrentPrinter() the output file.
 * init() and cleanup() reset these around a test, and what they do not cover the test puts back
 * itself. Modal dialogs block their caller, so their answers are arranged before the call that
 * opens them. Printed results are read back from PDF files and stored ones through SQL or a second
 * window.
 */
#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ProgramFolder.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "reports/CurrentPrinter.h"
#include "reports/ReportPdf.h"
#include "reports/frmPrint.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/ChecksModule.h"
#include "treasury/checks/PeriodTreasurySettings.h"
#include "treasury/checks/PrintChecks.h"
#include "treasury/checks/engine/CheckFeedSetting.h"
#include "treasury/checks/engine/CheckLayouts.h"
#include "treasury/checks/engine/CheckPdf.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/engine/CheckPrinting.h"
#include "treasury/checks/engine/IssuedChecksReport.h"
#include "treasury/checks/frmK_Check.h"
#include "treasury/checks/frmK_Desing.h"
#include "treasury/checks/frmK_Edit.h"
#include "treasury/checks/frmK_Pland.h"
#include "treasury/checks/frmK_Resid.h"
#include "ui/Z_Price.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace T = CheckPrintText;

// The check-print windows driven offscreen: the designer's edit, save and
// reload, its print to PDF, the feed dialog, the receipt, the chooser and
// the miscellaneous check.
class TstCheckPrintWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void feedDialogRemembersTheChoice();
    void designedLayoutIsWhereItWasAfterReopening();
    void takenNameAskedAndRefusalKeepsEditing();
    void designerPrintsTheCheckOnPaper_data();
    void designerPrintsTheCheckOnPaper();
    void printerFailureIsReported();
    void pictureInsideTheProgramFolderIsStoredRelative();
    void receiptWindowShowsAndPrints();
    void issuedChecksPrintWritesItsHeaderFirst();
    void chooserOffersSamplesAndLayouts();
    void miscellaneousCheckFillsAFreshBuffer();
    void miscellaneousCheckRefusesMissingReceiptFields();
    void treasurySettingsReachTheCheck();

private:
    // The environment variables set in initTestCase() point in here, so the folder has to live as
    // long as the test object.
    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_db;
    // Empty unless the variable is set, and then no pictures are written; the checks themselves do
    // not depend on it.
    QString shots() const { return qEnvironmentVariable("MV_REPORT_PDF"); }
    // Answers the feed dialog once it shows: vertical or horizontal, then print.
    static void answerFeed(bool vertical)
    {
        // Has to be called before the print is started, because the feed dialog runs inside that
        // call and nothing after it executes until the dialog closes. Option1_1 is vertical and
        // Option1_0 horizontal.
        Drive::whenShown<frmK_Pland>(
            [vertical](frmK_Pland *dialog) {
                dialog->findChild<QRadioButton *>(vertical ? QStringLiteral("Option1_1") : QStringLiteral("Option1_0"))
                    ->setChecked(true);
                dialog->cmdPrint_Click();
            },
            Drive::Look::Now);
    }
};

void TstCheckPrintWindows::initTestCase()
{
    // Both variables are set before a window or the settings are touched, so remembered choices go
    // to the temporary folder and not to the user's own configuration.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    // These globals show up in results below: Today as the date of the sample and miscellaneous
    // checks, CompanyName in the printed receipt.
    Today = QStringLiteral("1393/07/15");
    CompanyName = QStringLiteral("شركت نمونه");
}

void TstCheckPrintWindows::init()
{
    // The windows' own behaviour, opened by a user who may open them all.
    GrantAllRights();
    // A new database for each test keeps layouts and print headers of one test out of the next.
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(BuildSchema(m_db->db(), SchemaKind::Period));
    // The global connection is closed first because the windows use it and not m_db's own; it has
    // to be opened again on the database just created.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_db->settings()));
    CheckPrintBuffer.reset();
    // Accepts the print dialog at once. Tests about cancelling replace this handler, and cleanup()
    // removes it.
    SetPrintDialogHandler([](QWidget *, const QString &) { return true; });
}

void TstCheckPrintWindows::cleanup()
{
    SetPrintDialogHandler({});
    // Hooks set in a test may refer to its local variables, so they must be gone before another
    // test runs.
    CheckPrintServices() = CheckPrintServiceHooks();
    CurrentPrinter().outputFile.clear();
    // The connection is closed before the database behind it is destroyed.
    FiscalConnection().close();
    m_db.reset();
}

void TstCheckPrintWindows::feedDialogRemembersTheChoice()
{
    {
        frmK_Pland dialog;
        dialog.ensureLoaded();
        // A fresh start is expected to offer the horizontal feed. The assertion needs the
        // remembered choice not to be vertical at this point.
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("Option1_0"))->isChecked());
        QVERIFY(!CheckFeedConfirmed);
        dialog.findChild<QRadioButton *>(QStringLiteral("Option1_1"))->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        QVERIFY(CheckFeedConfirmed);
        QVERIFY(!CheckFeedHorizontal);
    }
    // The dialog is already destroyed, so this reads the remembered setting and not the state of a
    // button.
    QVERIFY(!RememberedCheckFeedHorizontal());
    {
        frmK_Pland dialog;
        dialog.ensureLoaded();
        QVERIFY(!CheckFeedConfirmed); // reset on every opening
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("Option1_1"))->isChecked());
        // Leaving by cmdExit must not count as a confirmation, even though a radio button is
        // checked.
        dialog.findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
        QVERIFY(!CheckFeedConfirmed);
    }
    // The choice outlives the dialog and the test's database, so it is put back to horizontal by
    // hand.
    RememberCheckFeed(true);
}

void TstCheckPrintWindows::designedLayoutIsWhereItWasAfterReopening()
{
    CheckPrintBuffer.Amount = QStringLiteral("580000");
    CheckPrintBuffer.CheckDate = QStringLiteral("1393/08/01");
    CheckPrintBuffer.Payee = QStringLiteral("حامل");
    // Nothing but the name is asked: any other question is cancelled.
    ScriptedMessages answers({}, AnswerCancel);
    answers.pushText(QStringLiteral("طرح چك بانك ملت"));

    // Declared outside the block so that the layout survives the first designer and can be
    // compared with the one loaded later.
    CheckLayout designed;
    {
        frmK_Desing designer;
        designer.ensureLoaded();
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QCOMPARE(designer.windowTitle(), T::NewLayout);
        QVERIFY(designer.editMode());
        // With an unsaved layout on screen LS_Button_1, the save button, is usable, while 2 and 4
        // have to wait.
        QVERIFY(designer.findChild<QPushButton *>(QStringLiteral("LS_Button_1"))->isEnabled());
        QVERIFY(!designer.findChild<QPushButton *>(QStringLiteral("LS_Button_2"))->isEnabled());
        QVERIFY(!designer.findChild<QPushButton *>(QStringLiteral("LS_Button_4"))->isEnabled());

        // Field 2 taken with the mouse, moved by the keys: 15 twips a step,
        // 100 with Shift.
        QWidget *field = designer.findChild<QWidget *>(QStringLiteral("lbl_2"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(designer.selectedField(), 2);
        QVERIFY(designer.handlesVisible());
        const CheckField before = designer.currentLayout().fields[2];
        // The keys go to the ruler and not to the field, which proves that the window moves the
        // selected field whichever child receives the key.
        QWidget *ruler = designer.findChild<QWidget *>(QStringLiteral("HRuler"));
        QTest::keyClick(ruler, Qt::Key_Right);
        QTest::keyClick(ruler, Qt::Key_Right);
        QTest::keyClick(ruler, Qt::Key_Down, Qt::ShiftModifier);
        const CheckField moved = designer.currentLayout().fields[2];
        // Two plain steps of 15 give 30 twips to the right; one step with Shift gives 100
        // downwards.
        QCOMPARE(moved.left, before.left + 30);
        QCOMPARE(moved.top, before.top + 100);

        // A handle dragged to the left widens the field from its left edge.
        QWidget *handle = designer.findChild<QWidget *>(QStringLiteral("Shape1_0"));
        QVERIFY(handle->isVisible());
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
        // The move is built by hand so that it carries the pressed left button, which the drag
        // depends on. It runs from x = 2 to x = -8, ten pixels to the left.
        QMouseEvent drag(QEvent::MouseMove, QPointF(-8, 2), handle->mapToGlobal(QPointF(-8, 2)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &drag);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-8, 2));
        const CheckField resized = designer.currentLayout().fields[2];
        // Ten pixels at 15 twips each are 150. The left edge moves out by that much and the width
        // grows by the same, so the right edge stays where it was.
        QCOMPARE(resized.left, moved.left - 150);
        QCOMPARE(resized.width, moved.width + 150);

        designer.setFieldAlignment(2);
        designer.toggleFieldPrint();
        // The alignment and print changes above applied to field 2. The selection has to move
        // before the colour is set, or field 2 would become the white one.
        designer.selectField(4);
        designer.setFieldBackColour(WhiteColour);

        QTest::keyClick(ruler, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(answers.askedTexts().size(), 1);
        QCOMPARE(answers.askedTexts().first().prompt, T::AskName);
        QCOMPARE(answers.askedTexts().first().title, T::Save);
        QCOMPARE(answers.askedTexts().first().proposal, T::ProposedName);
        // The name request is recorded under askedTexts(), apart from message boxes, so 0 here
        // means that no question about overwriting came up.
        QCOMPARE(answers.count(), 0);
        QVERIFY(!designer.editMode());
        QCOMPARE(designer.windowTitle(), QStringLiteral("طرح چك بانك ملت"));
        QCOMPARE(CheckPrintBuffer.LayoutName, QStringLiteral("طرح چك بانك ملت"));
        // Taken after saving, so it holds what the database should return. White as background is
        // what transparent() is expected to report for field 4.
        designed = designer.currentLayout();
        QCOMPARE(designed.fields[2].align, 2);
        QVERIFY(!designed.fields[2].printed());
        QVERIFY(designed.fields[4].transparent());
        if (!shots().isEmpty()) {
            QDir().mkpath(shots());
            designer.grab().save(QDir(shots()).filePath(QStringLiteral("designer.png")));
        }
        designer.close();
    }
    // Closing the designer clears the layout's name from the shared buffer. The second designer
    // would open a new layout if the name were not set again below.
    QVERIFY(CheckPrintBuffer.LayoutName.isEmpty());

    // The program started again: a new connection to the same period.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_db->settings()));
    CheckPrintBuffer.LayoutName = QStringLiteral("طرح چك بانك ملت");
    frmK_Desing again;
    again.ensureLoaded();
    QVERIFY(!again.editMode());
    QCOMPARE(again.windowTitle(), QStringLiteral("طرح چك بانك ملت"));
    const CheckLayout loaded = again.currentLayout();
    for (int i = 0; i < CheckFieldCount; ++i) {
        const CheckField &g = loaded.fields[size_t(i)];
        const CheckField &w = designed.fields[size_t(i)];
        // Positions are compared in millimetres because storing may round them. The tolerance of
        // 0.01 mm is about half a twip, so a shift of one twip already fails.
        QVERIFY2(qAbs(g.left - w.left) / TwipsPerMm < 0.01 && qAbs(g.top - w.top) / TwipsPerMm < 0.01 &&
                     qAbs(g.width - w.width) / TwipsPerMm < 0.01 && qAbs(g.height - w.height) / TwipsPerMm < 0.01,
                 qPrintable(QString::number(i)));
        QCOMPARE(g.align, w.align);
        QCOMPARE(g.printed(), w.printed());
    }
    // Browse mode: selecting shows no handles and the keys move nothing.
    again.selectField(1);
    QVERIFY(!again.handlesVisible());
    // Called directly with a field selected, so that edit mode is the one thing that can hold the
    // field still.
    again.Key_Move(Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(again.currentLayout().fields[1].left, loaded.fields[1].left);
}

void TstCheckPrintWindows::takenNameAskedAndRefusalKeepsEditing()
{
    CheckLayout stored = DefaultCheckLayout();
    stored.name = QStringLiteral("صادرات");
    QCOMPARE(SaveCheckLayout(FiscalConnection(), &stored, false), LayoutSave::Saved);

    frmK_Desing designer;
    designer.ensureLoaded();
    designer.selectField(0);
    // Shifts field 0 by 100 twips, which makes the layout on screen differ from the stored one.
    // The comparisons below use this to tell whether a save went through.
    designer.Key_Move(Qt::Key_Right, Qt::ShiftModifier);
    {
        ScriptedMessages messages({AnswerNo});
        messages.pushText(QStringLiteral("صادرات"));
        designer.LS_Button_Click(1);
        // One question is expected, the one about the taken name; typing the name is not counted
        // among the messages.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.asked().first().prompt, T::NameTaken);
        QCOMPARE(int(messages.asked().first().type), int(MessageType::Question));
        QCOMPARE(messages.asked().first().title, T::Save);
    }
    QVERIFY(designer.editMode()); // nothing stored: the edits are still there
    CheckLayout kept;
    QCOMPARE(LoadCheckLayout(FiscalConnection(), stored.name, &kept), LayoutFind::Found);
    QCOMPARE(kept.fields[0].left, stored.fields[0].left);

    // A save the database refuses also keeps the window editing.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.startsWith(QLatin1String("INSERT INTO K_Tarh")); });
    {
        // The answer now agrees to replace the stored layout, but the injector returns false for
        // the insert into K_Tarh and so lets that statement fail.
        ScriptedMessages messages({AnswerYes});
        messages.pushText(QStringLiteral("صادرات"));
        designer.LS_Button_Click(1);
    }
    // Lifted before anything is read or saved again, as the injector works on Sql as a whole and
    // not on this window.
    Sql::SetFaultInjector({});
    QVERIFY(designer.editMode());
    QCOMPARE(LoadCheckLayout(FiscalConnection(), stored.name, &kept), LayoutFind::Found);
    // The old position must still be stored. If replacing removed the old row and did not undo
    // that when the insert failed, the layout would be lost.
    QCOMPARE(kept.fields[0].left, stored.fields[0].left);

    {
        ScriptedMessages messages({AnswerYes});
        messages.pushText(QStringLiteral("صادرات"));
        designer.LS_Button_Click(1);
    }
    QVERIFY(!designer.editMode());
    QCOMPARE(LoadCheckLayout(FiscalConnection(), stored.name, &kept), LayoutFind::Found);
    // The third attempt stores the edit made at the start, so it survived both a refused question
    // and a failed save.
    QCOMPARE(kept.fields[0].left, stored.fields[0].left + 100);
}

void TstCheckPrintWindows::designerPrintsTheCheckOnPaper_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("horizontal") << false;
    QTest::newRow("vertical") << true;
}

void TstCheckPrintWindows::designerPrintsTheCheckOnPaper()
{
    QFETCH(bool, vertical);
    CheckPrintBuffer.Amount = QStringLiteral("580000");
    CheckPrintBuffer.CheckDate = QStringLiteral("1393/08/01");
    CheckPrintBuffer.Payee = QStringLiteral("PAYEE");
    CheckPrintBuffer.SecurityCode = QStringLiteral("SEC51220");
    // The marks hook supplies the text DESC, which the expected words below look for in field 7.
    CheckPrintServices().marks = [] {
        return TreasuryPrintMarks{QString(), QString(), QStringLiteral("=="), QStringLiteral("DESC")};
    };
    // Shows that the number of copies reaches the PDF as pages: 2 copies of a one-page check give
    // 2 pages.
    CurrentPrinter().copies = 2;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(vertical ? QStringLiteral("check-vertical.pdf") : QStringLiteral("check.pdf"));
    CurrentPrinter().outputFile = pdf;
    frmK_Desing designer;
    designer.ensureLoaded();
    designer.selectField(6);
    designer.toggleFieldPrint(); // the date in words is not printed
    const CheckLayout layout = designer.currentLayout();
    // Arranged before Print_Click(), which does not return until the feed dialog has been
    // answered.
    answerFeed(vertical);
    designer.Print_Click();
    QVERIFY(QFile::exists(pdf));
    ReportPdf::keep(pdf);
    QCOMPARE(ReportPdf::pages(pdf), 2); // the copies chosen in the print dialog

    const QList<CheckPdf::Word> words = CheckPdf::words(pdf);
    const QPageLayout page = CheckPageLayout(vertical ? CheckFeed::Vertical : CheckFeed::Horizontal,
                                             QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    // The page size comes in points and a point is 20 twips. The layout is kept in twips, so both
    // have to be in the same unit before a field is placed on the paper.
    const QSizeF pageTwips = page.fullRect(QPageLayout::Point).size() * 20;
    // Pairs a field's index with a word it must print. The words are digits and Latin letters and
    // are compared as they stand, while Persian text has to pass through fold() first.
    const struct
    {
        int field;
        QString word;
    } expected[] = {{0, QStringLiteral("1393/08/01")},
                    {2, QStringLiteral("PAYEE")},
                    {3, QStringLiteral("580,000")},
                    {5, QStringLiteral("SEC51220")},
                    {7, QStringLiteral("DESC")}};
    for (const auto &e : expected) {
        // The search is limited to page 1, since page 2 repeats the same words as the second copy.
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const CheckPdf::Word &w) { return w.page == 1 && w.text == e.word; });
        QVERIFY2(found != words.end(), qPrintable(e.word));
        const QRectF twips =
            CheckFieldOnPaper(layout, e.field, vertical ? CheckFeed::Vertical : CheckFeed::Horizontal, pageTwips);
        // Back from twips to points, the unit in which the word boxes are compared.
        const QRectF field(twips.x() / 20, twips.y() / 20, twips.width() / 20, twips.height() / 20);
        // The centre of the word has to lie in the field, with 1 point of tolerance on the left,
        // top and right and 8 below. A check printed with the wrong feed would put the words
        // elsewhere on the page.
        QVERIFY2(field.adjusted(-1, -1, 1, 8).contains(found->box.center()), qPrintable(e.word));
    }
    const QString all = ReportPdf::text(pdf);
    // The date in words contains the word for year, so its absence shows that field 6 was left out
    // of the print.
    QVERIFY(!all.contains(ReportPdf::fold(QStringLiteral("سال"))));
    // The window is as it was: its field still shows, the layout unchanged.
    QVERIFY(designer.findChild<QWidget *>(QStringLiteral("lbl_6"))->isVisibleTo(&designer));
    QCOMPARE(designer.currentLayout().fields[0].left, layout.fields[0].left);
    // cleanup() clears the output file but does not touch the copies.
    CurrentPrinter().copies = 1;

    if (!shots().isEmpty() && vertical) {
        // Renders page 1 at 60 dots per inch as a picture to look at; the result is not checked.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                           QDir(shots()).filePath(QStringLiteral("printed-check"))});
    }
}

void TstCheckPrintWindows::printerFailureIsReported()
{
    CheckPrintBuffer.Amount = QStringLiteral("1000");
    // The folder does not exist, so the PDF cannot be created and the print has to fail.
    CurrentPrinter().outputFile = m_home.filePath(QStringLiteral("no-such-folder/check.pdf"));
    frmK_Desing designer;
    designer.ensureLoaded();
    ScriptedMessages messages;
    answerFeed(false);
    designer.Print_Click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.asked().first().prompt, T::PrintFailed);
    QCOMPARE(int(messages.asked().first().type), int(MessageType::Error));

    // Leaving the feed dialog without printing asks nothing more.
    messages.clear();
    int dialogs = 0;
    // Counts its calls and accepts, since ++dialogs is always above 0. The count of 0 below then
    // proves that leaving the feed dialog ends the print before the print dialog is reached.
    SetPrintDialogHandler([&dialogs](QWidget *, const QString &) { return ++dialogs > 0; });
    Drive::whenShown<frmK_Pland>(
        [](frmK_Pland *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click(); },
        Drive::Look::Now);
    designer.Print_Click();
    QCOMPARE(dialogs, 0);
    QCOMPARE(messages.count(), 0);
}

void TstCheckPrintWindows::pictureInsideTheProgramFolderIsStoredRelative()
{
    QDir().mkpath(ProgramPath(QStringLiteral("Check")));
    const QString inside = ProgramPath(QStringLiteral("Check/Melli.png"));
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xF0, 0xFF));
    QVERIFY(image.save(inside));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("elsewhere.png"));
    QVERIFY(image.save(outside));

    frmK_Desing designer;
    designer.ensureLoaded();
    // A picture below the program folder is kept as a path relative to it, with backslashes and a
    // leading one. It stays valid when the program folder is moved.
    designer.setPicturePath(inside);
    QCOMPARE(designer.picturePath(), QStringLiteral("\\Check\\Melli.png"));
    designer.removePicture();
    QCOMPARE(designer.picturePath(), QStringLiteral("\\Check\\Melli.png")); // the path stays
    designer.setPicturePath(outside);
    // A picture from elsewhere has no relative form and keeps its full path, merely cleaned.
    QCOMPARE(designer.picturePath(), QDir::cleanPath(outside));
}

void TstCheckPrintWindows::issuedChecksPrintWritesItsHeaderFirst()
{
    // The register's view comes with the issued checks; a stand-in here.
    QVERIFY(Sql::exec(FiscalConnection(),
                      QStringLiteral("CREATE TABLE Tst_CH_SMA (ID_CH INTEGER, Code_CH INTEGER, Name_Noe VARCHAR(30), "
                                     "Date_S VARCHAR(10), Date_V VARCHAR(10), Price BIGINT, Babat VARCHAR(50), "
                                     "Vajh VARCHAR(50), NNorek VARCHAR(20), Onvan VARCHAR(60), ID_H INTEGER, "
                                     "ID_SFH INTEGER, ID_B INTEGER)"))
                .ok);
    QVERIFY(Sql::exec(FiscalConnection(),
                      QStringLiteral("INSERT INTO Tst_CH_SMA VALUES (1, 1001, 'A', '1393/01/10', '1393/02/01', 500000, "
                                     "'B', 'C', '111', 'D', 10, 100, 1)"))
                .ok);
    // Registers the test table under the name the report asks for. The columns come from
    // IssuedChecksColumns(), so the table above has to offer the names listed there.
    RegisterReportSource(IssuedChecksSource, [] {
        ReportSource s;
        s.select = QStringLiteral("SELECT * FROM Tst_CH_SMA");
        s.columns = IssuedChecksColumns();
        return s;
    });
    // The print header is stored per workstation, and the query at the end looks for number 3.
    WorkstationNo = 3;

    // Cancelled in the print dialog: nothing written, nothing shown.
    SetPrintDialogHandler([](QWidget *, const QString &) { return false; });
    QString title = QStringLiteral("گزارش چكهاي صدوري");
    IssuedCheckFilters f;
    ReportRows rows;
    // Filters left at their defaults must be enough for a selection. The rows are read once and
    // serve both the cancelled and the accepted print.
    QCOMPARE(IssuedChecksSelection(f, &rows), IssuedChecksGap::None);
    QVERIFY(!PrintChecks(nullptr, title, rows, IssuedChecksSortColumn(1)));
    QCOMPARE(Sql::first(FiscalConnection(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), 0);

    // Besides accepting, this handler copies the title it is given into PrintTitle.
    SetPrintDialogHandler([](QWidget *, const QString &t) {
        PrintTitle = t;
        return true;
    });
    bool previewed = false;
    // The preview is modal and would hold PrintChecks() for ever, so its closing is arranged
    // first. Rejecting it does not turn the print into a failure: the call must still return true.
    Drive::whenShown<QPrintPreviewDialog>(
        [&previewed](QPrintPreviewDialog *preview) {
            previewed = true;
            preview->reject();
        },
        Drive::Look::Now);
    QVERIFY(PrintChecks(nullptr, title, rows, IssuedChecksSortColumn(1)));
    QVERIFY(previewed);
    // The row is expected after the preview was closed without printing, so the header is written
    // before the preview and not as a result of it. Nobody typed the signatures, so they are
    // defaults.
    const DbResult header =
        Sql::first(FiscalConnection(),
                   QStringLiteral("SELECT Emza1, Emza2, Emza3, Emza4 FROM PRN WHERE Noe_PRN = ? AND WorkstationNo = ?"),
                   {PrnIssuedChecks, 3});
    QVERIFY(header.found);
    QCOMPARE(header.value(0).toString(), QStringLiteral("مدير عامل"));
    QCOMPARE(header.value(2).toString(), QStringLiteral("حسابدار"));
}

void TstCheckPrintWindows::receiptWindowShowsAndPrints()
{
    CheckPrintBuffer.Amount = QStringLiteral("750000");
    CheckPrintBuffer.BankBranch = QStringLiteral("ملت شعبه مركزي");
    CheckPrintBuffer.Serial = QStringLiteral("445566");
    CheckPrintBuffer.AccountNumber = QStringLiteral("9988");
    CheckPrintBuffer.CheckDate = QStringLiteral("1393/09/01");
    CheckPrintBuffer.Payee = QStringLiteral("علي رضايي");
    CheckPrintBuffer.DocNumber = QStringLiteral("17");
    CheckPrintBuffer.AccountName = QStringLiteral("نام قبلي");
    // The kind and title are globals and have to be set before ensureLoaded(), because the labels
    // are checked right after loading.
    ResidKind = ResidCheckReceived;
    ResidTitle = T::ResidTitleReceived;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    CurrentPrinter().outputFile = pdf;
    auto *receipt = new frmK_Resid;
    // A successful print closes the window. Without this it would delete itself, and printed()
    // below would be called on a destroyed object.
    receipt->setAttribute(Qt::WA_DeleteOnClose, false);
    receipt->ensureLoaded();
    receipt->show();
    QCOMPARE(receipt->findChild<QLabel *>(QStringLiteral("Label1_5"))->text(), T::ResidTitleReceived);
    QCOMPARE(receipt->findChild<QLabel *>(QStringLiteral("Label1_1"))->text(), QStringLiteral("شماره: 17"));
    QVERIFY(receipt->findChild<QLabel *>(QStringLiteral("Label1_3"))->text().startsWith(T::ByThisReceipt));
    // AccountName was filled with a leftover above, yet Label1_7 has to stay empty for this
    // receipt.
    QVERIFY(receipt->findChild<QLabel *>(QStringLiteral("Label1_7"))->text().isEmpty());
    if (!shots().isEmpty())
        receipt->grab().save(QDir(shots()).filePath(QStringLiteral("receipt.png")));
    receipt->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(receipt->printed());
    QVERIFY(!receipt->isVisible());
    delete receipt;
    ReportPdf::keep(pdf);
    const QString text = ReportPdf::text(pdf);
    // Text taken from the PDF and the expected text both go through ReportPdf, and fold() brings
    // the Persian words into the form in which they can be compared.
    QVERIFY(text.contains(ReportPdf::fold(QStringLiteral("شركت نمونه"))));
    QVERIFY(text.contains(ReportPdf::fold(QStringLiteral("445566"))));
    QVERIFY(text.contains(ReportPdf::fold(T::ResidTitleReceived)));

    // A print dialog left without printing keeps the receipt open.
    SetPrintDialogHandler([](QWidget *, const QString &) { return false; });
    frmK_Resid second;
    second.ensureLoaded();
    second.show();
    second.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    // The window closes after a real print alone, so the user can try again after cancelling.
    QVERIFY(second.isVisible());
    QVERIFY(!second.printed());
}

void TstCheckPrintWindows::chooserOffersSamplesAndLayouts()
{
    CheckLayout stored = DefaultCheckLayout();
    stored.name = QStringLiteral("ب");
    QCOMPARE(SaveCheckLayout(FiscalConnection(), &stored, false), LayoutSave::Saved);
    stored.name = QStringLiteral("الف");
    // With the id back at 0 the second save makes a new layout. Keeping the id from the first save
    // would name the row already stored.
    stored.id = 0;
    QCOMPARE(SaveCheckLayout(FiscalConnection(), &stored, false), LayoutSave::Saved);

    // An amount of "0" counts as no check at all, so the chooser fills the buffer with the
    // samples. The layout's name is kept and selects the entry in the list.
    CheckPrintBuffer.Amount = QStringLiteral("0");
    CheckPrintBuffer.LayoutName = QStringLiteral("ب");
    {
        frmK_Edit chooser;
        chooser.ensureLoaded();
        QCOMPARE(CheckPrintBuffer.Amount, T::SampleAmount);
        QCOMPARE(CheckPrintBuffer.Payee, T::SamplePayee);
        QCOMPARE(CheckPrintBuffer.Memo, T::SampleMemo);
        QCOMPARE(CheckPrintBuffer.CheckDate, Today);
        QCOMPARE(CheckPrintBuffer.SecurityCode, T::SampleSecurityCode);
        auto *list = chooser.findChild<QComboBox *>(QStringLiteral("Combox_0"));
        // Two stored layouts and the entry for a new one, which comes last at index 2.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(2), T::NewLayout);
        QCOMPARE(list->currentText(), QStringLiteral("ب"));
        chooser.close();
    }
    // Closing the chooser clears the name, so a later check does not inherit this layout.
    QVERIFY(CheckPrintBuffer.LayoutName.isEmpty());

    // A pending check is shown as it is.
    CheckPrintBuffer.Amount = QStringLiteral("1200");
    CheckPrintBuffer.Payee = QStringLiteral("كسي");
    frmK_Edit chooser;
    chooser.ensureLoaded();
    QCOMPARE(CheckPrintBuffer.Amount, QStringLiteral("1200"));
    QCOMPARE(CheckPrintBuffer.Payee, QStringLiteral("كسي"));
}

void TstCheckPrintWindows::miscellaneousCheckFillsAFreshBuffer()
{
    int advanced = 0;
    int taken = 0;
    // The code proposed on opening and the code taken on printing are deliberately different, so
    // the checks can tell which of them was printed.
    CheckPrintServices().makeSecurityCode = [](const QString &) { return QStringLiteral("125 09:04:07"); };
    CheckPrintServices().advanceSecurityCode = [&advanced] { ++advanced; };
    // Another workstation took 125 meanwhile: the print carries the code
    // taken from the database, not the one proposed.
    CheckPrintServices().takeSecurityCode = [&taken](const QString &, QString *code) {
        ++taken;
        *code = QStringLiteral("126 09:05:00");
        return true;
    };
    CheckPrintRecord seen;
    // Replaces the chooser by a copy of the buffer at the moment it would open. Later changes to
    // the buffer cannot reach seen.
    SetOpener(QStringLiteral("frmK_Edit"), [&seen](QWidget *, bool, int) { seen = CheckPrintBuffer; });
    // What an earlier document left.
    CheckPrintBuffer.AccountName = QStringLiteral("حساب قبلي");
    CheckPrintBuffer.AccountCode = QStringLiteral("1010");
    CheckPrintBuffer.AmountWords = QStringLiteral("كلمات قبلي");

    frmK_Check window;
    window.ensureLoaded();
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("TxT_4"))->text(), QStringLiteral("125 09:04:07"));
    // The receipt fields stay disabled until Check1 is ticked, so this check prints without them.
    QVERIFY(!window.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->isEnabled());
    window.findChild<Z_Price *>(QStringLiteral("Z_Price_0"))->SetPrice(580000);
    window.findChild<QLineEdit *>(QStringLiteral("TxT_5"))->setText(QStringLiteral("حامل"));
    window.findChild<QLineEdit *>(QStringLiteral("TxT_6"))->setText(QStringLiteral(" بابت اجاره"));
    {
        ScriptedMessages messages;
        QVERIFY(window.cmdPrint_Click());
        QCOMPARE(messages.count(), 0);
    }
    QCOMPARE(seen.Amount, QStringLiteral("580000"));
    QCOMPARE(seen.Payee, QStringLiteral("حامل"));
    QCOMPARE(seen.Memo, QStringLiteral(" بابت اجاره"));
    QCOMPARE(seen.CheckDate, Today);
    QCOMPARE(seen.SecurityCode, QStringLiteral("126 09:05:00"));
    // The window also shows the code that was taken, so what the user sees agrees with the paper.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("TxT_4"))->text(), QStringLiteral("126 09:05:00"));
    // The leftovers set above must be gone: the window starts from an empty record and does not
    // write its fields over the previous document.
    QVERIFY(seen.AccountName.isEmpty());
    QVERIFY(seen.AccountCode.isEmpty());
    QVERIFY(seen.AmountWords.isEmpty());
    QVERIFY(seen.BankBranch.isEmpty());
    QCOMPARE(taken, 1);
    QCOMPARE(advanced, 0); // taken once, not counted again
    CheckPrintServices().takeSecurityCode = {};
    // The opener refers to the local variable seen and cleanup() does not remove openers, so it
    // has to go before the function returns.
    SetOpener(QStringLiteral("frmK_Edit"), {});
}

void TstCheckPrintWindows::miscellaneousCheckRefusesMissingReceiptFields()
{
    bool opened = false;
    SetOpener(QStringLiteral("frmK_Edit"), [&opened](QWidget *, bool, int) { opened = true; });
    // With this kind the code is derived from the amount and cannot be typed: a price of 7000
    // gives *7000*, without a counter being asked.
    CheckPrintServices().securityKind = [] { return 6; };
    frmK_Check window;
    window.ensureLoaded();
    auto *code = window.findChild<QLineEdit *>(QStringLiteral("TxT_4"));
    QVERIFY(code->isReadOnly());
    window.findChild<Z_Price *>(QStringLiteral("Z_Price_0"))->SetPrice(7000);
    QCOMPARE(code->text(), QStringLiteral("*7000*"));
    window.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
    QVERIFY(window.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->isEnabled());
    window.findChild<QLineEdit *>(QStringLiteral("TxT_0"))->setText(QStringLiteral("123"));
    window.findChild<QLineEdit *>(QStringLiteral("TxT_1"))->setText(QStringLiteral("ملت"));
    window.findChild<QLineEdit *>(QStringLiteral("TxT_2"))->setText(QStringLiteral("4455"));
    // The other three receipt fields are filled, so the "0" is what stops the print. It counts as
    // an empty number, not as a value.
    window.findChild<QLineEdit *>(QStringLiteral("TxT_3"))->setText(QStringLiteral("0"));
    {
        ScriptedMessages messages;
        QVERIFY(!window.cmdPrint_Click());
        // One message is shown and the chooser is not opened, so a refused check never reaches the
        // layouts.
        QCOMPARE(messages.count(), 1);
    }
    QVERIFY(!opened);
    // Changing this single field lets the same window print, which confirms that nothing else was
    // wrong.
    window.findChild<QLineEdit *>(QStringLiteral("TxT_3"))->setText(QStringLiteral("9"));
    {
        ScriptedMessages messages;
        QVERIFY(window.cmdPrint_Click());
    }
    QVERIFY(opened);
    // TxT_1 reaches the buffer as the bank branch and TxT_3 as the document number.
    QCOMPARE(CheckPrintBuffer.BankBranch, QStringLiteral("ملت"));
    QCOMPARE(CheckPrintBuffer.DocNumber, QStringLiteral("9"));
    SetOpener(QStringLiteral("frmK_Edit"), {});
}

void TstCheckPrintWindows::treasurySettingsReachTheCheck()
{
    // The module's own wiring: marks, security code and its counter come
    // from the period's treasury settings.
    InstallChecksModule();
    QVERIFY(Sql::exec(FiscalConnection(),
                      QStringLiteral("INSERT INTO K_Setting (Company_Name, Tozih, Babat, Adad, Harf, Skin, FSec, TSec, "
                                     "BYad) VALUES ('T', 'DESC', '**', '==', '#', '', 4, 41, 0)"))
                .ok);
    // The settings are held in a global record, so they have to be loaded after the row is
    // inserted and before the window asks for its code.
    QVERIFY(LoadKSetting(FiscalConnection(), &TreasurySettings));
    // An empty opener keeps the chooser from appearing, while the print counts as done and the
    // buffer stays filled for the designer below.
    SetOpener(QStringLiteral("frmK_Edit"), [](QWidget *, bool, int) {});

    frmK_Check window;
    window.ensureLoaded();
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("TxT_4"))->text(), QStringLiteral("41"));
    window.findChild<Z_Price *>(QStringLiteral("Z_Price_0"))->SetPrice(580000);
    window.findChild<QLineEdit *>(QStringLiteral("TxT_5"))->setText(QStringLiteral("PAYEE"));
    QVERIFY(window.cmdPrint_Click());
    // The printed check used up code 41. The counter must move to 42 in the database and in the
    // loaded record, or the next check would propose 41 again.
    QCOMPARE(Sql::first(FiscalConnection(), QStringLiteral("SELECT TSec FROM K_Setting")).toInt(), 42);
    QCOMPARE(TreasurySettings.TSec, 42);

    // The designer takes its texts from the buffer that the check window has just filled, so the
    // whole path from setting to printed text is covered.
    frmK_Desing designer;
    designer.ensureLoaded();
    // The marks come from the inserted row: '#' goes before the amount in words, '**' before the
    // payee, and '==' after the grouped amount, giving -/ 580,000== for 580000.
    QCOMPARE(designer.texts()[1].left(2), QStringLiteral("# "));
    QCOMPARE(designer.texts()[2], QStringLiteral("** PAYEE "));
    QCOMPARE(designer.texts()[3], QStringLiteral("-/ 580,000=="));
    // The check carries 41, the code that was taken, and not the counter's new value 42.
    QCOMPARE(designer.texts()[5], QStringLiteral("41"));
    QCOMPARE(designer.texts()[7], QStringLiteral("DESC"));
    SetOpener(QStringLiteral("frmK_Edit"), {});
    // cleanup() does not reset this global, and its marks and counter would show up in later
    // tests.
    TreasurySettings = TreasurySettingsRecord();
}

QTEST_MAIN(TstCheckPrintWindows)
#include "tst_checkprint_windows.moc"
