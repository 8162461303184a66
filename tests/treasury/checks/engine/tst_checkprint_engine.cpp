/*
 * Follows check printing from the texts of the fields to the finished page: texts are built from
 * plain values, layouts go to a test database and come back, and pages are written by QPdfWriter
 * and read again as text or as word boxes. Each test makes its own database, layout or buffer; the
 * shared part is the home folder, font and amount format that initTestCase() sets. The issued
 * checks report takes a longer path: IssuedChecksSelection() turns filters into query terms,
 * selectedChecks() runs them on a small table registered as the report's source, and the last test
 * carries the loaded rows on to a PDF.
 */
#include "core/PersianDate.h"
#include "core/Sql.h"
#include "platform/NumberToWords.h"
#include "platform/ProgramFont.h"
#include "reports/ReportPdf.h"
#include "reports/engine/LayoutStore.h"
#include "reports/engine/PrintHeader.h"
#include "reports/engine/ReportRenderer.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"
#include "treasury/checks/engine/CheckFeedSetting.h"
#include "treasury/checks/engine/CheckFieldTexts.h"
#include "treasury/checks/engine/CheckLayouts.h"
#include "treasury/checks/engine/CheckPdf.h"
#include "treasury/checks/engine/CheckPrintBuffer.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/engine/CheckPrinting.h"
#include "treasury/checks/engine/IssuedChecksReport.h"
#include "treasury/checks/engine/Receipts.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

// Both types travel through test data columns, and QTest::addColumn and QFETCH accept only types
// known to Qt's meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(IssuedCheckFilters)
Q_DECLARE_METATYPE(IssuedChecksGap)

// Check printing without windows: the field texts, the layout store on both
// engines, the fields on paper, the receipts and the remembered feed.
class TstCheckPrintEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldTexts_data();
    void fieldTexts();
    void unreadableAmountKeepsItsTexts();
    void bufferResetLeavesNothingBehind();
    void layoutSurvivesARestart();
    void fieldsLoadByTheirIndex();
    void failedSaveChangesNothing();
    void takenNameIsReplacedOnlyWhenAsked();
    void checkPrintsFieldsAtTheirPlaces_data();
    void checkPrintsFieldsAtTheirPlaces();
    void receiptTexts_data();
    void receiptTexts();
    void receiptOfEachKindPrints_data();
    void receiptOfEachKindPrints();
    void feedChoiceIsRemembered();
    void issuedChecksFilters_data();
    void issuedChecksFilters();
    void issuedChecksFilterWithNothingChosen_data();
    void issuedChecksFilterWithNothingChosen();
    void issuedChecksReportPrints();

private:
    QTemporaryDir m_home;
    // The tests pass style 8 for a whole amount in rials, 2 for its toman part and 1 for the rials
    // left over.
    static QString words(qint64 n, int style) { return WordsConverter().convert(QString::number(n), style); }
};

void TstCheckPrintEngine::initTestCase()
{
    // Both folders are redirected before anything else runs, so that settings and logs land in a
    // folder that begins empty. feedChoiceIsRemembered() relies on this when it expects nothing to
    // be remembered yet.
    qputenv("MELVORAN_HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QGuiApplication::setFont(QFont(family, 10));
    // Amounts in reports come out grouped through this function; issuedChecksReportPrints() looks
    // for its total as 1,250,000, with the commas.
    SetReportAmountFormat([](const QVariant &v) { return GroupedAmount(v.toLongLong()); });
}

void TstCheckPrintEngine::fieldTexts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("toman");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("digits");

    QTest::newRow("rials") << "580000" << false << "1393/08/01" << QStringLiteral("فقط پانصد و هشتاد هزار ريال")
                           << "580,000";
    // One toman is ten rials: 580000 rials are exactly 58000 tomans, so the words end at the
    // tomans and no rial part follows.
    QTest::newRow("tomans, no rial rest")
        << "580000" << true << "1393/08/01"
        << QStringLiteral("فقط پانصد و هشتاد هزار ريال معادل پنجاه و هشت هزار تومان") << "580,000";
    // 1239 rials split into 123 tomans and a rest of 9 rials, and both parts are spelled out after
    // the full rial amount.
    QTest::newRow("tomans and a rial rest")
        << "1239" << true << "1400/12/29"
        << QStringLiteral("فقط يك هزار و دويست و سي و نه ريال معادل صد و بيست و سه تومان و نه ريال") << "1,239";
    // 5 rials make 0 tomans and a rest of 5. The zero tomans are still written, so the sentence
    // keeps its shape.
    QTest::newRow("below one toman") << "5" << true << "1393/01/01"
                                     << (words(5, 8) + QStringLiteral(" معادل ") + words(0, 2) + QStringLiteral(" و ") +
                                         words(5, 1))
                                     << "5";
    // Zero is spelled out in words but leaves the digits empty, so fields 3 and 4 hold only their
    // marks.
    QTest::newRow("zero") << "0" << false << "1393/08/01" << words(0, 8) << "";
    // Thousands separators in the incoming amount are accepted and do not change its value.
    QTest::newRow("grouped by the window") << "1,000,000" << false << "1393/08/01" << words(1000000, 8) << "1,000,000";
}

