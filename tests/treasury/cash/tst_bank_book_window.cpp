#include "core/Connections.h"
#include "core/CoreServices.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsModule.h"
#include "ledger/vouchers/VoucherToolHooks.h"
#include "reports/Gfrm_H_PR.h"
#include "support/ScriptedMessages.h"
#include "support/WindowDriver.h"
#include "treasury/TreasuryFixture.h"
#include "treasury/cash/CashModule.h"
#include "treasury/cash/CashWindowSetUp.h"
#include "treasury/cash/Gfrm_K_Daftar.h"
#include "treasury/checks/ChecksModule.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Date.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>

// The bank book window: the ledger of the bank account chosen in the list
// (by its id, though two accounts at one branch read alike), with its
// opening balance; refusals that build nothing.
class tst_bank_book_window : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ledgerOfTheChosenAccount();
    void refusals_data();
    void refusals();
    void failedOpeningBalanceStopsTheReport();
    void enterPath();

private:
    Database &db() { return FiscalConnection(); }
    void voucher(int code, const QString &date, int state, const QList<std::array<qint64, 4>> &lines)
    {
        const qint64 id = m_f->value(QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, BGN) VALUES (?, ?, ?) "
                                                    "RETURNING ID_S"),
                                     {code, date, state});
        for (const auto &l : lines)
            QVERIFY(
                m_f->exec(QStringLiteral("INSERT INTO SSanad (ID_S, ID_H, ID_SFH, Bed, Bes, Sharh, BGN_SS, Date_SS) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {id, l[0], l[1] > 0 ? QVariant(l[1]) : QVariant(QMetaType::fromType<qint64>()), l[2], l[3],
                           QStringLiteral("سند %1").arg(code), state, date}));
    }
    // Presses cmdSelect; the report window that opens is read and closed:
    // its title and each row's balance|debit|credit|voucher, or nothing when
    // no report opened.
    QStringList select(Gfrm_K_Daftar &w, QString *title = nullptr)
    {
        QStringList rows;
        bool opened = false;
        Drive::whenShown<Gfrm_H_PR>(
            [&](Gfrm_H_PR *report) {
                opened = true;
                if (title)
                    *title = report->windowTitle();
                for (int r = 0; r < report->dataRows(); ++r)
                    rows << QStringLiteral("%1|%2|%3|%4")
                                .arg(report->cellNumber(r, 1))
                                .arg(report->cellNumber(r, 3))
                                .arg(report->cellNumber(r, 2))
                                .arg(report->cellNumber(r, 6));
                report->close();
            },
            Drive::Look::Now);
        qobject_cast<QPushButton *>(FindControl(&w, QStringLiteral("cmdSelect")))->click();
        QCoreApplication::processEvents();
        return opened ? rows : QStringList{QStringLiteral("none")};
    }
    static QCheckBox *option(Gfrm_K_Daftar &w, int i)
    {
        return qobject_cast<QCheckBox *>(FindControlElement(&w, QStringLiteral("CheBox"), i));
    }
    static QLineEdit *text(Gfrm_K_Daftar &w, int i)
    {
        return qobject_cast<QLineEdit *>(FindControlElement(&w, QStringLiteral("TxT"), i));
    }
    static Z_Date *date(Gfrm_K_Daftar &w, int i)
    {
        return qobject_cast<Z_Date *>(FindControlElement(&w, QStringLiteral("Z_Date"), i));
    }

    QTemporaryDir m_home;
    std::unique_ptr<TreasuryFixture> m_f;
    std::unique_ptr<ScriptedMessages> m_messages;
    qint64 m_second = 0;
};

