/*
 * Checks the path from raw process arguments to a CommandLineRequest: GetCommandArgs cuts the
 * arguments into pieces at commas and tabs, ParseCommandLine reads switches and their values from
 * the pieces, and ScrubLoginPassword clears the password in the raw strings. Qt Test pairs a slot
 * with the one of the same name plus _data and runs it once for each row that slot adds. The scrub
 * test chains the first two functions to learn which password must have gone.
 */
#include "core/CommandLine.h"

#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        // QFETCH looks columns up by name at run time, so names and types here must match those in
        // split().
        QTest::addColumn<QStringList>("process");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("nothing") << QStringList() << QStringList();
        QTest::newRow("only separators") << QStringList{",,\t,"} << QStringList();
        QTest::newRow("commas in one argument") << QStringList{"/U,12,pw"} << QStringList{"/U", "12", "pw"};
        // Blanks are not separators and are not trimmed here: " 12 ," loses its comma but keeps
        // both blanks. Trimming happens later, in ParseCommandLine.
        QTest::newRow("commas at argument ends")
            << QStringList{"/u,", " 12 ,", " pw"} << QStringList{"/u", " 12 ", " pw"};
        QTest::newRow("tabs separate") << QStringList{"a\tb"} << QStringList{"a", "b"};
        QTest::newRow("run of separators is one") << QStringList{"a,,\t,b"} << QStringList{"a", "b"};
        QTest::newRow("leading separators skipped") << QStringList{",,a"} << QStringList{"a"};
        QTest::newRow("blanks are kept") << QStringList{"/home/me/my file.bak"} << QStringList{"/home/me/my file.bak"};
        QTest::newRow("blank piece is an argument") << QStringList{"a, ,b"} << QStringList{"a", " ", "b"};
        // Pieces past the tenth are dropped without an error.
        QTest::newRow("twelve keep ten") << QStringList{"1,2,3,4,5,6,7,8,9,10,11,12"}
                                         << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // The limit of ten counts over all arguments together: five and five fill it, so "11" is
        // lost.
        QTest::newRow("ten across arguments") << QStringList{"1,2,3,4,5", "6,7,8,9,10", "11"}
                                              << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        // An empty argument yields no piece, while a single blank, as in the "a, ,b" row, does.
        QTest::newRow("empty process argument") << QStringList{"", "a"} << QStringList{"a"};
    }
    void split()
    {
        QFETCH(QStringList, process);
        QFETCH(QStringList, expected);
        QCOMPARE(GetCommandArgs(process), expected);
    }

    void parse_data()
    {
        // Rows below stream their values by position, so a new column needs a value at the same
        // place in every row. The switch values come in the order code, password for a login, but
        // file, database for a restore.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("restoreFile");
        QTest::addColumn<QString>("restoreDb");
        QTest::addColumn<QStringList>("incomplete");

        const QStringList none;
        QTest::newRow("empty") << none << false << false << ""
                               << "" << none << false << ""
                               << "" << none;
        // Switches match in either case, and the code and password lose their outer blanks. Blanks
        // inside stay, as "p w" in the next row shows.
        QTest::newRow("login lower case, blanks") << QStringList{"/u", " 12 ", " secret "} << false << true << "12"
                                                  << "secret" << none << false << ""
                                                  << "" << none;
        QTest::newRow("login dash") << QStringList{"-U", "5", "p w"} << false << true << "5"
                                    << "p w" << none << false << ""
                                    << "" << none;
        // The two pieces after /U are taken as values before they can be read as anything else. So
        // /H here is the password and help stays false; the next row holds the same for a name
        // ending in .bak.
        QTest::newRow("password that is a switch stays a password")
            << QStringList{"/U", "12", "/H"} << false << true << "12"
            << "/H" << none << false << ""
            << "" << none;
        QTest::newRow("password ending in .bak is no backup")
            << QStringList{"/U", "12", "mypass.bak"} << false << true << "12"
            << "mypass.bak" << none << false << ""
            << "" << none;
        // With one value missing nothing is half filled: login stays false, the code stays empty
        // although 12 was given, and the switch itself is listed in incomplete.
        QTest::newRow("login missing password") << QStringList{"/U", "12"} << false << false << ""
                                                << "" << none << false << ""
                                                << "" << QStringList{"/U"};
        QTest::newRow("login as last argument") << QStringList{"/U"} << false << false << ""
                                                << "" << none << false << ""
                                                << "" << QStringList{"/U"};
        QTest::newRow("help") << QStringList{"/H"} << true << false << ""
                              << "" << none << false << ""
                              << "" << none;
        QTest::newRow("help dash") << QStringList{" -h "} << true << false << ""
                                   << "" << none << false << ""
                                   << "" << none;
        QTest::newRow("help question") << QStringList{"/?"} << true << false << ""
                                       << "" << none << false << ""
                                       << "" << none;
        QTest::newRow("statement") << QStringList{"/S", " UPDATE Setting SET Auto_Back = 1 "} << false << false << ""
                                   << "" << QStringList{"UPDATE Setting SET Auto_Back = 1"} << false << ""
                                   << "" << none;
        // The piece after /S is taken whatever it looks like, so /H becomes a statement and not a
        // request for help.
        QTest::newRow("statement that looks like a switch") << QStringList{"/S", "/H"} << false << false << ""
                                                            << "" << QStringList{"/H"} << false << ""
                                                            << "" << none;
        QTest::newRow("statement missing") << QStringList{"/S"} << false << false << ""
                                           << "" << none << false << ""
                                           << "" << QStringList{"/S"};
        // A bare name ending in .bak, in any case, asks for a restore without a switch. No
        // database is named that way, so restoreDb stays empty.
        QTest::newRow("backup file") << QStringList{"/data/T_NR_93(1393_01_05).BAK"} << false << false << ""
                                     << "" << none << true << "/data/T_NR_93(1393_01_05).BAK"
                                     << "" << none;
        QTest::newRow("backup file lower case") << QStringList{"/d/x.bak"} << false << false << ""
                                                << "" << none << true << "/d/x.bak"
                                                << "" << none;
        // The surrounding quotes are removed and the blank inside the path is kept.
        QTest::newRow("quoted backup file") << QStringList{"\"/my data/x.Bak\""} << false << false << ""
                                            << "" << none << true << "/my data/x.Bak"
                                            << "" << none;
        // A short name is ignored silently: no restore, and nothing in incomplete either.
        QTest::newRow("too short for a backup") << QStringList{"a.bak"} << false << false << ""
                                                << "" << none << false << ""
                                                << "" << none;
        QTest::newRow("not a backup") << QStringList{"/d/x.bak2"} << false << false << ""
                                      << "" << none << false << ""
                                      << "" << none;
        // /R takes the database first and the file second, both trimmed.
        QTest::newRow("restore switch") << QStringList{"/R", " T_NR_93 ", " /b/x.BAK "} << false << false << ""
                                        << "" << none << true << "/b/x.BAK"
                                        << "T_NR_93" << none;
        QTest::newRow("restore switch missing file") << QStringList{"/R", "T_NR_93"} << false << false << ""
                                                     << "" << none << false << ""
                                                     << "" << QStringList{"/R"};
        QTest::newRow("unknown words ignored") << QStringList{"hello", "/X"} << false << false << ""
                                               << "" << none << false << ""
                                               << "" << none;
        // Parsing goes on after the login has used its two values, so one command line can carry
        // several requests.
        QTest::newRow("login then statement")
            << QStringList{"/U", "1", "pw", "/S", "DELETE FROM User_SC"} << false << true << "1"
            << "pw" << QStringList{"DELETE FROM User_SC"} << false << ""
            << "" << none;
    }
    void parse()
    {
        QFETCH(QStringList, args);
        const CommandLineRequest r = ParseCommandLine(args);
        // QTEST compares with the named column of the current row; the first mismatch ends that
        // row.
        QTEST(r.help, "help");
        QTEST(r.login, "login");
        QTEST(r.loginCode, "code");
        QTEST(r.loginPassword, "password");
        QTEST(r.statements, "statements");
        QTEST(r.restoreRequested, "restore");
        QTEST(r.restoreFile, "restoreFile");
        QTEST(r.restoreDb, "restoreDb");
        QTEST(r.incomplete, "incomplete");
    }

    // The process's own argument strings lose the password, and only it.
    void scrubLoginPassword_data()
    {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QStringList>("after"); // "#": a byte cleared
        QTest::addColumn<int>("cleared");
        // One "#" stands for one byte, so "pa ss" becomes five. The string keeps its length, and
        // the last column is the expected return value.
        QTest::newRow("separate arguments")
            << QStringList{"prog", "/U", "7", "pa ss"} << QStringList{"prog", "/U", "7", "#####"} << 1;
        QTest::newRow("one argument with commas")
            << QStringList{"prog", "/U,7,secret,x.BAK"} << QStringList{"prog", "/U,7,######,x.BAK"} << 1;
        // The blank after the comma belongs to the piece, so seven bytes are cleared for the six
        // letters of the password. The blank before 7 stays.
        QTest::newRow("blanks after commas")
            << QStringList{"prog", "-u, 7, secret"} << QStringList{"prog", "-u, 7,#######"} << 1;
        // /S has already taken "/U" as its statement, so there is no login and "2" must not be
        // cleared.
        QTest::newRow("a statement that looks like the switch")
            << QStringList{"prog", "/S", "/U", "1", "2"} << QStringList{"prog", "/S", "/U", "1", "2"} << 0;
        QTest::newRow("switch without its values")
            << QStringList{"prog", "/U", "7"} << QStringList{"prog", "/U", "7"} << 0;
        QTest::newRow("nothing asked") << QStringList{"prog", "x.BAK"} << QStringList{"prog", "x.BAK"} << 0;
    }
    void scrubLoginPassword()
    {
        QFETCH(QStringList, argv);
        QFETCH(QStringList, after);
        // Writable strings, as main() gets them.
        QList<QByteArray> storage;
        for (const QString &a : std::as_const(argv))
            storage << a.toLocal8Bit();
        QList<char *> pointers;
        // The reference matters: data() on a copy would detach, and the clearing would not reach
        // the strings in storage that are compared below.
        for (QByteArray &b : storage)
            pointers << b.data();
        // mid(1) leaves out the program name, while ScrubLoginPassword gets the whole array
        // including it.
        const QString password = ParseCommandLine(GetCommandArgs(argv.mid(1))).loginPassword;
        QTEST(ScrubLoginPassword(int(pointers.size()), pointers.data()), "cleared");
        for (qsizetype i = 0; i < storage.size(); ++i) {
            // The whole of each string, zeros included.
            QString expected = after.at(i);
            expected.replace(QLatin1Char('#'), QChar(0));
            // The size is passed explicitly because a conversion without it would stop at the
            // first cleared byte and miss the rest.
            QCOMPARE(QString::fromLatin1(storage.at(i).constData(), storage.at(i).size()), expected);
        }
        // Rows without a login give an empty password, which contains() finds in every string, so
        // the check would fail for them.
        if (!password.isEmpty()) {
            for (const QByteArray &b : std::as_const(storage))
                QVERIFY(!b.contains(password.toLocal8Bit()));
        }
    }

    void helpText()
    {
        const QString text = CommandLineHelpText(QStringLiteral("Vendor"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 7); // six lines, each ended by CR LF
        QCOMPARE(lines.at(0), QStringLiteral("Vendor"));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), QStringLiteral("Command Line Arguments Help:"));
        // ParseCommandLine accepts /S, but the help text must not mention it.
        QVERIFY(!text.contains(QLatin1String("/S")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
