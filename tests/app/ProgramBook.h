#pragma once

// The program as the menu opens it, over one small book: the main and the
// period database of a treasury book with a check book of one blank leaf,
// every module installed, a logged-in user with every right.

#include "core/Connections.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "shell/StartupWiring.h"
#include "support/SchemaFixture.h"
#include "treasury/TreasuryFixture.h"

#include <QTemporaryDir>
#include <QtTest>

class ProgramBook
{
public:
    // Call from initTestCase (QVERIFY inside).
    void open()
    {
        qputenv("MELVORAN_HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("MV_NO_SOUND", "1");
        PrepareProgram();
        book = std::make_unique<TreasuryFixture>();
        QVERIFY(book->ok);
        // A check book with blank leaves, for the windows that issue from one.
        QVERIFY(book->ensureIssuedChecks());
        QVERIFY(book->exec(QStringLiteral("INSERT INTO K_Checks (ID_D, Code_CH, ID_NC, BGN, Price) VALUES (?, 1001, "
                                          "0, 0, 0)"),
                           {book->issuedBook}));
        m_main = std::make_unique<Database>();
        QVERIFY(m_main->open(book->t.extraDatabase(QStringLiteral("main"))));
        QVERIFY(BuildSchema(*m_main, SchemaKind::Main));
        QVERIFY(MainConnection().open(m_main->settings()));
        QVERIFY(FiscalConnection().open(book->t.settings()));

        GrantAllRights();
        UserId = 1;
        UserCode = 1;
        UserName = QStringLiteral("كاربر");
        UserLoaded = true;
        IsServerMachine = true;
        CompanyName = QStringLiteral("شركت نمونه");
        Today = QStringLiteral("1393/08/20");
        DoreStartDate = QStringLiteral("1393/01/01");
        DoreEndDate = QStringLiteral("1393/12/29");
        DoreName = QStringLiteral("سال مالي 1393");
        CurDoreID = DoreID = 1;
    }

    // Call from cleanupTestCase.
    void close()
    {
        FiscalConnection().close();
        MainConnection().close();
        m_main.reset();
        book.reset();
    }

    std::unique_ptr<TreasuryFixture> book;

private:
    QTemporaryDir m_home;
    std::unique_ptr<Database> m_main;
};