void TstCheckPrintEngine::fieldTexts()
{
    QFETCH(QString, amount);
    QFETCH(bool, toman);
    QFETCH(QString, date);
    // Within this test the fetched string hides the static helper of the same name.
    QFETCH(QString, words);
    QFETCH(QString, digits);

    CheckFieldSource s;
    s.amount = amount;
    s.toman = toman;
    s.checkDate = date;
    s.payee = QStringLiteral("حامل");
    s.memo = QStringLiteral(" بابت خريد");
    s.securityCode = QStringLiteral("125 09:04:07");
    // The four marks are given different texts where they surround a value, so that a mark put
    // into the wrong field shows up in the comparisons below.
    s.harf = QStringLiteral("#");
    s.babat = QStringLiteral("**");
    s.adad = QStringLiteral("=");
    s.tozih = QStringLiteral("شرح چك");
    CheckFieldTextArray texts;
    QString amountWords;
    QVERIFY(BuildFieldTexts(s, texts, amountWords));

    QCOMPARE(amountWords, words);
    QCOMPARE(texts[0], date);
    QCOMPARE(texts[1], QStringLiteral("# ") + words + QStringLiteral(" #"));
    // The two blanks before the memo are right: one is put between payee and memo, the other is
    // the memo's own first character.
    QCOMPARE(texts[2], QStringLiteral("** حامل  بابت خريد"));
    QCOMPARE(texts[3], QStringLiteral("-/ ") + digits + QStringLiteral("="));
    QCOMPARE(texts[4], QStringLiteral("=") + digits + QStringLiteral("_Rls "));
    QCOMPARE(texts[5], QStringLiteral("125 09:04:07"));
    QCOMPARE(texts[6], LongDateText(date, 99));
    QCOMPARE(texts[7], QStringLiteral("شرح چك"));
}

// An amount that can't be read makes BuildFieldTexts() return false, but only the texts that
// depend on the amount stay as they were; the others are still rebuilt from the new source.
void TstCheckPrintEngine::unreadableAmountKeepsItsTexts()
{
    CheckFieldSource s;
    s.amount = QStringLiteral("1200");
    s.checkDate = QStringLiteral("1393/08/01");
    CheckFieldTextArray texts;
    QString amountWords;
    QVERIFY(BuildFieldTexts(s, texts, amountWords));
    // A copy, because the next call writes into the same array.
    const CheckFieldTextArray before = texts;

    // With empty marks field 1 is a blank, the words and a blank, and field
    // 2 begins with a blank.
    QCOMPARE(texts[1], QLatin1Char(' ') + amountWords + QLatin1Char(' '));
    QVERIFY(texts[2].startsWith(QLatin1Char(' ')));

    s.amount = QStringLiteral("12a0");
    s.payee = QStringLiteral("ديگري");
    // "12a0" is refused, so fields 1, 3 and 4 and the words still speak of 1200, while field 2
    // already names the new payee.
    QVERIFY(!BuildFieldTexts(s, texts, amountWords));
    QCOMPARE(texts[1], before[1]);
    QCOMPARE(texts[3], before[3]);
    QCOMPARE(texts[4], before[4]);
    QCOMPARE(amountWords, words(1200, 8));
    QVERIFY(texts[2].contains(QStringLiteral("ديگري")));
}

void TstCheckPrintEngine::bufferResetLeavesNothingBehind()
{
    CheckPrintRecord buffer;
    buffer.Amount = QStringLiteral("900");
    buffer.AccountName = QStringLiteral("حساب قبلي");
    buffer.BankBranch = QStringLiteral("ملت شعبه مركزي");
    buffer.AmountWords = QStringLiteral("نهصد");
    buffer.LayoutName = QStringLiteral("طرح");
    QVERIFY(buffer.hasAmount());
    buffer.reset();
    QVERIFY(buffer.AccountName.isEmpty());
    QVERIFY(buffer.BankBranch.isEmpty());
    QVERIFY(buffer.AmountWords.isEmpty());
    QVERIFY(buffer.LayoutName.isEmpty());
    QVERIFY(!buffer.hasAmount());
    // A zero counts as no amount, just like the empty text that reset() leaves.
    buffer.Amount = QStringLiteral("0");
    QVERIFY(!buffer.hasAmount());
}

namespace {

// A layout unlike the starting one in every field.
CheckLayout designedLayout(const QString &name)
{
    CheckLayout l = DefaultCheckLayout();
    l.name = name;
    l.width = 11235;
    l.height = 6120;
    // The backslashes and the leading one in particular must come back from the database
    // unchanged.
    l.picture = QStringLiteral("\\Check\\Melli.jpg");
    for (int i = 0; i < CheckFieldCount; ++i) {
        CheckField &f = l.fields[size_t(i)];
        // The changes depend on i, so two fields that trade places on their way through the
        // database are noticed. Field 2, for example, moves 45 to the right and 102 down and
        // becomes 60 wider.
        f.left += 15 * (i + 1);
        f.top += 100 + i;
        f.width += 30 * i;
        f.height += 15;
        f.fore = 0x00000080u + quint32(i);
        f.back = i == 3 ? 0x00C0C0C0u : SysWindowColour;
        // Runs through 0, 1 and 2 in turn, so each alignment value is stored at least twice among
        // the eight fields.
        f.align = i % 3;
        f.font = QStringLiteral("Font%1").arg(i);
        f.bold = i % 2;
        f.italic = i == 6;
        f.size = 10 + i;
        // The flag is kept as text and not as a bool; one field is switched off so that both
        // values make the trip.
        f.print = i == 5 ? QStringLiteral("False") : QStringLiteral("True");
    }
    return l;
}

void compareLayouts(const CheckLayout &got, const CheckLayout &want)
{
    // The ids are left out and compared by the callers where they matter. A failed QCOMPARE here
    // returns from this helper only, so the calling test is marked as failed but goes on with its
    // next line.
    QCOMPARE(got.name, want.name);
    QCOMPARE(got.width, want.width);
    QCOMPARE(got.height, want.height);
    QCOMPARE(got.picture, want.picture);
    for (int i = 0; i < CheckFieldCount; ++i) {
        const CheckField &g = got.fields[size_t(i)];
        const CheckField &w = want.fields[size_t(i)];
        // Where a field lies, in millimetres on the check.
        QVERIFY2(qAbs(g.left / TwipsPerMm - w.left / TwipsPerMm) < 0.01, qPrintable(QString::number(i)));
        // The tolerance allows for rounding in storage but not for a lost change: the 15 twips
        // that designedLayout() adds to a height are about a quarter of a millimetre.
        QVERIFY2(qAbs(g.top / TwipsPerMm - w.top / TwipsPerMm) < 0.01, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(g.width / TwipsPerMm - w.width / TwipsPerMm) < 0.01, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(g.height / TwipsPerMm - w.height / TwipsPerMm) < 0.01, qPrintable(QString::number(i)));
        QCOMPARE(g.fore, w.fore);
        QCOMPARE(g.back, w.back);
        QCOMPARE(g.align, w.align);
        QCOMPARE(g.font, w.font);
        QCOMPARE(g.bold, w.bold);
        QCOMPARE(g.italic, w.italic);
        QCOMPARE(g.size, w.size);
        // Compares the meaning of the print flag and not its spelling, since the stored text may
        // be written in another case.
        QCOMPARE(g.printed(), w.printed());
    }
}

} // namespace

