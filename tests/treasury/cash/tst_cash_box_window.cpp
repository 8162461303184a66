/*
 * Drives the cash box window through its real buttons and input controls, then checks both what it
 * shows and what reached the K_Sandogh table. Each test gets its own fixture database from init,
 * and cleanup drops it. The long test is one story whose steps depend on each other: a new box is
 * refused until complete, stored, edited, and finally deleted, while the fixture's own box
 * survives because a treasury line uses it. The other test measures only the layout.
 */
#include "core/CoreTexts.h"
#include "core/Sql.h"
#include "ledger/accounts/AccountsModule.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/frmK_Sandogh.h"
#include "treasury/checks/ChecksModule.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using Drive::click;

// The cash box window: a box stored with its pairs and amounts, its
// refusals, and a delete refused while a treasury line uses the box.
class tst_cash_box_window : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storeEditAndDelete();
    void labelsBesideTheirBoxes();

private:
    // Valid only between init and cleanup, while m_f holds a fixture.
    Database &db() { return m_f->db(); }
    // Finds a text box by its index: 0 is the code, 1 the title, 2 the cashier's name. An index
    // without a QLineEdit gives null.
    static QLineEdit *box(QWidget *form, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(form, QStringLiteral("TxT"), i));
    }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
};

void tst_cash_box_window::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Lent, Today));
}

void tst_cash_box_window::cleanup()
{
    // The pickers let go of the connection before the fixture that provides the database is
    // destroyed.
    PickerData::setConnection(nullptr);
    m_f.reset();
}

// Each label stands right beside its box, to its right, where a Persian
// reader looks for it.
void tst_cash_box_window::labelsBesideTheirBoxes()
{
    frmK_Sandogh w(db(), nullptr);
    // A fixed size and a round of events let the layout settle before positions are measured.
    w.resize(900, 600);
    w.show();
    QCoreApplication::processEvents();
    const QList<QPair<QString, int>> rows{{CashTexts::BoxCodeLabel, 0}, {CashTexts::BoxTitleLabel, 1}};
    for (const auto &[text, index] : rows) {
        QLabel *label = nullptr;
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->text() == text)
                label = l;
        QVERIFY2(label, qPrintable(text));
        QLineEdit *edit = box(&w, index);
        // Label and box may have different parents, so both are mapped to the window's coordinates
        // before they are compared.
        const QRect boxRect(edit->mapTo(&w, QPoint(0, 0)), edit->size());
        const QRect labelRect(label->mapTo(&w, QPoint(0, 0)), label->size());
        // Where the text itself starts, which in a wide right-aligned label is not the label's
        // edge. With the label at 500, 80 wide and its text 50 wide, the text starts at 530;
        // beside a box ending at 499 the gap is 31 and fails the limit of 24, while left-aligned
        // text would leave 1.
        const int textLeft = labelRect.left() + (labelRect.width() - label->fontMetrics().horizontalAdvance(text)) *
                                                    (label->alignment() & Qt::AlignRight ? 1 : 0);
        QVERIFY2(labelRect.left() >= boxRect.right(), qPrintable(text));
        QVERIFY2(textLeft - boxRect.right() < 24,
                 qPrintable(QStringLiteral("%1: %2").arg(text).arg(textLeft - boxRect.right())));
    }
}