void tst_bank_book_window::init()
{
    QVERIFY(StartCashWindows(m_f, m_home, CashWindowPeriod::Working, QStringLiteral("1393/12/29")));
    RegisterLedgerReportKinds();
    m_messages = std::make_unique<ScriptedMessages>();

    // A second account at the same bank and branch (the same text in the
    // list), on another ledger account and without a sub-heading.
    m_second =
        m_f->value(QStringLiteral("INSERT INTO K_Bank (NNorek, ID_TB, Shobe, Noe_B, ID_H, ID_H_P, ID_H_J, ID_H_E) "
                                  "VALUES ('999', ?, 'مركزي', 0, ?, ?, ?, ?) RETURNING ID_B"),
                   {m_f->bankName, m_f->accounts[1], m_f->accounts[1], m_f->accounts[2], m_f->accounts[3]});
    QVERIFY(m_second > 0);
    const qint64 a = m_f->accounts[0], b = m_f->accounts[1], other = m_f->accounts[7];
    voucher(1, QStringLiteral("1393/02/01"), 2, {{a, m_f->heading, 100, 0}, {b, 0, 7, 0}, {other, 0, 0, 107}});
    voucher(2, QStringLiteral("1393/05/01"), 2, {{a, m_f->heading, 0, 30}, {b, 0, 9, 0}, {other, 0, 21, 0}});
    voucher(3, QStringLiteral("1393/06/01"), 3, {{a, m_f->heading, 5, 0}, {other, 0, 0, 5}});
    // A temporary voucher: never in the book, told by the notice.
    voucher(4, QStringLiteral("1393/07/01"), 1, {{b, 0, 1000, 0}, {other, 0, 0, 1000}});
}

void tst_bank_book_window::cleanup()
{
    Sql::SetFaultInjector({});
    m_messages.reset();
    PickerData::setConnection(nullptr);
    FiscalConnection().close();
    m_f.reset();
}

void tst_bank_book_window::ledgerOfTheChosenAccount()
{
    Gfrm_K_Daftar w;
    w.ensureLoaded();
    QCOMPARE(w.windowTitle(), QStringLiteral("گزارش دفتر بانك"));
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&w, QStringLiteral("lblSanad")))->text(),
             QStringLiteral("تعداد 1 سند موقت در اسناد وجود دارد"));
    QCOMPARE(w.bankList()->count(), 2);
    QCOMPARE(w.bankList()->itemText(0), w.bankList()->itemText(1));
    QCOMPARE(w.bankList()->currentIndex(), -1);
    QCOMPARE(date(w, 0)->Text(), QStringLiteral("1393/01/01"));
    QVERIFY(!date(w, 0)->isEnabled());

    // The second account by its number, from a date: the opening balance
    // carries its line before the date; the first account never mixes in.
    QTest::keyClicks(w.accountNumber(), QStringLiteral("999"));
    option(w, 0)->click();
    date(w, 0)->SetText(QStringLiteral("1393/03/01"));
    QString title;
    QCOMPARE(select(w, &title), (QStringList{QStringLiteral("7|7|0|0"), QStringLiteral("16|9|0|2")}));
    QCOMPARE(title, QStringLiteral("دفتر حساب و سرفصل ملي شعبه مركزي"));
    QCOMPARE(w.bankList()->currentData().toLongLong(), m_second);

    // The first account from the list: its number follows; the whole book
    // without the date.
    const int first = w.bankList()->findData(m_f->bank);
    QVERIFY(first >= 0);
    w.bankList()->setCurrentIndex(first);
    emit w.bankList()->activated(first);
    QCOMPARE(w.accountNumber()->text(), QStringLiteral("1234.5"));
    option(w, 0)->click();
    QCOMPARE(select(w), (QStringList{QStringLiteral("0|0|0|0"), QStringLiteral("100|100|0|1"),
                                     QStringLiteral("70|0|30|2"), QStringLiteral("75|5|0|3")}));

    // From voucher 2 on: the vouchers numbered below it make the opening.
    option(w, 1)->click();
    text(w, 1)->setText(QStringLiteral("2"));
    text(w, 2)->setText(QStringLiteral("9"));
    QCOMPARE(select(w),
             (QStringList{QStringLiteral("100|100|0|0"), QStringLiteral("70|0|30|2"), QStringLiteral("75|5|0|3")}));
    QCOMPARE(m_messages->count(), 0);
}

void tst_bank_book_window::refusals_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");
    QTest::newRow("no account") << "none"
                                << "لطفاً اطلاعات را كامل كنيد";
    QTest::newRow("number of no account") << "unknown number"
                                          << "لطفاً اطلاعات را كامل كنيد";
    QTest::newRow("account deleted meanwhile") << "deleted"
                                               << "لطفاً اطلاعات را كامل كنيد";
    QTest::newRow("empty voucher number") << "no number"
                                          << "مقدار ورودي شما كمتر از حد مجاز است";
    QTest::newRow("project not chosen") << "no project"
                                        << "لطفاً پروژه را انتخاب كنيد";
}

