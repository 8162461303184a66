/*
 * Prints vouchers through PrintSanad into PDF files and checks the text read back from them, along
 * with the print header row, the reported errors, the preview, the print dialog and the clipboard
 * helper. init gives each test a fresh period database holding vouchers 7 and 8, points the
 * voucher sources at small Tst_ tables and resets the printer, title and dialog handler, which are
 * process-wide state. Printing goes through printTo or straight through PrintSanad or
 * Mdl_Report_Load, after which a test looks at the PDF, at m_errors and at m_dialogTitles. Tests
 * that need the program's own sources call InstallReportPrinting again, because init has replaced
 * them. cleanup closes the connection before the database object goes.
 */
#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/ErrorHandling.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "reports/CopyToClipboard.h"
#include "reports/CurrentPrinter.h"
#include "reports/Mdl_Report_Load.h"
#include "reports/PrintSanad.h"
#include "reports/PrintTexts.h"
#include "reports/ReportPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/SavePrintHeader.h"
#include "reports/engine/LayoutStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/VoucherPrint.h"
#include "reports/frmPrint.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// A voucher shaped like the real ones: a header table, its lines, and the
// chart of accounts with names for whole codes and for their prefixes.
const char *VoucherTables[] = {
    "CREATE TABLE Tst_Sanad (ID_S INTEGER PRIMARY KEY, Code_S INTEGER, Date_S VARCHAR(10), Sharh_S VARCHAR(200), "
    "ID_U INTEGER, BGN SMALLINT)",
    "CREATE TABLE Tst_SSanad (ID_SS INTEGER PRIMARY KEY, ID_S INTEGER, Code_H VARCHAR(20), Sharh VARCHAR(200), "
    "Bed BIGINT NOT NULL, Bes BIGINT NOT NULL, Code_Pr INTEGER, Code_Hz INTEGER)",
    "CREATE TABLE Tst_Norek (Code_H VARCHAR(20) PRIMARY KEY, Name_H VARCHAR(100))",
};

// Repeats the header columns on every line row. The left join keeps a line whose code has no
// account name. Name_Pr is built from the number, so project 5 prints as پروژه 5 and a line
// without a project gets NULL; Name_Hz is a NULL cast to text so that the column still has a type.
const QString LinesSelect = QStringLiteral(
    "SELECT S.ID_S, L.ID_SS, S.Code_S, S.Date_S, S.Sharh_S, S.ID_U, S.BGN, L.Code_H, N.Name_H, L.Sharh, L.Bed, L.Bes, "
    "L.Code_Pr, L.Code_Hz, CASE WHEN L.Code_Pr IS NULL THEN NULL ELSE 'پروژه ' || CAST(L.Code_Pr AS VARCHAR(10)) "
    "END AS Name_Pr, CAST(NULL AS VARCHAR(50)) AS Name_Hz "
    "FROM Tst_SSanad L JOIN Tst_Sanad S ON S.ID_S = L.ID_S LEFT JOIN Tst_Norek N ON N.Code_H = L.Code_H");

// Holds one line of voucher 7 as init writes it to Tst_SSanad.
struct Line
{
    // Stored as ID_SS, the primary key, so it must stay clear of 101 to 230, which voucher 8
    // takes.
    int id;
    // Kept as UTF-16 so that the array needs no QString objects at start-up; init converts it with
    // fromUtf16.
    const char16_t *code;
    const char16_t *text;
    // Debit amount. The bed and bes columns of Voucher7 each add up to 5,000,000, the total that
    // Words spells out.
    qint64 bed;
    qint64 bes;
    // Zero means no project and is stored as NULL, not as the number 0.
    int project;
};

// Voucher 7: the two cash lines share the prefix 1101, so the summary makes
// them one debit row; the project line stays apart.
const Line Voucher7[] = {
    {1, u"110101", u"دريافت نقدي از مشتري", 1250000, 0, 0},
    {2, u"110102", u"واريز به حساب جاري بانك", 3750000, 0, 0},
    {3, u"210103", u"پرداخت بدهي به فروشنده", 0, 4200000, 0},
    {4, u"210104", u"هزينه حمل كالا", 0, 800000, 5},
};

// Gives null when the control found under the name is of another widget class, so a caller that
// isn't sure must test the result before using it.
template <typename T> T *FindChildAs(QWidget *form, const QString &name)
{
    return qobject_cast<T *>(FindControl(form, name));
}

// Becomes CompanyName in initTestCase, and is then expected both in the printed page header and in
// the stored PRN row.
const QString Company = QStringLiteral("شركت بازرگاني نمونه");
// The total of voucher 7 in words. printTo passes this same text for any voucher, so it is also
// what voucher 8 prints although its lines add up to 8,515,000.
const QString Words = QStringLiteral("فقط پنج ميليون ريال");
} // namespace

// Qt Test runs the private slots in the order they are declared, with init before and cleanup
// after each one. A slot ending in _data supplies the rows for the test of the same name and is
// not a test itself.
class TstPrintSanad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsAStoredVoucher();

    void voucherPrintsInReadingOrder_data();
    void voucherPrintsInReadingOrder();
    void longVoucherBreaksPages();
    void myReportReplacesShippedLayout();
    void missingLayoutReportedAndNothingPrinted();
    void connectionAndSortDirection();
    void directPrintHonoursCopies();
    void cancelledDialogPrintsNothing();
    void headerThatCannotBePreparedStops();
    void printerErrorReported();
    void prepareOnlyWritesHeaderAndPrintsNothing();
    void anotherStationsHeaderIsNotPrinted();
    void periodOpeningHeaderRow();
    void previewOpensOffscreen();
    void printDialogAnswers();
    void printDialogCancelKeepsPrinter();
    void printDialogEnterLeadsToPrint();
    void printDialogWithoutPrinters();
    void copyToClipboard();
    void summaryNamesThePrefixByItsPath();