void tst_cash_box_window::storeEditAndDelete()
{
    // Nothing is scripted, so questions get the standing answer Yes, including the delete
    // questions further down.
    ScriptedMessages answers({}, AnswerYes);
    frmK_Sandogh w(db(), nullptr);
    w.show();
    QCOMPARE(w.grid()->rowCount(), 1); // the fixture's box
    click(&w, "cmdNew");
    box(&w, 0)->setText(QStringLiteral("2.5"));
    box(&w, 1)->setText(QStringLiteral("صندوق فروشگاه"));
    // No cashier: refused.
    click(&w, "cmdSave");
    QCOMPARE(answers.lastPrompt(), CoreTexts::FillAllFields);
    // A refusal must leave the window in editing, so that the entries can be completed and saved
    // again.
    QVERIFY(w.isEditing());
    box(&w, 2)->setText(QStringLiteral("رضايي"));
    // Above 2,147,483,647, so the amount survives only if it is carried in more than 32 bits all
    // the way to the table.
    qobject_cast<Z_Price *>(FindControlElement(&w, QStringLiteral("Z_Price"), 1))->SetPrice(4'000'000'000.0);
    // Fills the account and heading controls of one pair with the same account. A heading of 0
    // means none is chosen, and a real one is set only after its account.
    const auto pair = [&](int i, qint64 account, qint64 heading) {
        auto *a = qobject_cast<Z_Norek *>(FindControlElement(&w, QStringLiteral("Z_Norek"), i));
        auto *h = qobject_cast<Z_Sarfasl *>(FindControlElement(&w, QStringLiteral("Z_Sarfasl"), i));
        a->SetID_H(account);
        h->SetID_H(account);
        if (heading)
            h->SetID_SFH(heading);
    };
    pair(0, m_f->accounts[0], m_f->heading);
    pair(1, m_f->accounts[1], 0);
    // The memorandum pair is required too.
    click(&w, "cmdSave");
    QVERIFY(w.isEditing());
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sandogh")), qint64(1));
    pair(2, m_f->accounts[2], 0);
    click(&w, "cmdSave");
    QVERIFY2(!w.isEditing(), qPrintable(answers.lastPrompt()));
    // Looked up by title, because the new row's id is not known yet; that id, column 0, serves the
    // later checks.
    const DbResult row = Sql::first(
        db(), QStringLiteral("SELECT ID_SB, Code_SB, Max_SB, ID_SFH FROM K_Sandogh WHERE Onvan_SB = 'صندوق فروشگاه'"));
    QVERIFY(row.found);
    QCOMPARE(row.value(1).toDouble(), 2.5);
    QCOMPARE(row.toInt(2), 4'000'000'000LL);
    QCOMPARE(row.toInt(3), m_f->heading);
    QCOMPARE(w.grid()->rowCount(), 2);

    // Shown again and edited.
    w.grid()->setCurrentCell(1, 2);
    // Choosing the row must load its record: the window's current id has to be the new box's
    // before Edit and Delete act on it.
    QCOMPARE(w.Cur_ID(), row.toInt(0));
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("2.5"));
    click(&w, "cmdEdit");
    box(&w, 2)->setText(QStringLiteral("كريمي"));
    click(&w, "cmdSave");
    QCOMPARE(Sql::first(db(), QStringLiteral("SELECT Name_SB FROM K_Sandogh WHERE ID_SB = ?"), {row.toInt(0)})
                 .value()
                 .toString(),
             QStringLiteral("كريمي"));

    // The fixture's box holds a cash receipt's line: refused, kept.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_Sanad (Code_SK, Date_SK, Noe_SK) VALUES (1, '1393/01/01', 101)")));
    // The line takes its ID_SK from the document just inserted. The SELECT has no condition, so it
    // relies on K_Sanad holding that one row. ID_B carries the box's id, which is what ties the
    // line to the box.
    QVERIFY(m_f->exec(QStringLiteral("INSERT INTO K_SSanad (ID_SK, Bed, Bes, ID_H, ID_B) SELECT ID_SK, 1, 0, ?, ? "
                                     "FROM K_Sanad"),
                      {m_f->accounts[4], m_f->box}));
    w.grid()->setCurrentCell(0, 2);
    QCOMPARE(w.Cur_ID(), m_f->box);
    // Clears the earlier prompts, so the one compared next can only come from this delete.
    answers.clear();
    click(&w, "cmdDelete");
    QCOMPARE(answers.lastPrompt(), CoreTexts::RowInUse);
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sandogh")), qint64(2));
    // The new one goes; the question names its code.
    w.grid()->setCurrentCell(1, 2);
    answers.clear();
    click(&w, "cmdDelete");
    // The first prompt is the question, read from the list because a later message could hide it
    // from lastPrompt.
    QVERIFY(answers.asked().first().prompt.contains(QStringLiteral("2.5")));
    QCOMPARE(m_f->value(QStringLiteral("SELECT COUNT(*) FROM K_Sandogh")), qint64(1));
}

// Widgets need a full QApplication, which this main creates. The moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_cash_box_window)
#include "tst_cash_box_window.moc"