void TstCheckPrintEngine::layoutSurvivesARestart()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(t.isOpen());
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));

    // The apostrophe in the name would end a quoted SQL string, so saving and finding this layout
    // shows that the name is handled as a value.
    CheckLayout designed = designedLayout(QStringLiteral("طرح چك بانك ملي's"));
    QCOMPARE(SaveCheckLayout(t.db(), &designed, false), LayoutSave::Saved);
    // Saving writes the new row's id back into the layout passed in, which is why it goes in by
    // pointer.
    QVERIFY(designed.id > 0);

    // Another connection, as after the program was started again.
    Database again(QStringLiteral("restart"));
    // The second connection uses the same settings but shares no state with the first, so what it
    // finds must have been committed.
    QVERIFY(again.open(t.settings()));
    CheckLayout loaded;
    QCOMPARE(LoadCheckLayout(again, designed.name, &loaded), LayoutFind::Found);
    QCOMPARE(loaded.id, designed.id);
    compareLayouts(loaded, designed);

    QStringList names;
    QVERIFY(CheckLayoutNames(again, &names).ok);
    QCOMPARE(names, QStringList{designed.name});
    QCOMPARE(LoadCheckLayout(again, QStringLiteral("نيست"), &loaded), LayoutFind::Missing);
    again.close();

    // Saved again after a change: still eight rows, the new places.
    designed.fields[2].left = 1234;
    // With true an existing layout of this name is replaced; with false, as above, the name must
    // be free.
    QCOMPARE(SaveCheckLayout(t.db(), &designed, true), LayoutSave::Saved);
    // One row for each field. A save that added the new rows without removing the old ones would
    // leave sixteen.
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM K_Tarh")).toInt(), 8);
    QCOMPARE(LoadCheckLayout(t.db(), designed.name, &loaded), LayoutFind::Found);
    compareLayouts(loaded, designed);
}

void TstCheckPrintEngine::fieldsLoadByTheirIndex()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(t.isOpen());
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    // The rows are written with plain SQL, because SaveCheckLayout() would store all eight fields;
    // RETURNING gives the header's id, which ties the field rows to it.
    const DbResult head = Sql::exec(
        t.db(),
        QStringLiteral("INSERT INTO K_Desing (Name_Ds, Width_Ds, Height_Ds, Pic_Ds) VALUES ('L', 10000, 5500, '') "
                       "RETURNING ID_Ds"));
    QVERIFY(head.found);
    // Rows written in reverse, and field 4 missing.
    for (int i = CheckFieldCount - 1; i >= 0; --i) {
        if (i == 4)
            continue;
        // The left position carries the index: the row for field 7 is written first with 1007 and
        // must still end up in fields[7], so neither the order of writing nor the gap at 4 may
        // shift anything.
        QVERIFY(Sql::exec(t.db(),
                          QStringLiteral("INSERT INTO K_Tarh (ID_Ds, Index_Tr, Left_Tr, Top_Tr, Width_Tr, Height_Tr, "
                                         "Fore_Tr, Back_Tr, Align_Tr, Font_Tr, Bold_Tr, Italic_Tr, Size_Tr, Print_Tr) "
                                         "VALUES (?, ?, ?, 10, 1500, 300, 0, 16777215, 1, 'F', 0, 0, 12, 'TRUE')"),
                          {head.toInt(0), i, 1000 + i})
                    .ok);
    }
    CheckLayout loaded;
    QCOMPARE(LoadCheckLayout(t.db(), QStringLiteral("L"), &loaded), LayoutFind::Found);
    const CheckLayout defaults = DefaultCheckLayout();
    for (int i = 0; i < CheckFieldCount; ++i) {
        if (i == 4) {
            // A field without a row keeps the starting layout's values and is not left blank.
            QCOMPARE(loaded.fields[4].left, defaults.fields[4].left);
            QCOMPARE(loaded.fields[4].font, defaults.fields[4].font);
        } else {
            QCOMPARE(loaded.fields[size_t(i)].left, 1000.0 + i);
        }
    }
    // The rows store 16777215 as back colour, and a field with that value reports itself as
    // transparent.
    QVERIFY(loaded.fields[0].transparent());
}