private:
    // The files lie in m_home, so they last until the test object is destroyed, and a name used
    // twice means the same file.
    QString pdfPath(const QString &name) const { return m_home.filePath(name + QStringLiteral(".pdf")); }
    // Prints without a dialog and returns what PrintSanad answered; the summary argument is 0 for
    // the full voucher and -1 for the summary.
    bool printTo(const QString &pdf, int voucher, int summary, const QString &title = QString(), int copies = 1);

    // Also given to the program as MELVORAN_HOME, and removed with everything in it when the
    // object is destroyed.
    QTemporaryDir m_home;
    // Replaced by init and released by cleanup, so nothing a test stores is seen by the next one.
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_errors; // sender of each error window
    QList<QString> m_dialogTitles;
};

// Sets what stays the same for the whole run; whatever a test may change is set again in init.
void TstPrintSanad::initTestCase()
{
    // Comes before the other set-up calls so that code reading the variable during them already
    // finds the temporary folder.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // An empty family means no font could be installed, and the application font is then left as
    // it was.
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 10));
    InstallReportPrinting();
    // Replaces the error window, which would wait for a user. It keeps only the word after
    // "ErrSender : ", so tests can compare a plain name; if that marker is absent the full details
    // are kept, and a failed comparison then shows them.
    Forms().showErrorWindow = [this](const QString &, const QString &details) {
        const auto m = QRegularExpression(QStringLiteral("ErrSender : (\\S+)")).match(details);
        m_errors << (m.hasMatch() ? m.captured(1) : details);
    };
    // A fixed list makes the dialog tests independent of the printers on the machine. The order
    // matters: printDialogAnswers picks index 1 and expects Office-Ink.
    PrinterCatalogue() = [] { return QStringList{QStringLiteral("Office-Laser"), QStringLiteral("Office-Ink")}; };
    // The same number as ID_U of vouchers 7 and 8.
    UserId = 3;
    UserName = QStringLiteral("حسابدار آزمون");
    CompanyName = Company;
    CompanyAddress = QStringLiteral("تهران، خيابان آزادي، پلاك ۱۲");
    Today = QStringLiteral("1402/05/20");
    // Header rows in PRN are kept per station. anotherStationsHeaderIsNotPrinted relies on this
    // number being different from its 99.
    WorkstationNo = 41;
}

// A failed check in here makes Qt Test skip the test function, so no test runs on a half-built
// database.
void TstPrintSanad::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(BuildSchema(m_db->db(), SchemaKind::Period));
    Database &db = m_db->db();
    for (const char *sql : VoucherTables)
        QVERIFY(Sql::exec(db, QString::fromLatin1(sql)).ok);
    // Holds names for the four whole codes and for the prefixes 1101 and 2101. The full print
    // looks up the former, the summary the latter.
    const QList<QPair<QString, QString>> accounts = {
        {"1101", "موجودي نقد و بانك"},        {"110101", "صندوق مركزي"},
        {"110102", "بانك ملت شعبه مركزي"},    {"2101", "حسابها و اسناد پرداختني"},
        {"210103", "حسابهاي پرداختني تجاري"}, {"210104", "هزينه هاي پرداختني"}};
    for (const auto &a : accounts)
        QVERIFY(Sql::exec(db, "INSERT INTO Tst_Norek (Code_H, Name_H) VALUES (?, ?)", {a.first, a.second}).ok);
    // The key 7 is what tests pass to PrintSanad, while 125 is the voucher number expected on
    // paper.
    QVERIFY(Sql::exec(db, "INSERT INTO Tst_Sanad VALUES (7, 125, '1402/05/14', ?, 3, 2)",
                      {QStringLiteral("بابت خريد كالا و تسويه با فروشنده")})
                .ok);
    for (const Line &l : Voucher7)
        QVERIFY(Sql::exec(db, "INSERT INTO Tst_SSanad VALUES (?, 7, ?, ?, ?, ?, ?, NULL)",
                          {l.id, QString::fromUtf16(l.code), QString::fromUtf16(l.text), l.bed, l.bes,
                           l.project ? QVariant(l.project) : QVariant(QMetaType(QMetaType::Int))})
                    .ok);
    // Voucher 8: long enough for several pages, its lines stored out of
    // order so that the line order must come from the sort.
    QVERIFY(
        Sql::exec(db, "INSERT INTO Tst_Sanad VALUES (8, 126, '1402/05/15', ?, 3, 2)", {QStringLiteral("سند بلند")}).ok);
    // Line i gets key 100 + i and debit 1000 * i, so the total is 1000 * 130 * 131 / 2 =
    // 8,515,000. Counting down stores key 230 first and 101 last.
    for (int i = 130; i >= 1; --i)
        QVERIFY(Sql::exec(db, "INSERT INTO Tst_SSanad VALUES (?, 8, '110101', ?, ?, 0, NULL, NULL)",
                          {100 + i, QStringLiteral("رديف طولاني شماره %1 با شرحي كه در ستون خود جا مي شود").arg(i),
                           qint64(1000 * i)})
                    .ok);

    // The connection is shared by the whole process, so any earlier session is closed before it is
    // opened on the new database.
    FiscalConnection().close();
    QVERIFY(FiscalConnection().open(m_db->settings()));
    // Overrides the sources set by InstallReportPrinting. With a code length of 4, both 110101 and
    // 110102 fall under 1101 in the summary.
    VoucherPrint().linesSelect = LinesSelect;
    VoucherPrint().accountsSelect = QStringLiteral("SELECT Code_H, Name_H FROM Tst_Norek");
    VoucherPrint().summaryCodeLength = [] { return 4; };
    // One copy and no output file. A test that wants a PDF must set outputFile itself, or the
    // print goes elsewhere, as previewOpensOffscreen uses.
    CurrentPrinter() = ProgramPrinter{QStringLiteral("Office-Laser"), 1, QString()};
    PrintTitle.clear();
    m_errors.clear();
    m_dialogTitles.clear();
    // Answers yes in place of the real dialog and notes the title. Tests of the dialog itself
    // remove this handler first.
    SetPrintDialogHandler([this](QWidget *, const QString &title) {
        m_dialogTitles << title;
        return true;
    });
    // A layout file written by an earlier test, such as Sanad.layout, would otherwise replace the
    // shipped one in this test as well.
    QDir(MyReportFolder()).removeRecursively();
}

