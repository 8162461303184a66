/*
 * Runs the invoice settings window, OpenFaktor and SumFaktorColumn against a small chart of
 * accounts in a temporary database. Before each test, init builds the schema, hands the connection
 * to the pickers, installs the modules and keeps the ids of the accounts that the assertions
 * compare with; cleanup undoes this in reverse. The window test goes from refused saves to one
 * stored row, then opens a second window on that row. The other two tests need no window: one
 * watches document state from inside a replaced opener, the other sums a hand-made grid.
 */
#include "core/Actions.h"
#include "core/Sql.h"
#include "core/UserRights.h"
#include "inventory/invoices/DocumentContext.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/invoices/engine/InvoiceTexts.h"
#include "inventory/invoices/frm_A_Setting.h"
#include "ledger/accounts/AccountsModule.h"
#include "support/BookBuilder.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using Drive::click;

using namespace InvoiceTexts;

// The invoice settings window driven offscreen: defaults on a period
// without a row, the discount accounts checked by the pickers' own
// messages, rates typed as the boxes allow, one row written and read back.
class TstInvoiceSettings : public QObject
{
    Q_OBJECT

    Database &db() { return m_t->db(); }
    // The TxT control array mixes multi-line and single-line boxes, so the widget's type decides
    // how its text is read.
    static QString text(QWidget *form, int i)
    {
        QWidget *w = FindControlElement(form, QStringLiteral("TxT"), i);
        if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            return e->toPlainText();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    // Fills an account picker and the sub-heading picker of the same index. The order matters: the
    // code must first give the account its id, which the heading picker receives before its own
    // code is set. An empty headingCode leaves the heading unchosen, which the refusal cases rely
    // on.
    static void pair(QWidget *form, int i, const QString &code, const QString &headingCode = QString())
    {
        auto *account = qobject_cast<Z_Norek *>(FindControlElement(form, QStringLiteral("Z_Norek"), i));
        auto *heading = qobject_cast<Z_Sarfasl *>(FindControlElement(form, QStringLiteral("Z_Sarfasl"), i));
        account->SetCode_H(code);
        heading->SetID_H(account->ID_H());
        if (!headingCode.isEmpty())
            heading->SetCode_SF(headingCode);
    }
    qint64 one(const QString &sql, const QVariantList &v = {}) { return Sql::first(db(), sql, v).toInt(0, -1); }

private slots:
    void init()
    {
        // Set before anything else, so that whatever reads the variable during setup finds the
        // temporary folder.
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        m_t = std::make_unique<TestDatabase>();
        QVERIFY(m_t->isOpen());
        QVERIFY(BuildSchema(db(), SchemaKind::Period));
        PickerData::setConnection(&db());
        InstallAccountsModule();
        InstallInvoicesModule();
        BookBuilder build(db());
        const BookBuilder::HeadedChart chart = build.headedChart();
        QVERIFY(build.ok());
        m_withHeadings = chart.withHeadings;
        m_plain = chart.plain;
        m_link = chart.ownLink;
        // Matches the chart's last-level codes: 10101 has five digits, while 101 is shorter and
        // counts as a group.
        NorekCodeLength = 5;
    }

    void cleanup()
    {
        // The pickers hold a pointer to the database, so it is cleared before the database is
        // destroyed.
        PickerData::setConnection(nullptr);
        m_t.reset();
    }

    void refusalsThenOneRow()
    {
        ScriptedMessages answers({}, AnswerYes);
        {
            frm_A_Setting w(db(), nullptr);
            w.show();
            // No row is stored yet, so these texts come from the defaults; box 8, a rate, starts
            // empty.
            QCOMPARE(text(&w, 1), QString::fromUtf8(DefaultTitr));
            QCOMPARE(text(&w, 3), QString::fromUtf8(DefaultMatn2));
            QCOMPARE(text(&w, 4), QString::fromUtf8(DefaultEmza1));
            QCOMPARE(text(&w, 8), QString());

            // An empty or group purchase-discount account, then one without
            // its sub-heading: each refused with the picker's own words.
            const struct
            {
                QString code, heading;
                const char *message;
            } refusals[] = {{QString(), QString(), NotLastLevel},
                            {QStringLiteral("101"), QString(), NotLastLevel},
                            {QStringLiteral("10101"), QString(), NoSarfasl}};
            for (const auto &r : refusals) {
                // Clearing first ties lastPrompt to this click, so a message left from the
                // previous case cannot satisfy the check.
                answers.clear();
                pair(&w, 0, r.code, r.heading);
                click(&w, "cmdSave");
                QVERIFY(w.isVisible());
                QCOMPARE(answers.lastPrompt(), QString::fromUtf8(r.message));
                // A refusal must leave the window open and write nothing, not even part of a row.
                QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM A_Setting")), qint64(0));
            }

            pair(&w, 0, QStringLiteral("10101"), QStringLiteral("12"));
            // 10102 has no sub-headings, so it is accepted without one and its heading column is
            // later read back as NULL.
            pair(&w, 1, QStringLiteral("10102"));
            auto *duty = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 7));
            auto *vat = qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 8));
            // A lone point is accepted while typing and stored as 0, as Per_AS shows below. In the
            // other box "12." fills the three places, the 5 and the % are dropped, and Per_ML
            // becomes 12.
            QTest::keyClicks(duty, QStringLiteral("."));
            QTest::keyClicks(vat, QStringLiteral("12.5%"));
            QCOMPARE(vat->text(), QStringLiteral("12.")); // three characters, digits and "."
            // A signature pasted with a NUL keeps its line break, not the NUL.
            auto *sign = qobject_cast<QPlainTextEdit *>(FindControlElement(&w, QStringLiteral("TxT"), 4));
            sign->clear();
            // The explicit length of 6 is needed: without it the conversion would stop at the NUL
            // and the clipboard would hold only "ab".
            QGuiApplication::clipboard()->setText(QString::fromUtf8("ab\0c\nd", 6));
            QTest::keyClick(sign, Qt::Key_V, Qt::ControlModifier);
            answers.clear();
            click(&w, "cmdSave");
            QCOMPARE(answers.count(), 0);
            QVERIFY(!w.isVisible());
        }
        const DbResult row =
            Sql::first(db(), QStringLiteral("SELECT ID_ST, ID_K_H_Takh, ID_K_SFH_Takh, ID_F_H_Takh, "
                                            "ID_F_SFH_Takh, ID_H_ML, Per_AS, Per_ML, Titr, Emza1 FROM A_Setting"));
        QCOMPARE(row.toInt(0), qint64(1));
        QCOMPARE(row.toInt(1), m_withHeadings);
        QCOMPARE(row.toInt(2), m_link);
        QCOMPARE(row.toInt(3), m_plain);
        // Unchosen pickers are stored as NULL, not 0: the heading of the plain account here, and
        // the account that was never filled next.
        QVERIFY(row.isNull(4));
        QVERIFY(row.isNull(5));
        QCOMPARE(row.value(6).toDouble(), 0.0);
        QCOMPARE(row.value(7).toDouble(), 12.0);
        QCOMPARE(row.value(8).toString(), QString::fromUtf8(DefaultTitr));
        QCOMPARE(row.value(9).toString(), QStringLiteral("abc\nd"));

        // Shown again as stored; a second save keeps one row.
        frm_A_Setting again(db(), nullptr);
        // A new window has only the stored row to show, so "." comes back as "0" and "12." as
        // "12".
        again.show();
        QCOMPARE(text(&again, 7), QStringLiteral("0"));
        QCOMPARE(text(&again, 8), QStringLiteral("12"));
        QCOMPARE(qobject_cast<Z_Norek *>(FindControlElement(&again, QStringLiteral("Z_Norek"), 0))->ID_H().toLongLong(),
                 m_withHeadings);
        // A signature of two lines is read whole, without a scroll bar.
        auto *sign = qobject_cast<QPlainTextEdit *>(FindControlElement(&again, QStringLiteral("TxT"), 4));
        sign->setPlainText(QStringLiteral("a\nb"));
        // Lets pending layout work finish before the scroll range is read; a maximum of 0 means
        // both lines fit.
        QCoreApplication::processEvents();
        QCOMPARE(sign->verticalScrollBar()->maximum(), 0);
        click(&again, "cmdSave");
        QVERIFY(!again.isVisible());
        // The row already exists, so this save has to replace it and not add a second.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM A_Setting")), qint64(1));
    }

    // OpenFaktor hands the editor the kind and the invoice, marked as
    // opened for edit, and leaves the document state as it found it.
    void openFaktorRestoresState()
    {
        // OpenFaktor checks the menu right first; without it the opener below would not run.
        GrantAllRights();
        // Starts at a value that is no kind, so the later comparison also proves that the opener
        // ran.
        int seenKind = -1;
        qint64 seenId = 0;
        bool seenEdit = false;
        // The state is set only while OpenFaktor runs, so it is copied from inside the opener, the
        // one moment it can be seen.
        SetOpener(QStringLiteral("frm_A_Faktor"), [&](QWidget *, bool, int kind) {
            QCOMPARE(kind, int(KindSale));
            seenKind = CurFaktorKind;
            seenId = Documents().CurFaktorID;
            seenEdit = Documents().OpenedForEdit;
        });
        OpenFaktor(nullptr, KindSale, 5);
        QCOMPARE(seenKind, int(KindSale));
        QCOMPARE(seenId, qint64(5));
        QVERIFY(seenEdit);
        QCOMPARE(CurFaktorKind, 0);
        QVERIFY(!Documents().OpenedForEdit);
        // FaktorTitle also sets PartyLabel. An unknown kind such as 8 returns an empty title and
        // leaves the label from the call before, while the conversion kind has a title but clears
        // the label. The order of these calls is therefore part of the test.
        QCOMPARE(FaktorTitle(KindServices), QString::fromUtf8(TitleServices));
        QCOMPARE(Documents().PartyLabel, QString::fromUtf8(LabelCustomer));
        QCOMPARE(FaktorTitle(8), QString());
        QCOMPARE(Documents().PartyLabel, QString::fromUtf8(LabelCustomer));
        QCOMPARE(FaktorTitle(KindConversion), QString::fromUtf8(TitleConversion));
        QCOMPARE(Documents().PartyLabel, QString());
    }

    // A grid's money column summed as whole rials, or times a quantity
    // column that keeps its fraction.
    void sumFaktorColumn()
    {
        QStandardItemModel grid(0, 8);
        // A grid without rows sums to 0.
        QCOMPARE(SumFaktorColumn(grid, 7), qint64(0));
        grid.appendRow({new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem,
                        new QStandardItem(QStringLiteral("2.5")), new QStandardItem,
                        new QStandardItem(QStringLiteral("1,000")), new QStandardItem(QStringLiteral("1,250"))});
        // Empty cells count as zero, so this row adds nothing to either sum, although its quantity
        // is 1.
        grid.appendRow({new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem,
                        new QStandardItem(QStringLiteral("1")), new QStandardItem, new QStandardItem(QString()),
                        new QStandardItem(QString())});
        QCOMPARE(SumFaktorColumn(grid, 7), qint64(1250));
        // Column 4 times column 6: 2.5 × 1,000 gives 2500 and 1 × empty gives 0. Cutting the
        // quantity to a whole number would give 2000.
        QCOMPARE(SumFaktorColumn(grid, 4, 6), qint64(2500));
    }

private:
    // Declared before the database, so it is destroyed after it and the folder outlives the
    // connection.
    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_t;
    qint64 m_plain = 0, m_withHeadings = 0, m_link = 0;
};

QTEST_MAIN(TstInvoiceSettings)
#include "tst_invoicesettings.moc"
