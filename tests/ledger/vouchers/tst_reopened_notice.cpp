/*
 * Runs one table of cases through both the function that words the notice and the one that shows
 * it. A row gives the vouchers turned back to temporary, the removed ones and the exact text
 * expected from the two lists. An empty expected text also means that no message may appear.
 */
#include "ledger/vouchers/AutoSanad.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

// The one notice after a save or a delete that changed definitive vouchers:
// its wording for one voucher and for several, and silence when none.
class tst_ReopenedNotice : public QObject
{
    Q_OBJECT

private slots:
    void notice_data()
    {
        QTest::addColumn<QList<qint64>>("reopened");
        QTest::addColumn<QList<qint64>>("removed");
        QTest::addColumn<QString>("told");
        QTest::newRow("none") << QList<qint64>{} << QList<qint64>{} << QString();
        QTest::newRow("one back") << QList<qint64>{12} << QList<qint64>{}
                                  << QStringLiteral("سند شماره 12 به حالت موقت برگشت");
        QTest::newRow("two back") << QList<qint64>{12, 15} << QList<qint64>{}
                                  << QStringLiteral("اسناد شماره 12، 15 به حالت موقت برگشتند");
        QTest::newRow("one gone") << QList<qint64>{} << QList<qint64>{7} << QStringLiteral("سند شماره 7 حذف شد");
        // Each list gets its own line and its own number: 3 alone takes the singular wording, 7
        // and 9 the plural, yet both lines travel in one message.
        QTest::newRow("back and gone") << QList<qint64>{3} << QList<qint64>{7, 9}
                                       << QStringLiteral("سند شماره 3 به حالت موقت برگشت\nاسناد شماره 7، 9 حذف شدند");
    }
    void notice()
    {
        QFETCH(QList<qint64>, reopened);
        QFETCH(QList<qint64>, removed);
        QFETCH(QString, told);
        QCOMPARE(VouchersReopenedText(reopened, removed), told);
        ScriptedMessages messages;
        ShowVouchersReopenedMsg(QStringLiteral("دريافت نقدي"), reopened, removed);
        // The expected count follows from the text: 0 for the "none" row, otherwise 1, even when
        // both lists are filled.
        QCOMPARE(messages.count(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(messages.lastPrompt(), told);
            QCOMPARE(messages.asked().first().type, MessageType::Notice);
            QCOMPARE(messages.asked().first().title, QStringLiteral("دريافت نقدي"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ReopenedNotice)
#include "tst_reopened_notice.moc"