// Runs after failed tests too, which is why the fault injector is cleared here as well: a check
// that fails returns before the test's own clearing. The connection is closed while the database
// it uses still exists.
void TstPrintSanad::cleanup()
{
    SetPrintDialogHandler({});
    Sql::SetFaultInjector({});
    FiscalConnection().close();
    m_db.reset();
}

// Deletes an older file first, so a PDF found afterwards must come from this call. The title
// travels through PrintTitle because direct printing shows no dialog that could supply one.
// Printer settings are left changed for the rest of the test.
bool TstPrintSanad::printTo(const QString &pdf, int voucher, int summary, const QString &title, int copies)
{
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    CurrentPrinter().copies = copies;
    PrintTitle = title;
    // The third argument false means really print, not just prepare the header; the fifth, true,
    // means print directly without asking.
    const bool done = PrintSanad(nullptr, voucher, false, Words, true, summary);
    ReportPdf::keep(pdf);
    return done;
}

// The program's own sources: a voucher as the voucher tables hold it.
void TstPrintSanad::printsAStoredVoucher()
{
    Database &db = m_db->db();
    // Two account levels of length 2 each, so a full code has 4 characters: 11 at the first level,
    // then 1101 and 1102 beneath it. The array order puts the levels before the accounts that name
    // them.
    const QStringList rows = {
        "INSERT INTO H_Sath (ID_ST, Code_ST, Name_ST, Len_ST) VALUES (1, 1, 'a', 2)",
        "INSERT INTO H_Sath (ID_ST, Code_ST, Name_ST, Len_ST) VALUES (2, 2, 'b', 2)",
        "INSERT INTO Norek (ID_H, Code_H, Code_HT, Name_H, Code_GH, ID_ST) VALUES (1, '11', '11', 'x', '', 1)",
        "INSERT INTO Sanad (ID_S, Code_S, Date_S, Sharh_S, ID_U, BGN) VALUES (9, 300, '1402/06/01', 'y', 1, 2)",
    };
    for (const QString &sql : rows)
        QVERIFY(Sql::exec(db, sql).ok);
    QVERIFY(Sql::exec(db,
                      "INSERT INTO Norek (ID_H, Code_H, Code_HT, Name_H, Code_GH, ID_ST) VALUES "
                      "(2, '1101', '01', ?, '11', 2), (3, '1102', '02', ?, '11', 2)",
                      {QStringLiteral("صندوق مركزي"), QStringLiteral("بانك ملي")})
                .ok);
    // Lines refer to accounts by ID_H, not by code: 2 is 1101 and 3 is 1102. Debit and credit are
    // both 4,750,000.
    QVERIFY(Sql::exec(db,
                      "INSERT INTO SSanad (ID_S, ID_H, Sharh, Bed, Bes) VALUES (9, 2, ?, 4750000, 0), "
                      "(9, 3, ?, 0, 4750000)",
                      {QStringLiteral("واريز نقدي"), QStringLiteral("برداشت از بانك")})
                .ok);
    // Brings back the program's own selects, which init replaced with those over the Tst_ tables;
    // without it voucher 9 would be looked for in Tst_Sanad.
    InstallReportPrinting();
    const QString pdf = QDir(m_db->tempPath()).filePath(QStringLiteral("stored.pdf"));
    QVERIFY(printTo(pdf, 9, 0, QStringLiteral("سند"), 1));
    const QString text = ReportPdf::text(pdf);
    // The texts must appear in this sequence, which checks that header, code, name, description
    // and amount of one line stay together and that the debit line precedes the credit line.
    const QStringList order = {
        QStringLiteral("300"),         QStringLiteral("1402/06/01"), QStringLiteral("1101"),
        QStringLiteral("صندوق مركزي"), QStringLiteral("واريز نقدي"), QStringLiteral("4,750,000"),
        QStringLiteral("1102"),        QStringLiteral("بانك ملي"),   QStringLiteral("برداشت از بانك")};
    // An empty answer means every text was found in order. On failure the message shows what was
    // missing and then the whole page text.
    QVERIFY2(ReportPdf::missingInOrder(text, order).isEmpty(),
             qPrintable(ReportPdf::missingInOrder(text, order) + QStringLiteral("\n") + text));
    // The summary groups on the first two levels' code length from H_Sath.
    QCOMPARE(VoucherPrint().summaryCodeLength(), 4);
}