// A save is all or nothing: the injected failure comes after some rows have already been written,
// and afterwards the database must hold just what it held before.
void TstCheckPrintEngine::failedSaveChangesNothing()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(t.isOpen());
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    CheckLayout stored = designedLayout(QStringLiteral("ملت"));
    QCOMPARE(SaveCheckLayout(t.db(), &stored, false), LayoutSave::Saved);

    CheckLayout changed = stored;
    changed.width = 9000;
    // All fields move, so even a single row left over from the failed save would show in the
    // comparison.
    for (CheckField &f : changed.fields)
        f.left += 500;
    int inserts = 0;
    // Returning false makes a statement fail. The counter rises only for inserts into K_Tarh,
    // because && stops at the first test for any other statement; four rows go in and the fifth is
    // refused.
    Sql::SetFaultInjector([&inserts](const QString &sql) {
        return !(sql.startsWith(QLatin1String("INSERT INTO K_Tarh")) && ++inserts == 5);
    });
    QString error;
    QCOMPARE(SaveCheckLayout(t.db(), &changed, true, &error), LayoutSave::Failed);
    // Removed before the database is read again, since the injector would go on seeing every
    // statement and it refers to the local counter.
    Sql::SetFaultInjector({});
    QVERIFY(!error.isEmpty());
    // An open transaction would mean that the failed save was neither committed nor rolled back,
    // and later work on this connection would join it.
    QVERIFY(!t.db().inTransaction());

    CheckLayout loaded;
    QCOMPARE(LoadCheckLayout(t.db(), stored.name, &loaded), LayoutFind::Found);
    compareLayouts(loaded, stored);
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM K_Tarh")).toInt(), 8);

    // A new layout whose rows fail leaves no header behind either.
    CheckLayout fresh = designedLayout(QStringLiteral("تازه"));
    // The counter starts over, and this time the eighth and last row fails, when the header and
    // seven fields are already written.
    inserts = 0;
    Sql::SetFaultInjector([&inserts](const QString &sql) {
        return !(sql.startsWith(QLatin1String("INSERT INTO K_Tarh")) && ++inserts == 8);
    });
    QCOMPARE(SaveCheckLayout(t.db(), &fresh, false), LayoutSave::Failed);
    Sql::SetFaultInjector({});
    // The id must stay 0, or a caller would take the layout for a stored one.
    QCOMPARE(fresh.id, 0);
    // The one header left is that of the first layout.
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM K_Desing")).toInt(), 1);
}

void TstCheckPrintEngine::takenNameIsReplacedOnlyWhenAsked()
{
    TestDatabase t(SchemaKind::Period);
    QVERIFY(t.isOpen());
    QVERIFY(BuildSchema(t.db(), SchemaKind::Period));
    CheckLayout first = designedLayout(QStringLiteral("صادرات"));
    QCOMPARE(SaveCheckLayout(t.db(), &first, false), LayoutSave::Saved);

    CheckLayout second = DefaultCheckLayout();
    second.name = first.name;
    // The refusal comes back as its own result and not as a failure, so that a caller can ask
    // before it saves again with true.
    QCOMPARE(SaveCheckLayout(t.db(), &second, false), LayoutSave::NameTaken);
    CheckLayout loaded;
    QCOMPARE(LoadCheckLayout(t.db(), first.name, &loaded), LayoutFind::Found);
    compareLayouts(loaded, first);

    QCOMPARE(SaveCheckLayout(t.db(), &second, true), LayoutSave::Saved);
    // Replacing keeps the id of the stored layout, so anything that refers to it by id now finds
    // the new contents.
    QCOMPARE(second.id, first.id);
    QCOMPARE(LoadCheckLayout(t.db(), first.name, &loaded), LayoutFind::Found);
    compareLayouts(loaded, second);
    QCOMPARE(Sql::first(t.db(), QStringLiteral("SELECT COUNT(*) FROM K_Desing")).toInt(), 1);
}

void TstCheckPrintEngine::checkPrintsFieldsAtTheirPlaces_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("copies");
    // The value -1 hides no field.
    QTest::addColumn<int>("hidden"); // a field whose print flag is off
    QTest::newRow("horizontal feed, all eight fields") << false << 1 << -1;
    QTest::newRow("vertical feed, two copies, date in words not printed") << true << 2 << 6;
}

