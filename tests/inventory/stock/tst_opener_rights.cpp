#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/UserRights.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/stock/StockModule.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

// Windows no button reaches today, opened by their name: each passes the
// right of the menu item that opens it, as the menu does. (The voucher rebuild
// has no opener: the invoice settings window starts it under the kind's
// edit right.)
class tst_opener_rights : public QObject
{
    Q_OBJECT

    int m_opened = 0;

private slots:
    void initTestCase()
    {
        InstallInvoicesModule();
        InstallStockModule();
    }

    void openerPassesItsMenuRight_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("production note") << "frm_A_HTolod"
                                         << "frm_A_Havaleh_M";
    }
    void openerPassesItsMenuRight()
    {
        QFETCH(QString, target);
        QFETCH(QString, menuItem);
        // The window itself is counted, not shown; its right stays.
        SetOpener(target, [this](QWidget *, bool, int) { ++m_opened; });
        m_opened = 0;
        GrantAllRights();
        const ActionRight *right = FindActionRight(menuItem);
        QVERIFY(right);
        UserRights[right->family][right->position - 1] = QLatin1Char('0');
        {
            ScriptedMessages messages;
            const ActionOpener open = FindOpener(target);
            QVERIFY(open);
            open(nullptr, true, 0);
            QCOMPARE(m_opened, 0);
            QCOMPARE(messages.lastPrompt(), CoreTexts::NoRightToOpen);
        }
        GrantAllRights();
        ScriptedMessages messages;
        FindOpener(target)(nullptr, true, 0);
        QCOMPARE(m_opened, 1);
        QCOMPARE(messages.count(), 0);
    }
};

QTEST_MAIN(tst_opener_rights)
#include "tst_opener_rights.moc"