// Each row gives the summary argument and the texts expected one after the other, from the company
// at the top to the page number at the bottom.
void TstPrintSanad::voucherPrintsInReadingOrder_data()
{
    QTest::addColumn<int>("summary");
    QTest::addColumn<QStringList>("order");
    const QString head = QStringLiteral("سند حسابداري");
    // The total appears twice because debit and credit balance: 1,250,000 + 3,750,000 and
    // 4,200,000 + 800,000 both give 5,000,000.
    QTest::newRow("full") << 0
                          << QStringList{Company,
                                         head,
                                         QStringLiteral("شماره سند"),
                                         QStringLiteral("125"),
                                         QStringLiteral("تاريخ سند"),
                                         QStringLiteral("1402/05/14"),
                                         QStringLiteral("بابت خريد كالا و تسويه با فروشنده"),
                                         QStringLiteral("110101"),
                                         QStringLiteral("صندوق مركزي"),
                                         QStringLiteral("دريافت نقدي از مشتري"),
                                         QStringLiteral("1,250,000"),
                                         QStringLiteral("110102"),
                                         QStringLiteral("بانك ملت شعبه مركزي"),
                                         QStringLiteral("3,750,000"),
                                         QStringLiteral("210103"),
                                         QStringLiteral("پرداخت بدهي به فروشنده"),
                                         QStringLiteral("4,200,000"),
                                         QStringLiteral("210104"),
                                         QStringLiteral("هزينه حمل كالا"),
                                         QStringLiteral("800,000"),
                                         QStringLiteral("جمع"),
                                         QStringLiteral("5,000,000"),
                                         QStringLiteral("5,000,000"),
                                         Words,
                                         QStringLiteral("مدير عامل"),
                                         QStringLiteral("كارپرداز"),
                                         QStringLiteral("صفحه 1 از 1")};
    // Here the first 5,000,000 is the merged row of 1101, made of 1,250,000 and 3,750,000; the two
    // after جمع are the debit and credit totals.
    QTest::newRow("summary") << -1
                             << QStringList{Company,
                                            head,
                                            QStringLiteral("شماره سند"),
                                            QStringLiteral("125"),
                                            QStringLiteral("1101"),
                                            QStringLiteral("موجودي نقد و بانك"),
                                            QStringLiteral("5,000,000"),
                                            QStringLiteral("2101"),
                                            QStringLiteral("حسابها و اسناد پرداختني"),
                                            QStringLiteral("جمع"),
                                            QStringLiteral("5,000,000"),
                                            QStringLiteral("5,000,000"),
                                            Words,
                                            QStringLiteral("صفحه 1 از 1")};
}

// Runs once for the full voucher and once for the summary; each writes its own PDF, so neither
// overwrites the other.
void TstPrintSanad::voucherPrintsInReadingOrder()
{
    QFETCH(int, summary);
    QFETCH(QStringList, order);
    // The voucher window's text: the total in words.
    QCOMPARE(VoucherTotalInWords(5000000), Words);
    // Any value other than 0 counts as the summary here; the data rows use -1.
    const QString pdf = pdfPath(summary ? QStringLiteral("Sanad2") : QStringLiteral("Sanad"));
    QVERIFY(printTo(pdf, 7, summary, QStringLiteral("سند حسابداري")));
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(ReportPdf::pages(pdf), 1);
    const QString text = ReportPdf::text(pdf);
    QVERIFY2(ReportPdf::missingInOrder(text, order).isEmpty(),
             qPrintable(ReportPdf::missingInOrder(text, order) + QStringLiteral("\n") + text));
    if (summary) {
        // The two cash lines are one row; no line description is printed.
        QCOMPARE(ReportPdf::count(text, QStringLiteral("1,250,000")), 0);
        // The credit lines of 2101 stay two rows: one has a project.
        QCOMPARE(ReportPdf::count(text, QStringLiteral("2101")), 2);
        // The credits 4,200,000 and 800,000 are each found once, which shows they were not added
        // into a single 5,000,000 row.
        QCOMPARE(ReportPdf::count(text, QStringLiteral("4,200,000")), 1);
        // A plain contains needs the expected text passed through fold first, unlike count and
        // missingInOrder, which are given it as written.
        QVERIFY(text.contains(ReportPdf::fold(QStringLiteral("پروژه 5"))));
        QCOMPARE(ReportPdf::count(text, QStringLiteral("800,000")), 1);
        QCOMPARE(ReportPdf::count(text, QStringLiteral("دريافت نقدي از مشتري")), 0);
    }
}

// Uses voucher 8 to check page breaks: repeated headings, page numbers, and no line lost or
// doubled where a page ends.
void TstPrintSanad::longVoucherBreaksPages()
{
    const QString pdf = pdfPath(QStringLiteral("SanadLong"));
    QVERIFY(printTo(pdf, 8, 0, QStringLiteral("سند بلند حسابداري")));
    const int pages = ReportPdf::pages(pdf);
    // Three pages at least, so that there is a middle page besides the first and the last.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // Every page is read alone, so headings found on page 1 cannot stand in for missing ones on a
    // later page.
    for (int p = 1; p <= pages; ++p) {
        const QString page = ReportPdf::text(pdf, p, p);
        QVERIFY2(ReportPdf::missingInOrder(page,
                                           {Company, QStringLiteral("سند بلند حسابداري"), QStringLiteral("شماره سند"),
                                            QStringLiteral("126"), QStringLiteral("كد حساب"), QStringLiteral("بدهكار")})
                     .isEmpty(),
                 qPrintable(QStringLiteral("page %1").arg(p)));
        // The page count in the footer must be the final one even on page 1, so the whole length
        // has to be known before that footer is drawn.
        QVERIFY2(page.contains(ReportPdf::fold(QStringLiteral("صفحه %1 از %2").arg(p).arg(pages))),
                 qPrintable(QStringLiteral("page %1: %2").arg(p).arg(page.right(200))));
    }
    // Line order from the sort, every line once, the total at the end.
    const QString all = ReportPdf::text(pdf);
    QStringList order;
    for (int i = 1; i <= 130; ++i)
        order << QStringLiteral("رديف طولاني شماره %1 با").arg(i);
    order << QStringLiteral("8,515,000") << Words;
    QCOMPARE(ReportPdf::missingInOrder(all, order), QString());
    // This name belongs to 110102, which voucher 8 does not use, so finding it would mean that
    // lines of voucher 7 had come in.
    QCOMPARE(ReportPdf::count(all, QStringLiteral("بانك ملت")), 0);
}