void TstCheckPrintEngine::checkPrintsFieldsAtTheirPlaces()
{
    QFETCH(bool, vertical);
    QFETCH(int, copies);
    QFETCH(int, hidden);
    const CheckFeed feed = vertical ? CheckFeed::Vertical : CheckFeed::Horizontal;

    CheckLayout layout = DefaultCheckLayout();
    layout.fields[3].align = 0; // one field left-aligned
    if (hidden >= 0)
        layout.fields[size_t(hidden)].print = QStringLiteral("False");
    // 400 twips are 20 points, so every field has at least that much height when its word is
    // looked for.
    for (CheckField &f : layout.fields)
        f.height = qMax(f.height, 400.0);
    CheckFieldTextArray texts;
    // Each text is a single word without blanks, so pdftotext returns it whole and it can be
    // matched exactly.
    for (int i = 0; i < CheckFieldCount; ++i)
        texts[size_t(i)] = QStringLiteral("FLD%1X").arg(i);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(vertical ? QStringLiteral("check-vertical.pdf") : QStringLiteral("check.pdf"));
    {
        // The writer lives in its own block because the PDF is complete only once it has been
        // destroyed; reading it earlier could find an unfinished file.
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        QString error;
        QVERIFY2(PrintCheckFields(writer, layout, texts, feed, copies, &error), qPrintable(error));
    }
    ReportPdf::keep(pdf);
    QCOMPARE(ReportPdf::pages(pdf), copies);

    const QList<CheckPdf::Word> words = CheckPdf::words(pdf);
    QVERIFY(!words.isEmpty());
    // Starts from an A4 portrait page without margins, as a printer might offer it, and lets the
    // feed decide which page the check is really printed on.
    const QPageLayout page = CheckPageLayout(feed, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    // A point is 20 twips. For A5 landscape, 595 by 420 points, this gives 11900 by 8400 twips.
    const QSizeF pageTwips = page.fullRect(QPageLayout::Point).size() * 20;
    if (vertical)
        QVERIFY(pageTwips.width() > pageTwips.height()); // A5 landscape
    for (int copy = 1; copy <= copies; ++copy) {
        for (int i = 0; i < CheckFieldCount; ++i) {
            const QString token = texts[size_t(i)];
            // The same token stands on every copy, so the page has to match as well. Both counts
            // begin at 1.
            const auto found = std::find_if(words.begin(), words.end(),
                                            [&](const CheckPdf::Word &w) { return w.page == copy && w.text == token; });
            // A field that is switched off must be missing from every copy, not merely printed
            // empty.
            if (!layout.fields[size_t(i)].printed()) {
                QVERIFY2(found == words.end(), qPrintable(token));
                continue;
            }
            QVERIFY2(found != words.end(), qPrintable(token));
            // The field's box on the paper, in points (20 twips each).
            const QRectF twips = CheckFieldOnPaper(layout, i, feed, pageTwips);
            const QRectF field(twips.x() / 20, twips.y() / 20, twips.width() / 20, twips.height() / 20);
            const QRectF box = found->box;
            const QString where = QStringLiteral("%1: field %2,%3..%4,%5 word %6,%7..%8,%9")
                                      .arg(token)
                                      .arg(field.left())
                                      .arg(field.top())
                                      .arg(field.right())
                                      .arg(field.bottom())
                                      .arg(box.left())
                                      .arg(box.top())
                                      .arg(box.right())
                                      .arg(box.bottom());
            // The word has to begin at the top of its field: up to 1 point above the edge is
            // allowed for rounding, and less than 6 points below it.
            QVERIFY2(box.top() >= field.top() - 1 && box.top() < field.top() + 6, qPrintable(where));
            QVERIFY2(box.left() >= field.left() - 1 && box.right() <= field.right() + 1, qPrintable(where));
            // 0 puts the word at the left edge, 1 at the right, and any other value in the middle.
            // Each is checked to within 2 points.
            const int align = layout.fields[size_t(i)].align;
            if (align == 0)
                QVERIFY2(qAbs(box.left() - field.left()) < 2, qPrintable(where));
            else if (align == 1)
                QVERIFY2(qAbs(box.right() - field.right()) < 2, qPrintable(where));
            else
                QVERIFY2(qAbs(box.center().x() - field.center().x()) < 2, qPrintable(where));
        }
    }
    // Two fields a millimetre apart on the layout are a millimetre apart on
    // the paper.
    const QRectF a = CheckFieldOnPaper(layout, 0, feed, pageTwips);
    // Changes the layout only after the pages have been checked, as those checks read the same
    // object.
    layout.fields[0].left += TwipsPerMm;
    const QRectF b = CheckFieldOnPaper(layout, 0, feed, pageTwips);
    // The distance is compared in hundredths of a millimetre, so a scale that is off by one
    // percent already fails.
    QCOMPARE(qRound((b.left() - a.left()) / TwipsPerMm * 100), 100);
}

void TstCheckPrintEngine::receiptTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("expected");

    // The blanks at both ends are part of the text. With the blank that stands before it, the
    // dotted line has two blanks in front.
    const QString dots = QStringLiteral(" ..... ..... ..... ..... ..... ..... ..... ");
    // Kind 0 takes the amount in words from the buffer as it stands, which the placeholder WORDS
    // makes visible.
    QTest::newRow("check handed over, no account")
        << 0 << QString() << QStringLiteral(" بابت اجاره")
        << (QStringLiteral("مبلغ 580,000 ريال (WORDS) طي چك به شماره 778899 شماره حساب 123.45 نزد ملت شعبه مركزي "
                           "به تاريخ 1393/08/01 در وجه حامل بابت اجاره در تاريخ 1393/07/15 توسط ") +
            dots + QStringLiteral(" دريافت گرديد./"));
    // With an account name the text gains a part that names the account, and the empty memo leaves
    // no double blank behind.
    QTest::newRow("check handed over, with account")
        << 0 << QStringLiteral("بانك ملت") << QString()
        << (QStringLiteral("مبلغ 580,000 ريال (WORDS) طي چك به شماره 778899 شماره حساب 123.45 نزد ملت شعبه مركزي "
                           "به تاريخ 1393/08/01 در وجه حامل در تاريخ 1393/07/15 به حساب بانك ملت توسط ") +
            dots + QStringLiteral(" دريافت گرديد./"));
    // Kinds 1 and 2 spell the amount anew from its digits, so their texts hold these words and not
    // the buffer's WORDS.
    const QString w = WordsConverter().convert(QStringLiteral("580000"), 8);
    QTest::newRow("cash document, no memo")
        << 1 << QString() << QString()
        << (QStringLiteral("مبلغ 580,000 ريال  معادل ") + w +
            QStringLiteral(" نقداً  در تاريخ 1393/08/01\r\n از حساب ملت شعبه مركزي توسط حامل دريافت گرديد./"));
    QTest::newRow("cash document, memo")
        << 1 << QString() << QStringLiteral(" بابت اجاره")
        << (QStringLiteral("مبلغ 580,000 ريال  معادل ") + w +
            QStringLiteral(
                " نقداً  در تاريخ 1393/08/01 بابت اجاره\r\n از حساب ملت شعبه مركزي توسط حامل دريافت گرديد./"));
    // Here the memo comes without a leading blank and one is put before it, while in kinds 0 and 1
    // the memo brings its own.
    QTest::newRow("check received")
        << 2 << QString() << QStringLiteral("شرح")
        << (QStringLiteral("به موجب اين رسيد، يك برگه چك ملت شعبه مركزي شماره حساب 123.45 به شماره سريال 778899 "
                           "و مبلغ 580,000 ريال  معادل ") +
            w + QStringLiteral(" به تاريخ 1393/08/01 شرح\r\n از حساب حامل دريافت گرديد./"));
    // A kind outside 0 to 2 gives an empty text and no error.
    QTest::newRow("unknown kind") << 3 << QString() << QString() << QString();
}