void tst_bank_book_window::refusals()
{
    QFETCH(QString, setUp);
    QFETCH(QString, message);
    Gfrm_K_Daftar w;
    w.ensureLoaded();
    const int first = w.bankList()->findData(m_f->bank);
    if (setUp != QLatin1String("none")) {
        w.bankList()->setCurrentIndex(first);
        emit w.bankList()->activated(first);
    }
    if (setUp == QLatin1String("unknown number")) {
        w.accountNumber()->clear();
        QTest::keyClicks(w.accountNumber(), QStringLiteral("555"));
    } else if (setUp == QLatin1String("deleted")) {
        QVERIFY(m_f->exec(QStringLiteral("DELETE FROM K_Bank WHERE ID_B = ?"), {m_f->bank}));
    } else if (setUp == QLatin1String("no number")) {
        option(w, 1)->click();
        text(w, 1)->setText(QStringLiteral("1"));
    } else if (setUp == QLatin1String("no project")) {
        option(w, 2)->click();
    }
    QCOMPARE(select(w), QStringList{QStringLiteral("none")});
    QCOMPARE(m_messages->lastPrompt(), message);
}

// The opening balance cannot be read: the failure is told and no ledger
// (which would start from a wrong balance) is shown.
void tst_bank_book_window::failedOpeningBalanceStopsTheReport()
{
    Gfrm_K_Daftar w;
    w.ensureLoaded();
    const int first = w.bankList()->findData(m_f->bank);
    w.bankList()->setCurrentIndex(first);
    option(w, 0)->click();
    date(w, 0)->SetText(QStringLiteral("1393/03/01"));
    // Told through the program's error road (the error window and its log).
    QStringList shown;
    Forms().showErrorWindow = [&shown](const QString &, const QString &details) { shown << details; };
    Sql::SetFaultInjector([](const QString &sql) { return !sql.contains(QLatin1String("ss.Date_SS < ?")); });
    QCOMPARE(select(w), QStringList{QStringLiteral("none")});
    Sql::SetFaultInjector({});
    Forms().showErrorWindow = nullptr;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(select(w).size(), 3);
}

// Enter walks down the window: the number to the list, the list to the
// first option, a ticked option into its inputs, an empty voucher-number
// box to the voucher picker, the last option to cmdSelect.
void tst_bank_book_window::enterPath()
{
    QList<qint64> picks{3};
    VoucherTools().pickSanad = [&](QWidget *) { return picks.isEmpty() ? qint64(0) : picks.takeFirst(); };
    Gfrm_K_Daftar w;
    w.ensureLoaded();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto at = [&](const QString &name) { return FindControl(&w, name); };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    w.accountNumber()->setFocus();
    enter(); // the list, dropped down
    QVERIFY(w.bankList()->view()->isVisible());
    w.bankList()->hidePopup();
    QCOMPARE(QApplication::focusWidget(), w.bankList());
    enter();
    QCOMPARE(QApplication::focusWidget(), at(QStringLiteral("CheBox_0")));
    enter(); // unticked: the next option
    QCOMPARE(QApplication::focusWidget(), at(QStringLiteral("CheBox_1")));
    option(w, 1)->click();
    enter();
    QCOMPARE(QApplication::focusWidget(), text(w, 1));
    enter();
    QCOMPARE(text(w, 1)->text(), QStringLiteral("3"));
    enter();
    QCOMPARE(QApplication::focusWidget(), text(w, 2));
    enter();
    QCOMPARE(text(w, 2)->text(), QStringLiteral("0"));
    enter();
    QCOMPARE(QApplication::focusWidget(), at(QStringLiteral("CheBox_2")));
    option(w, 3)->setFocus();
    enter();
    QCOMPARE(QApplication::focusWidget(), at(QStringLiteral("cmdSelect")));
    VoucherTools().pickSanad = {};
}

QTEST_MAIN(tst_bank_book_window)
#include "tst_bank_book_window.moc"
