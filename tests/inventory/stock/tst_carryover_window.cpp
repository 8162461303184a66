/*
 * Drives one carry-over window through refusals, a question answered with no and a carry that goes
 * through. The steps share a single window, so each click works on the fields the steps before it
 * left. Rows of A_FFaktor are snapshotted in this period's database and in the next one's, and
 * compared after a click that should write nothing. The book made at the start supplies both
 * databases and the party the pickers are given.
 */
#include "engine/CarryOverBook.h"

#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/stock/engine/StockTexts.h"
#include "inventory/stock/frm_A_Eftetah.h"
#include "platform/ProgramFont.h"
#include "support/ScriptedMessages.h"
#include "support/TableSnapshot.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"
#include "ui/Z_TNorek.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

using namespace StockTexts;

// MV_REPORT_PDF names a folder that keeps pictures of the windows for a look.
static void shot(QWidget *w, const char *name)
{
    const QString folder = qEnvironmentVariable("MV_REPORT_PDF");
    if (folder.isEmpty())
        return;
    // Shown and its events processed first, so that the grab finds the window laid out. The result
    // of save is dropped: a picture that can't be written does not fail the test.
    w->show();
    QApplication::processEvents();
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(QLatin1String(name)));
}
// Runs before the window is built, so that it takes on the direction and the font. A run without
// pictures keeps Qt's defaults.
static void dressForShots()
{
    if (qEnvironmentVariableIsEmpty("MV_REPORT_PDF"))
        return;
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString family = InstallProgramFont();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, 9));
}

// The carry-over window offscreen: its proposal, the checks of its fields,
// a refusal that keeps the window and everything as it was, and a carry-over
// that writes both invoices and closes it.
class tst_carryover_window : public QObject
{
    Q_OBJECT

    CarryOverBook book;

    static QLineEdit *txt(QWidget *w, int i)
    {
        return qobject_cast<QLineEdit *>(FindControl(w, ControlArrayName(QStringLiteral("TxT"), i)));
    }
    template <class T> static T *control(QWidget *w, const char *name, int i)
    {
        return qobject_cast<T *>(FindControl(w, ControlArrayName(QLatin1String(name), i)));
    }

private slots:
    void initTestCase()
    {
        dressForShots();
        QVERIFY(book.make());
        // The pickers are given a pointer into the book, hence the book is made first and the
        // pointer is cleared in cleanupTestCase.
        PickerData::setConnection(&book.f.fiscal());
        DoreCode = 93;
        DoreStartDate = QStringLiteral("1393/01/01");
        DoreEndDate = QStringLiteral("1393/12/29");
    }

    void cleanupTestCase()
    {
        PickerData::setConnection(nullptr);
        book.next.reset();
    }

    void refusedThenCarried()
    {
        ScriptedMessages messages;
        frm_A_Eftetah w(book.f.main(), book.f.fiscal(), book.f.where);
        w.ensureLoaded();
        QCOMPARE(txt(&w, 0)->text(), QStringLiteral("3")); // after sales 1 and 2

        auto *save = qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSave")));
        save->click();
        QCOMPARE(messages.lastPrompt(), QString::fromUtf8(InvoiceTexts::Incomplete)); // no customer

        // The closing day is the last day of this period, DoreEndDate; the opening day is the
        // first of the next year.
        control<Z_Date>(&w, "Z_Date", 0)->SetText(QStringLiteral("1393/12/29"));
        control<Z_Date>(&w, "Z_Date", 1)->SetText(QStringLiteral("1394/01/01"));
        control<Z_TNorek>(&w, "Z_TNorek", 0)->SetID_HT(book.party);
        control<Z_TNorek>(&w, "Z_TNorek", 1)->SetID_HT(book.party);
        txt(&w, 2)->setText(QStringLiteral("30"));
        txt(&w, 4)->setText(QStringLiteral("95"));
        const QStringList before = TableRows(book.f.fiscal(), QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"));
        // The period is 93 and the carry goes to 94, so the 95 in field 4 names a target that
        // isn't there.
        save->click();
        // Each refusal says what to do next, on the line after it.
        QCOMPARE(messages.lastPrompt(), CarryTargetMissing + QLatin1Char('\n') + CarryNextTargetMissing);
        QCOMPARE(TableRows(book.f.fiscal(), QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")), before);

        txt(&w, 4)->setText(QStringLiteral("094")); // a leading zero names the same period
        shot(&w, "frm_A_Eftetah.png");
        // The supplier's code names another name in 94: asked, and "no"
        // writes nothing; "yes" carries under that code.
        QVERIFY(Sql::exec(*book.next, QStringLiteral("UPDATE H_TNorek SET Name_HT = ? WHERE ID_HT = ?"),
                          {QStringLiteral("طرف ديگر"), book.party})
                    .ok);
        // The carry writes to two databases, so after "no" both have to match their snapshots, not
        // just this period's.
        const QStringList nextBefore = TableRows(*book.next, QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"));
        messages.push(AnswerNo);
        save->click();
        QVERIFY(messages.lastPrompt().startsWith(CarryNamesDiffer + QLatin1Char('\n') + CarryKindParty +
                                                 QStringLiteral(" 1: طرف حساب در اين دوره و طرف ديگر")));
        QCOMPARE(messages.asked().last().type, MessageType::WarningQuestion);
        QCOMPARE(TableRows(book.f.fiscal(), QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")), before);
        QCOMPARE(TableRows(*book.next, QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF")), nextBefore);
        // Cleared so that the count below starts at zero. No answer is pushed for the next click,
        // so it relies on the default answer letting the carry through.
        messages.clear();
        save->click();
        QCOMPARE(messages.count(), 2); // the question, then the notice
        QCOMPARE(messages.lastPrompt(), CarryOverDone);
        // The two ids belong to different databases: the closing invoice is looked up in this
        // period, the opening one in the next.
        QVERIFY(w.closingId() > 0 && w.openingId() > 0);
        QCOMPARE(Sql::first(book.f.fiscal(), QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ?"),
                            {w.closingId()})
                     .toInt(),
                 qint64(2));
        QCOMPARE(
            Sql::first(*book.next, QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_F = ?"), {w.openingId()})
                .toInt(),
            qint64(2));
    }
};

QTEST_MAIN(tst_carryover_window)
#include "tst_carryover_window.moc"