void TstCheckPrintEngine::receiptTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, accountName);
    QFETCH(QString, memo);
    QFETCH(QString, expected);
    CheckPrintRecord b;
    b.Amount = QStringLiteral("580000");
    b.AmountWords = QStringLiteral("WORDS");
    b.Serial = QStringLiteral("778899");
    b.AccountNumber = QStringLiteral("123.45");
    b.BankBranch = QStringLiteral("ملت شعبه مركزي");
    b.CheckDate = QStringLiteral("1393/08/01");
    b.Payee = QStringLiteral("حامل");
    b.Memo = memo;
    b.AccountName = accountName;
    b.DocNumber = QStringLiteral("42");
    // The date passed in differs from the check's own date, so a text that mixed them up would
    // fail. Kind 0 uses both, and kinds 1 and 2 use only the check's.
    QCOMPARE(BuildReceiptText(kind, b, QStringLiteral("1393/07/15")), expected);

    const ReceiptContent r = ComposeReceipt(kind, QStringLiteral("عنوان"), b, QStringLiteral("شركت"),
                                            QStringLiteral("1393/07/15"), QStringLiteral("10:11:12"));
    // The number, dates and signature line do not depend on the kind, so they are expected for the
    // unknown kind too.
    QCOMPARE(r.number, QStringLiteral("شماره: 42"));
    QCOMPARE(r.date, QStringLiteral("تاريخ: 1393/07/15"));
    QCOMPARE(r.stamp, QStringLiteral("1393/07/15 10:11:12"));
    QCOMPARE(r.signature, QStringLiteral("امضاء دريافت كننده"));
    // A received check's receipt carries no account name. Its row here has none to begin with;
    // receiptOfEachKindPrints() fills one in and checks that it stays off the paper.
    QCOMPARE(r.name, kind == ResidCheckReceived ? QString() : accountName);
}

void TstCheckPrintEngine::receiptOfEachKindPrints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("check handed over") << 0 << QStringLiteral("سند دريافت چك بانكي")
                                       << QStringList{QStringLiteral("شركت نمونه"),
                                                      QStringLiteral("سند دريافت چك بانكي"),
                                                      QStringLiteral("طي چك به شماره"),
                                                      QStringLiteral("778899"),
                                                      QStringLiteral("امضاء دريافت كننده"),
                                                      QStringLiteral("بانك ملت")};
    QTest::newRow("cash document")
        << 1 << QStringLiteral("دريافت نقدي")
        << QStringList{QStringLiteral("شركت نمونه"), QStringLiteral("دريافت نقدي"),        QStringLiteral("نقداً"),
                       QStringLiteral("از حساب"),    QStringLiteral("امضاء دريافت كننده"), QStringLiteral("بانك ملت")};
    QTest::newRow("check received") << 2 << QStringLiteral("رسيد دريافت چك بانكي")
                                    << QStringList{QStringLiteral("شركت نمونه"), QStringLiteral("رسيد دريافت چك بانكي"),
                                                   QStringLiteral("به موجب اين رسيد"), QStringLiteral("778899"),
                                                   QStringLiteral("امضاء دريافت كننده")};
}

