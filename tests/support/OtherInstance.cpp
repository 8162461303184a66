/*
 * Runs the child side of OtherInstance: opens the database named after "--hold", reports "held",
 * then blocks on stdin until the parent closes the pipe.
 */
#include "support/OtherInstance.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <cstdio>
#include <cstring>

bool OtherInstanceMain(int argc, char **argv, int *exitCode)
{
    if (argc != 3 || std::strcmp(argv[1], "--hold") != 0)
        return false;
    QCoreApplication app(argc, argv);
    ConnectionSettings s = TestDatabase::adminSettings();
    s.database = QString::fromLocal8Bit(argv[2]);
    Database db;
    if (!db.open(s)) {
        std::fprintf(stderr, "cannot open %s\n", argv[2]);
        *exitCode = 1;
        return true;
    }
    std::fputs("held\n", stdout);
    // Stdout is buffered when it is a pipe, so without the flush the parent would wait its full 30
    // seconds.
    std::fflush(stdout);
    // Waits for the end of its input.
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly)) {
        while (!in.read(4096).isEmpty()) {
        }
    }
    db.close();
    *exitCode = 0;
    return true;
}
