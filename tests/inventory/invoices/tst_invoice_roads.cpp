/*
 * Replaces the two window openers with counters, then calls OpenFaktor and the document browser's
 * edit callback with one menu right withdrawn at a time. A data row gives the road, the kind, the
 * action whose right governs and a sibling action whose right must not matter. The test body tries
 * the road twice, first without the governing right and then without the sibling's. Rights are
 * program-wide and the counters belong to the test object, so init resets both before each row.
 */
#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/UserRights.h"
#include "inventory/invoices/DocumentBrowser.h"
#include "inventory/invoices/InvoicesModule.h"
#include "inventory/invoices/engine/DocumentKinds.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

// An invoice opened from outside its menu (a report's drill-down, the
// document browser's edit and new) passes the right of its kind's menu item,
// as the menu does: without it nothing opens and the user is told why.
class tst_invoice_roads : public QObject
{
    Q_OBJECT

    int m_editor = 0;
    int m_browser = 0;

    enum Road { DrillDown, List, BrowserEdit, BrowserNew };

    // The id selects the case: 7 stands for a stored invoice, while 0 means the list to OpenFaktor
    // but a new invoice to the browser's edit.
    static void open(Road road, int kind)
    {
        switch (road) {
        case DrillDown:
            OpenFaktor(nullptr, kind, 7);
            break;
        case List:
            OpenFaktor(nullptr, kind, 0);
            break;
        case BrowserEdit:
            FindDocumentBrowserKind(kind)->edit(nullptr, 7);
            break;
        case BrowserNew:
            FindDocumentBrowserKind(kind)->edit(nullptr, 0);
            break;
        }
    }
    static void deny(const QString &action)
    {
        const ActionRight *right = FindActionRight(action);
        QVERIFY(right);
        // Positions count from one, so position 1 is character 0 of its family's string.
        UserRights[right->family][right->position - 1] = QLatin1Char('0');
    }

private slots:
    void initTestCase()
    {
        // Installed before the counting openers are set, so that theirs is the last registration
        // under both names.
        InstallInvoicesModule();
        // The windows themselves are counted, not shown.
        SetOpener(QStringLiteral("frm_A_Faktor"), [this](QWidget *, bool, int) { ++m_editor; });
        SetOpener(QStringLiteral("frm_A_SH_Faktor"), [this](QWidget *, bool, int) { ++m_browser; });
    }
    void init()
    {
        GrantAllRights();
        m_editor = m_browser = 0;
    }

    void roadsPassTheKindsMenuRight_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("governing");
        QTest::addColumn<QString>("other");
        // Opening a stored invoice is governed by storedAction and a new one by newAction; each
        // row passes the opposite one as the sibling.
        for (int kind : {KindPurchase, KindSale, KindPurchaseReturn, KindSalesReturn, KindProForma}) {
            const DocumentKindInfo *info = FindDocumentKind(kind);
            const QString stored = QLatin1String(info->storedAction), fresh = QLatin1String(info->newAction);
            QTest::addRow("drill-down %d", kind) << int(DrillDown) << kind << stored << fresh;
            QTest::addRow("browser edit %d", kind) << int(BrowserEdit) << kind << stored << fresh;
            QTest::addRow("browser new %d", kind) << int(BrowserNew) << kind << fresh << stored;
        }
        QTest::newRow("list of sales") << int(List) << int(KindSale) << "Md_Faktor_EF"
                                       << "Md_Faktor_F";
    }
    void roadsPassTheKindsMenuRight()
    {
        QFETCH(int, road);
        QFETCH(int, kind);
        QFETCH(QString, governing);
        QFETCH(QString, other);
        // Only the list road ends in the browser window; a new invoice started from the browser
        // still opens the editor.
        int &opened = road == List ? m_browser : m_editor;
        {
            deny(governing);
            ScriptedMessages messages;
            open(Road(road), kind);
            QCOMPARE(m_editor + m_browser, 0);
            QCOMPARE(messages.lastPrompt(), CoreTexts::NoRightToOpen);
        }
        // Only the kind's own item counts.
        GrantAllRights();
        deny(other);
        ScriptedMessages messages;
        open(Road(road), kind);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(opened, 1);
        // With the line above, this proves that the other window did not open as well.
        QCOMPARE(m_editor + m_browser, 1);
    }
};

QTEST_MAIN(tst_invoice_roads)
#include "tst_invoice_roads.moc"