void TstCheckPrintEngine::receiptOfEachKindPrints()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, expected);
    CheckPrintRecord b;
    b.Amount = QStringLiteral("580000");
    b.AmountWords = WordsConverter().convert(b.Amount, 8);
    b.Serial = QStringLiteral("778899");
    b.AccountNumber = QStringLiteral("12345");
    // The branch text does not contain the account name set below, so finding that name on paper
    // can only mean that the name itself was printed.
    b.BankBranch = QStringLiteral("ملت شعبه مركزي");
    b.CheckDate = QStringLiteral("1393/08/01");
    b.Payee = QStringLiteral("حامل");
    b.AccountName = QStringLiteral("بانك ملت");
    b.DocNumber = QStringLiteral("42");
    const ReceiptContent r = ComposeReceipt(kind, title, b, QStringLiteral("شركت نمونه"), QStringLiteral("1393/07/15"),
                                            QStringLiteral("10:11:12"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt-%1.pdf").arg(kind));
    {
        QPdfWriter writer(pdf);
        QVERIFY(PrintReceipt(writer, r, 1));
    }
    ReportPdf::keep(pdf);
    QCOMPARE(ReportPdf::pages(pdf), 1);
    const QString text = ReportPdf::text(pdf);
    // Expected texts are folded before the search, to match the form in which the PDF's text is
    // compared.
    for (const QString &e : expected)
        QVERIFY2(text.contains(ReportPdf::fold(e)), qPrintable(e));
    QCOMPARE(text.contains(ReportPdf::fold(QStringLiteral("بانك ملت"))), kind != ResidCheckReceived);
}

void TstCheckPrintEngine::feedChoiceIsRemembered()
{
    QVERIFY(RememberedCheckFeedHorizontal()); // nothing remembered yet
    // The opposite of the default is stored first: had true come first, a call that stored nothing
    // would pass unnoticed.
    RememberCheckFeed(false);
    QVERIFY(!RememberedCheckFeedHorizontal());
    RememberCheckFeed(true);
    QVERIFY(RememberedCheckFeedHorizontal());
}

namespace {

// A stand-in for the register view: the report reads it like the real one.
bool issuedChecksBook(Database &db)
{
    const QString create = QStringLiteral(
        "CREATE TABLE Tst_CH_SMA (ID_CH INTEGER, Code_CH INTEGER, Name_Noe VARCHAR(30), Date_S VARCHAR(10), "
        "Date_V VARCHAR(10), Price BIGINT, Babat VARCHAR(50), Vajh VARCHAR(50), NNorek VARCHAR(20), "
        "Onvan VARCHAR(60), ID_H INTEGER, ID_SFH INTEGER)");
    if (!Sql::exec(db, create).ok)
        return false;
    const QString state1 = QStringLiteral("صادره"), state2 = QStringLiteral("پاس شده");
    // The values are chosen so that the filters overlap: checks 1 and 4 share payee 10 and
    // sub-heading 100 but not the bank account number. The account ids come afterwards by whole
    // division: checks 1 and 2 get 0 + 1 = 1, check 3 gets 1 + 1 = 2, and check 4 gets 3. Dates
    // are padded with zeros, so comparing them as text also puts them in order of time.
    const QVariantList rows[] = {
        {1, 1001, state1, "1393/01/10", "1393/02/01", 500000, "اجاره", "رضايي", "111", "ملت شعبه مركزي", 10, 100},
        {2, 1002, state2, "1393/01/20", "1393/03/01", 750000, "خريد", "احمدي", "111", "ملت شعبه مركزي", 10, 101},
        {3, 2001, state1, "1393/02/05", "1393/02/15", 120000, "حقوق", "كريمي", "222", "صادرات شعبه بازار", 11, 110},
        {4, 2002, state1, "1393/03/01", "1393/04/01", 990000, "بيمه", "رضايي", "222", "صادرات شعبه بازار", 10, 100},
    };
    for (const QVariantList &r : rows)
        if (!Sql::exec(db, QStringLiteral("INSERT INTO Tst_CH_SMA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), r).ok)
            return false;
    // The books' bank accounts: two accounts share the number "222".
    if (!Sql::exec(db, QStringLiteral("ALTER TABLE Tst_CH_SMA ADD COLUMN ID_B INTEGER")).ok ||
        !Sql::exec(db, QStringLiteral("UPDATE Tst_CH_SMA SET ID_B = CASE WHEN ID_CH < 4 THEN ID_CH / 3 + 1 ELSE 3 END"))
             .ok)
        return false;
    // Puts the small table in the place of the report's own source. The column list stays the
    // report's, so filters and sorting work with its real names.
    RegisterReportSource(IssuedChecksSource, [] {
        ReportSource s;
        s.select = QStringLiteral("SELECT * FROM Tst_CH_SMA");
        s.columns = IssuedChecksColumns();
        return s;
    });
    return true;
}

// Runs the selection through the report's own steps and returns the check ids in the order of the
// rows. Each failed step gives a different negative number, which no expected list contains, so a
// failing comparison also tells where it went wrong. The dataset is handed out only when
// everything succeeded.
QList<int> selectedChecks(Database &db, const ReportRows &rows, const QString &sort, ReportDataset *data = nullptr)
{
    ReportSource source;
    if (!FindReportSource(IssuedChecksSource, &source))
        return {-1};
    QString sql, error;
    QVariantList values;
    if (!BuildReportQuery(source, rows, sort, false, &sql, &values, &error))
        return {-2};
    ReportDataset set;
    if (!LoadReportDataset(db, sql, values, &set).ok)
        return {-3};
    QList<int> ids;
    for (int i = 0; i < set.rows.size(); ++i)
        ids << set.value(i, QStringLiteral("ID_CH")).toInt();
    if (data)
        *data = set;
    return ids;
}

} // namespace

void TstCheckPrintEngine::issuedChecksFilters_data()
{
    QTest::addColumn<IssuedCheckFilters>("filters");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QList<int>>("expected");

    IssuedCheckFilters none;
    QTest::newRow("no filter, by account number") << none << 0 << QList<int>{1, 2, 3, 4};
    IssuedCheckFilters account;
    account.byAccount = true;
    account.accountNumber = QStringLiteral("222");
    QTest::newRow("account number") << account << 2 << QList<int>{3, 4};
    // Number 222 belongs to check 3 on account 2 and to check 4 on account 3. Once an account has
    // been picked its id decides, so only check 4 is left.
    IssuedCheckFilters picked = account;
    picked.bankAccountId = 3;
    QTest::newRow("the account picked, not its number's other") << picked << 2 << QList<int>{4};
    IssuedCheckFilters quote;
    quote.byAccount = true;
    // Pasted into the SQL text, this would make the condition true for every row. Bound as a value
    // it is merely a number that no account has, and the list stays empty.
    quote.accountNumber = QStringLiteral("1' OR '1'='1");
    QTest::newRow("a quote in the number is only a value") << quote << 0 << QList<int>{};
    IssuedCheckFilters numbers;
    numbers.byNumber = true;
    numbers.numberFrom = 1002;
    numbers.numberTo = 2001;
    QTest::newRow("check numbers, both ends included") << numbers << 1 << QList<int>{2, 3};
    // Bounds given the wrong way round are not swapped; no number is both at least 2001 and at
    // most 1002.
    IssuedCheckFilters reversed = numbers;
    reversed.numberFrom = 2001;
    reversed.numberTo = 1002;
    QTest::newRow("from above to") << reversed << 1 << QList<int>{};
    IssuedCheckFilters amounts;
    amounts.byAmount = true;
    amounts.amountFrom = 500000;
    amounts.amountTo = 990000;
    // Both bounds are amounts of stored checks, 500000 and 990000, and both are included; check 3
    // with 120000 falls below.
    QTest::newRow("amounts, sorted by amount") << amounts << 2 << QList<int>{1, 2, 4};
    IssuedCheckFilters issued;
    issued.byIssueDate = true;
    issued.issueFrom = QStringLiteral("1393/01/20");
    issued.issueTo = QStringLiteral("1393/02/05");
    QTest::newRow("issue dates") << issued << 3 << QList<int>{2, 3};
    IssuedCheckFilters due;
    due.byDueDate = true;
    due.dueFrom = QStringLiteral("1393/02/01");
    due.dueTo = QStringLiteral("1393/03/01");
    // In order of due date, 02/01, 02/15 and 03/01, check 3 comes before check 2, so this row
    // tells sorting from the order of entry.
    QTest::newRow("due dates, by due date") << due << 4 << QList<int>{1, 3, 2};
    IssuedCheckFilters payee;
    payee.byPayee = true;
    payee.payeeAccount = 10;
    QTest::newRow("payee account alone") << payee << 1 << QList<int>{1, 2, 4};
    // The row above already holds its own copy of the filters, so changing the object here affects
    // only the next row. Check 2 has the same account but sub-heading 101 and drops out.
    payee.payeeSubHeading = 100;
    QTest::newRow("payee account and sub-heading") << payee << 1 << QList<int>{1, 4};
    IssuedCheckFilters state;
    state.byState = true;
    state.stateName = QStringLiteral("صادره");
    state.byAmount = true;
    state.amountFrom = 0;
    state.amountTo = 600000;
    // The two filters narrow each other: check 4 has the state but costs 990000, so checks 1 and 3
    // remain.
    QTest::newRow("state and amount together") << state << 1 << QList<int>{1, 3};
    IssuedCheckFilters unticked = account;
    unticked.byAccount = false;
    QTest::newRow("unticked filter keeps its value but selects nothing") << unticked << 1 << QList<int>{1, 2, 3, 4};
}

void TstCheckPrintEngine::issuedChecksFilters()
{
    QFETCH(IssuedCheckFilters, filters);
    QFETCH(int, sort);
    QFETCH(QList<int>, expected);
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(issuedChecksBook(t.db()));
    ReportRows rows;
    QCOMPARE(IssuedChecksSelection(filters, &rows), IssuedChecksGap::None);
    // The selection also names the kind of header the report is printed with, not only its
    // conditions.
    QCOMPARE(rows.headerKind, PrnIssuedChecks);
    QCOMPARE(selectedChecks(t.db(), rows, IssuedChecksSortColumn(sort)), expected);
}

void TstCheckPrintEngine::issuedChecksFilterWithNothingChosen_data()
{
    QTest::addColumn<IssuedCheckFilters>("filters");
    QTest::addColumn<IssuedChecksGap>("gap");
    IssuedCheckFilters account;
    account.byAccount = true;
    QTest::newRow("account number") << account << IssuedChecksGap::AccountNumber;
    IssuedCheckFilters payee;
    payee.byPayee = true;
    // A sub-heading without its account is not enough to name a payee, so this still counts as
    // nothing chosen.
    payee.payeeSubHeading = 100;
    QTest::newRow("payee") << payee << IssuedChecksGap::Payee;
    IssuedCheckFilters state;
    state.byState = true;
    QTest::newRow("state") << state << IssuedChecksGap::State;
}

void TstCheckPrintEngine::issuedChecksFilterWithNothingChosen()
{
    QFETCH(IssuedCheckFilters, filters);
    QFETCH(IssuedChecksGap, gap);
    ReportRows rows;
    // One condition is put in beforehand, so that the size check below shows that a refused
    // selection neither adds to the rows nor clears them.
    rows.where(QStringLiteral("ID_CH"), 1);
    QCOMPARE(IssuedChecksSelection(filters, &rows), gap);
    QCOMPARE(rows.terms.size(), 1); // left alone
    // The sort list is fixed; an entry outside it sorts by the first.
    QCOMPARE(IssuedChecksSortCaptions().size(), 7);
    QCOMPARE(IssuedChecksSortColumn(99), QStringLiteral("NNorek"));
    QCOMPARE(IssuedChecksSortColumn(5), QStringLiteral("ID_SFH"));
}

// Takes one filtered list all the way to paper: selection, query, stored layout, header values and
// PDF. The text read back must hold the chosen checks in order and nothing of the other account.
void TstCheckPrintEngine::issuedChecksReportPrints()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(issuedChecksBook(t.db()));
    IssuedCheckFilters f;
    f.byAccount = true;
    f.accountNumber = QStringLiteral("111");
    ReportRows rows;
    QCOMPARE(IssuedChecksSelection(f, &rows), IssuedChecksGap::None);
    ReportContent content;
    QCOMPARE(selectedChecks(t.db(), rows, IssuedChecksSortColumn(1), &content.data), (QList<int>{1, 2}));
    QCOMPARE(LoadReportLayout(IssuedChecksLayout, &content.layout), LayoutLoad::Loaded);
    // The layout names the source it was designed for, which has to be the one the rows were
    // loaded from.
    QCOMPARE(content.layout.source, IssuedChecksSource);
    content.title = QStringLiteral("گزارش چكهاي صدوري");
    content.header = {{QStringLiteral("Company"), QStringLiteral("شركت نمونه")},
                      {QStringLiteral("Name_User"), QStringLiteral("مدير")},
                      {QStringLiteral("Date_P"), QStringLiteral("1393/07/15")},
                      {QStringLiteral("Emza1"), QStringLiteral("مدير عامل")},
                      {QStringLiteral("Emza2"), QStringLiteral("مدير مالي")},
                      {QStringLiteral("Emza3"), QStringLiteral("حسابدار")},
                      {QStringLiteral("Emza4"), QStringLiteral("كارپرداز")}};
    // Header columns without a value here are added as empty ones, so the check of the layout's
    // fields below meets a complete header.
    for (const QString &c : PrintHeaderColumns())
        if (!content.header.contains(c))
            content.header.insert(c, QString());
    QString error;
    QVERIFY2(CheckLayoutFields(content, &error), qPrintable(error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("K_Checks.pdf"));
    {
        QPdfWriter writer(pdf);
        QVERIFY(RenderReport(writer, content).ok);
    }
    ReportPdf::keep(pdf);
    const QString text = ReportPdf::text(pdf);
    // Asks for the texts one after another, and an empty answer means that none is missing. The
    // last one is the total of the two checks, 500000 + 750000 = 1,250,000, which must come after
    // both rows.
    QCOMPARE(ReportPdf::missingInOrder(text, {QStringLiteral("شركت نمونه"), QStringLiteral("گزارش چكهاي صدوري"),
                                              QStringLiteral("1001"), QStringLiteral("رضايي"), QStringLiteral("1002"),
                                              QStringLiteral("احمدي"), QStringLiteral("1,250,000")}),
             QString());
    // Check 2001 and its payee belong to account number 222, so either of them on paper would mean
    // that the filter was lost between the query and the page.
    QVERIFY(!text.contains(QStringLiteral("2001")));
    QVERIFY(!text.contains(ReportPdf::fold(QStringLiteral("كريمي"))));
}

// Fonts and painting need a GUI application object, which this macro creates before the first test
// runs.
QTEST_MAIN(TstCheckPrintEngine)
#include "tst_checkprint_engine.moc"