// A layout file in the user's report folder takes the place of the shipped one with the same name,
// and only that one.
void TstPrintSanad::myReportReplacesShippedLayout()
{
    QDir().mkpath(MyReportFolder());
    QFile own(MyReportFolder() + QStringLiteral("Sanad.layout"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // A layout names its source, then its bands. Fields in braces are filled from the source's
    // columns or, with the PRN prefix, from the print header row.
    own.write(QStringLiteral("source VoucherLines\nband pageheader\nline | قالب خود كاربر {PRN.Company}\n"
                             "band detail\ncolumn | شرح | {Sharh}\n")
                  .toUtf8());
    own.close();
    const QString pdf = pdfPath(QStringLiteral("SanadOwn"));
    QVERIFY(printTo(pdf, 7, 0));
    const QString text = ReportPdf::text(pdf);
    // Finding the company after the user's own words proves both that this file was used and that
    // its PRN field was filled.
    QVERIFY2(text.contains(ReportPdf::fold(QStringLiteral("قالب خود كاربر ") + Company)), qPrintable(text));
    // This column heading comes from the shipped layout, so its absence shows the two were not
    // mixed.
    QVERIFY(!text.contains(ReportPdf::fold(QStringLiteral("كد حساب"))));
    // The summary still uses the shipped layout.
    QVERIFY(printTo(pdf, 7, -1));
    QVERIFY(ReportPdf::text(pdf).contains(ReportPdf::fold(QStringLiteral("كد حساب"))));
}

// Covers two failures of the layout itself, a name that does not exist and a file that asks for an
// unknown column. Both must give one error from Mdl_Report_Load and no PDF.
void TstPrintSanad::missingLayoutReportedAndNothingPrinted()
{
    const QString pdf = pdfPath(QStringLiteral("Missing"));
    // An old file would make the later check for a missing one meaningless.
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    ReportRows rows;
    rows.where(QStringLiteral("ID_S"), 7);
    QVERIFY(
        !Mdl_Report_Load(nullptr, QStringLiteral("t"), QStringLiteral("NoSuchLayout"), rows, true, QString(), true));
    QCOMPARE(m_errors, QStringList{QStringLiteral("Mdl_Report_Load")});
    // The error text must name the layout, so that a user can tell which report failed.
    QVERIFY(LastErrText.contains(QStringLiteral("NoSuchLayout")));
    QVERIFY(!QFile::exists(pdf));

    // A broken override is reported the same way, not replaced silently.
    m_errors.clear();
    QDir().mkpath(MyReportFolder());
    QFile own(MyReportFolder() + QStringLiteral("Sanad.layout"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // The source name is valid and only the column is not, so this fails on the field and not on
    // finding the source.
    own.write("source VoucherLines\nband detail\ncolumn | x | {NoSuchColumn}\n");
    own.close();
    QVERIFY(!printTo(pdf, 7, 0));
    QCOMPARE(m_errors, QStringList{QStringLiteral("Mdl_Report_Load")});
    QVERIFY(!QFile::exists(pdf));
}

// Prints one report twice from a table that exists only in the main database, changing just the
// connection argument, so the second result can be blamed on the connection alone.
void TstPrintSanad::connectionAndSortDirection()
{
    // A table of the main database only, read through a source of its own.
    const ConnectionSettings mainSettings = m_db->extraDatabase(QStringLiteral("main"));
    MainConnection().close();
    QVERIFY(MainConnection().open(mainSettings));
    QVERIFY(Sql::exec(MainConnection(), "CREATE TABLE Tst_Main (N INTEGER, T VARCHAR(20))").ok);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(
            Sql::exec(MainConnection(), "INSERT INTO Tst_Main VALUES (?, ?)", {n, QStringLiteral("سطر %1").arg(n)}).ok);
    // The layout's source line finds the select by this name. N is among the columns although the
    // layout prints only T, because the report is sorted by it.
    RegisterReportSource(QStringLiteral("TstMain"), [] {
        ReportSource s;
        s.select = QStringLiteral("SELECT N, T FROM Tst_Main");
        s.columns = {QStringLiteral("N"), QStringLiteral("T")};
        return s;
    });
    QDir().mkpath(MyReportFolder());
    QFile own(MyReportFolder() + QStringLiteral("TstMain.layout"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("source TstMain\nband detail\ncolumn | n | {T}\n");
    own.close();

    const QString pdf = pdfPath(QStringLiteral("Main"));
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    // The fifth argument false chooses the main database, and the last one, "-", turns the sort on
    // N downwards, so row 3 is printed first.
    QVERIFY(Mdl_Report_Load(nullptr, QStringLiteral("t"), QStringLiteral("TstMain"), ReportRows(), false,
                            QStringLiteral("N"), true, QStringLiteral("-")));
    QCOMPARE(ReportPdf::missingInOrder(ReportPdf::text(pdf),
                                       {QStringLiteral("سطر 3"), QStringLiteral("سطر 2"), QStringLiteral("سطر 1")}),
             QString());
    // The period database has no such table: the failure is reported.
    QFile::remove(pdf);
    QVERIFY(!Mdl_Report_Load(nullptr, QStringLiteral("t"), QStringLiteral("TstMain"), ReportRows(), true,
                             QStringLiteral("N"), true));
    QVERIFY(!QFile::exists(pdf));
    MainConnection().close();
    // Exactly one error for two calls: the first print reported nothing.
    QCOMPARE(m_errors, QStringList{QStringLiteral("Mdl_Report_Load")});
}

// Three copies of a one-page voucher give a PDF of three pages, with the title and each line found
// once per copy.
void TstPrintSanad::directPrintHonoursCopies()
{
    const QString pdf = pdfPath(QStringLiteral("Copies"));
    // Set before the call because a direct print takes its title from here.
    PrintTitle = QStringLiteral("عنوان آخرين چاپ");
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    CurrentPrinter().copies = 3;
    // Print-directly: no dialog, the last dialog's title.
    QVERIFY(PrintSanad(nullptr, 7, false, Words, true, 0));
    QVERIFY(m_dialogTitles.isEmpty());
    QCOMPARE(ReportPdf::pages(pdf), 3);
    const QString text = ReportPdf::text(pdf);
    QCOMPARE(ReportPdf::count(text, QStringLiteral("عنوان آخرين چاپ")), 3);
    QCOMPARE(ReportPdf::count(text, QStringLiteral("دريافت نقدي از مشتري")), 3);
}

// A print refused in the dialog must leave no trace: no file, no header row and no error, since
// cancelling is not a failure.
void TstPrintSanad::cancelledDialogPrintsNothing()
{
    const QString pdf = pdfPath(QStringLiteral("Cancelled"));
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    // Replaces the handler from init, so m_dialogTitles is not filled in this test.
    SetPrintDialogHandler([](QWidget *, const QString &) { return false; });
    // The fifth argument false asks for the dialog, which is what gives the handler a chance to
    // refuse.
    QVERIFY(!PrintSanad(nullptr, 7, false, Words, false, 0));
    QVERIFY(!QFile::exists(pdf));
    // The header row is therefore written only after the dialog has been accepted.
    QCOMPARE(Sql::first(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), 0);
    QVERIFY(m_errors.isEmpty());
}

// If the header row cannot be stored the voucher must not be printed, or it would carry no header
// texts or old ones.
void TstPrintSanad::headerThatCannotBePreparedStops()
{
    const QString pdf = pdfPath(QStringLiteral("NoHeader"));
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    // Returning false makes a statement fail. Only the insert into PRN is hit, so reading the
    // voucher still works.
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QStringLiteral("INSERT INTO PRN")); });
    // Must exist during the call, as it catches message boxes that would otherwise wait for an
    // answer.
    ScriptedMessages messages;
    QVERIFY(!PrintSanad(nullptr, 7, false, Words, true, 0));
    Sql::SetFaultInjector({});
    // One report in all, by either route: the error window or a message box.
    QCOMPARE(m_errors.size() + messages.count(), 1);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Sql::first(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM PRN")).toInt(), 0);
}

void TstPrintSanad::printerErrorReported()
{
    // The folder does not exist, so opening the output file fails after the layout and the data
    // have been loaded.
    CurrentPrinter().outputFile = m_home.filePath(QStringLiteral("no/such/folder/x.pdf"));
    QVERIFY(!PrintSanad(nullptr, 7, false, Words, true, 0));
    QCOMPARE(m_errors, QStringList{QStringLiteral("Mdl_Report_Load")});
    // Tells a printer failure from a layout or database failure, which come from the same sender.
    QCOMPARE(LastErrNumber, int(ErrReportPrinter));
}

// With the third argument true PrintSanad asks the dialog and writes the header row, then returns
// true without printing.
void TstPrintSanad::prepareOnlyWritesHeaderAndPrintsNothing()
{
    const QString pdf = pdfPath(QStringLiteral("Prepared"));
    QFile::remove(pdf);
    CurrentPrinter().outputFile = pdf;
    QVERIFY(PrintSanad(nullptr, 7, true, QString(), false, 0));
    QCOMPARE(m_dialogTitles.size(), 1);
    QVERIFY(!QFile::exists(pdf));
    // Looks for the row of this station only, with Noe_PRN 1, the kind written for a voucher.
    const DbResult row = Sql::first(m_db->db(),
                                    QStringLiteral("SELECT Emza1, Emza3, Company FROM PRN WHERE WorkstationNo = ? "
                                                   "AND Noe_PRN = 1"),
                                    {WorkstationNo});
    QVERIFY(row.found);
    QCOMPARE(row.value(0).toString(), QStringLiteral("مدير عامل"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("حسابدار"));
    QCOMPARE(row.value(2).toString(), Company);
}

// Header rows are kept apart by station number. The other station's row is written first, so a
// lookup that ignored the number would have a wrong row to find.
void TstPrintSanad::anotherStationsHeaderIsNotPrinted()
{
    // Station 99 prints a voucher of its own a moment before this one.
    PrintHeaderTexts theirs;
    theirs.matn = QStringLiteral("مبلغ ايستگاه ديگر");
    theirs.withCaptions({QStringLiteral("امضاي ديگر")});
    QVERIFY(WritePrintHeader(m_db->db(), 99, PrnSanad, theirs).ok);
    const QString pdf = pdfPath(QStringLiteral("OwnHeader"));
    QVERIFY(printTo(pdf, 7, 0));
    const QString text = ReportPdf::text(pdf);
    QVERIFY(text.contains(ReportPdf::fold(Words)));
    QVERIFY(!text.contains(ReportPdf::fold(theirs.matn)));
    // withCaptions put its single caption into emza1, so this is the other station's signature
    // text.
    QVERIFY(!text.contains(ReportPdf::fold(theirs.emza1)));
    // And station 99's row is still its own.
    QVariantMap header;
    // Checks the other direction as well: printing here must not overwrite the row of station 99.
    QVERIFY(ReadPrintHeader(m_db->db(), 99, PrnSanad, &header).found);
    QCOMPARE(header.value("Matn").toString(), theirs.matn);
}

void TstPrintSanad::periodOpeningHeaderRow()
{
    // The row a period load writes: kind 1 with the working state and no texts.
    QVERIFY(WritePrintHeader(m_db->db(), WorkstationNo, PrnSanad,
                             PrintHeaderTexts().withCaptions(SignatureCaptions(CaptionSet::B)))
                .ok);
    // The row already held signature captions from the write above, so the empty Emza1 checked
    // below proves that they were replaced and not kept.
    QVERIFY(SavePrintHeader(FiscalConnection(), {}, {}, {}, {}, {}, {}, {}, {}, {}));
    QVariantMap header;
    QVERIFY(ReadPrintHeader(m_db->db(), WorkstationNo, PrnSanad, &header).found);
    QCOMPARE(header.value("ID_Str").toInt(), 1);
    QCOMPARE(header.value("id").toInt(), -9);
    QCOMPARE(header.value("Name_User").toString(), UserName);
    QCOMPARE(header.value("Add_Co").toString(), CompanyAddress);
    QCOMPARE(header.value("Date_P").toString(), Today);
    QCOMPARE(header.value("Matn").toString(), QString());
    QCOMPARE(header.value("Emza1").toString(), QString());
}

// Without an output file a print that is not direct ends in the preview window, after the dialog
// handler has agreed.
void TstPrintSanad::previewOpensOffscreen()
{
    CurrentPrinter().outputFile.clear();
    QString seenTitle;
    // Stays -1 if no preview appears or it has no preview widget, so the check for one page fails
    // clearly.
    int seenPages = -1;
    // Has to be set up before PrintSanad, which does not return while the preview is open; the
    // reject call closes it.
    Drive::whenShown<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog *preview) {
            seenTitle = preview->windowTitle();
            auto *widget = preview->findChild<QPrintPreviewWidget *>();
            seenPages = widget ? widget->pageCount() : -1;
            preview->reject();
        },
        Drive::Look::Now, this);
    QVERIFY(PrintSanad(nullptr, 7, false, Words, false, 0));
    // PrintTitle was empty, so this title is the one PrintSanad proposes by itself, and the
    // preview window shows the same.
    QCOMPARE(m_dialogTitles, QStringList{QStringLiteral("سند حسابداري")});
    QCOMPARE(seenTitle, QStringLiteral("سند حسابداري"));
    QCOMPARE(seenPages, 1);
    QVERIFY(m_errors.isEmpty());
}

// Drives the real dialog: what it shows at first, how it corrects the number of copies, and which
// settings it hands over on printing.
void TstPrintSanad::printDialogAnswers()
{
    // Without a handler ShowPrintDialog opens the real window.
    SetPrintDialogHandler({});
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("صورت حسابها"));
    QString title;
    QString shownTitle;
    // Registered before the dialog opens, as the steps must run while ShowPrintDialog is still
    // waiting for it to close.
    Drive::expectShown<frmPrint>([&](frmPrint *dialog) {
        auto *printers = FindChildAs<QComboBox>(dialog, QStringLiteral("Combo1"));
        auto *copies = qobject_cast<QLineEdit *>(FindControlElement(dialog, QStringLiteral("TxT"), 0));
        auto *titleBox = qobject_cast<QLineEdit *>(FindControlElement(dialog, QStringLiteral("TxT"), 1));
        QVERIFY(printers && copies && titleBox);
        QCOMPARE(printers->count(), 3); // the two printers and a PDF file
        QCOMPARE(printers->itemText(2), PrintText::PdfPrinter);
        QCOMPARE(printers->currentText(), QStringLiteral("Office-Laser"));
        QCOMPARE(copies->text(), QStringLiteral("1"));
        shownTitle = titleBox->text();
        // The copies box corrects itself at once: abc leaves 1, 3x keeps the digits and gives 3,
        // and 0 is raised to 1.
        copies->setText(QStringLiteral("abc"));
        QCOMPARE(copies->text(), QStringLiteral("1"));
        copies->setText(QStringLiteral("3x"));
        QCOMPARE(copies->text(), QStringLiteral("3"));
        copies->setText(QStringLiteral("0"));
        QCOMPARE(copies->text(), QStringLiteral("1"));
        copies->setText(QStringLiteral("2"));
        printers->setCurrentIndex(1);
        titleBox->setText(QStringLiteral("صورت حساب خرداد"));
        QTest::mouseClick(FindChildAs<QPushButton>(dialog, QStringLiteral("cmdPrint")), Qt::LeftButton);
    });
    QVERIFY(ShowPrintDialog(&owner, title));
    // The empty title became the owner's caption, in the box and for the caller.
    QCOMPARE(title, QStringLiteral("صورت حسابها"));
    QCOMPARE(shownTitle, title);
    QVERIFY(PrintOk);
    // The text typed in the box goes to PrintTitle, while the caller's title keeps the proposed
    // caption.
    QCOMPARE(PrintTitle, QStringLiteral("صورت حساب خرداد"));
    QCOMPARE(CurrentPrinter().name, QStringLiteral("Office-Ink"));
    QCOMPARE(CurrentPrinter().copies, 2);
}

// Printer and copies are changed in the window before leaving by cmdExit; neither may reach
// CurrentPrinter.
void TstPrintSanad::printDialogCancelKeepsPrinter()
{
    SetPrintDialogHandler({});
    QString title = QStringLiteral("دفتر روزنامه");
    Drive::expectShown<frmPrint>([&](frmPrint *dialog) {
        FindChildAs<QComboBox>(dialog, QStringLiteral("Combo1"))->setCurrentIndex(1);
        qobject_cast<QLineEdit *>(FindControlElement(dialog, QStringLiteral("TxT"), 0))->setText("4");
        QTest::mouseClick(FindChildAs<QPushButton>(dialog, QStringLiteral("cmdExit")), Qt::LeftButton);
    });
    QVERIFY(!ShowPrintDialog(nullptr, title));
    QVERIFY(!PrintOk);
    // init cleared PrintTitle, so it has taken the title the dialog was opened with even though
    // nothing is printed.
    QCOMPARE(PrintTitle, QStringLiteral("دفتر روزنامه"));
    QCOMPARE(CurrentPrinter().name, QStringLiteral("Office-Laser"));
    QCOMPARE(CurrentPrinter().copies, 1);
}

void TstPrintSanad::printDialogEnterLeadsToPrint()
{
    SetPrintDialogHandler({});
    QString title = QStringLiteral("دفتر كل");
    // Filled while the dialog is open and checked after it has closed, so that a failed check
    // cannot cut the key presses short.
    bool stillOpen = false;
    bool onPrint = false;
    Drive::expectShown<frmPrint>([&](frmPrint *dialog) {
        auto *titleBox = qobject_cast<QLineEdit *>(FindControlElement(dialog, QStringLiteral("TxT"), 1));
        titleBox->setFocus();
        QTest::keyClick(titleBox, Qt::Key_Return);
        // Lets the focus change take effect before it is looked at.
        QApplication::processEvents();
        // Enter in the title box only moves to the print button.
        stillOpen = dialog->isVisible();
        onPrint = QApplication::focusWidget() == FindControl(dialog, QStringLiteral("cmdPrint"));
        // The second Enter goes to whatever has the focus; on the print button it accepts the
        // dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(ShowPrintDialog(nullptr, title));
    QVERIFY(stillOpen);
    QVERIFY(onPrint);
    QCOMPARE(PrintTitle, QStringLiteral("دفتر كل"));
}

void TstPrintSanad::printDialogWithoutPrinters()
{
    // No printer installed: a PDF file is still there to print on. A file
    // chooser left without a name keeps the dialog open.
    SetPrintDialogHandler({});
    // Kept so that the fixed printer list can be put back, since init does not set it again.
    const PrinterList installed = PrinterCatalogue();
    PrinterCatalogue() = [] { return QStringList(); };
    QStringList proposed;
    // One answer per click on print: first none, as when the chooser is cancelled, then a path
    // without an extension. A third question would find the list empty.
    QStringList answers = {QString(), QStringLiteral("/tmp/x/trial")};
    SetPdfFileChooser([&](QWidget *, const QString &path) {
        proposed << path;
        return answers.takeFirst();
    });
    // The slashes cannot stand in a file name, so the proposed name must read 1393-12-29.
    QString title = QStringLiteral("تراز 1393/12/29");
    QStringList items;
    bool printEnabled = false;
    bool openAfterCancel = false;
    Drive::expectShown<frmPrint>([&](frmPrint *dialog) {
        auto *printers = FindChildAs<QComboBox>(dialog, QStringLiteral("Combo1"));
        for (int i = 0; i < printers->count(); ++i)
            items << printers->itemText(i);
        auto *print = FindChildAs<QPushButton>(dialog, QStringLiteral("cmdPrint"));
        printEnabled = print->isEnabled();
        QTest::mouseClick(print, Qt::LeftButton);
        openAfterCancel = dialog->isVisible();
        QTest::mouseClick(print, Qt::LeftButton);
    });
    const bool answer = ShowPrintDialog(nullptr, title);
    // The shared settings are put back before the first check, because a failing check returns at
    // once and would leave later tests without printers.
    PrinterCatalogue() = installed;
    SetPdfFileChooser({});
    const QString file = CurrentPrinter().outputFile;
    CurrentPrinter().outputFile.clear();
    QVERIFY(answer);
    QCOMPARE(items, QStringList{PrintText::PdfPrinter});
    QVERIFY(printEnabled);
    QVERIFY(openAfterCancel);
    QCOMPARE(proposed.size(), 2);
    QVERIFY2(proposed[0].endsWith(QStringLiteral("/تراز 1393-12-29.pdf")), qPrintable(proposed[0]));
    // The .pdf ending was added to the chosen path.
    QCOMPARE(file, QStringLiteral("/tmp/x/trial.pdf"));
}

void TstPrintSanad::copyToClipboard()
{
    // A known earlier text makes sure that the value read back was put there by the call.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    // The number is copied as plain digits, without the grouping used in print.
    CopyToClipboard(QVariant(qint64(5000000)));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5000000"));
}

// The program's own sources over the voucher tables: a summary row is
// named by its prefix account's full name, as the line print names accounts.
void TstPrintSanad::summaryNamesThePrefixByItsPath()
{
    // init had set a summary over the Tst_ tables; this restores the one over the program's
    // tables.
    InstallReportPrinting();
    Database &db = m_db->db();
    BookBuilder build(db);
    // Levels of length 1, 2 and 2 give the codes 1, 101 and 10101. The summary groups on the first
    // two levels, thus on the 3 characters 101.
    build.levels({1, 2, 2});
    build.account(QString(), QStringLiteral("1"), 1, QStringLiteral("دارايي ها"));
    build.account(QStringLiteral("1"), QStringLiteral("01"), 2, QStringLiteral("صندوق"));
    const qint64 leaf = build.account(QStringLiteral("101"), QStringLiteral("01"), 3, QStringLiteral("مركزي"));
    QVERIFY(build.ok() && leaf > 0);
    // The database gives the key, and RETURNING hands it back for the line below.
    const qint64 voucher =
        Sql::first(db, QStringLiteral("INSERT INTO Sanad (Code_S, Date_S) VALUES (1, '1402/05/14') RETURNING ID_S"))
            .toInt();
    QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, Bed) VALUES (?, ?, 500)"), {voucher, leaf}));
    ReportSource source;
    // Fetches the select and its bound values directly, so the row names are checked without
    // printing or a layout.
    QVERIFY(FindReportSource(VoucherSummarySource, &source));
    QVERIFY(source.unavailable.isEmpty());
    QStringList names;
    // Wrapping the select as a subquery picks two columns by name, whatever their position in the
    // source; its values must be bound along with it.
    QVERIFY(Sql::forEach(db, QStringLiteral("SELECT Code_H, Name_H FROM (") + source.select + QStringLiteral(") x"),
                         source.values, [&](const QSqlQuery &q) {
                             names << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
                             return true;
                         }));
    // The name runs from the top account down to the prefix and stops there: the leaf's own name
    // مركزي is not part of it.
    QCOMPARE(names, QStringList{QStringLiteral("101:دارايي ها - صندوق")});
}

// Supplies main with the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstPrintSanad)
#include "tst_printsanad.moc"
