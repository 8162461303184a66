#pragma once

#include "core/Database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

// A second instance of the program working on a database: the test
// executable started again with "--hold <database>" (a file for SQLite, a
// name on the test cluster for PostgreSQL). It opens the database the way
// the program does, says "held", and keeps it open until its input closes
// (a clean end) or it is killed (a crash).
//
// A test that uses it calls OtherInstanceMain first in its own main().
class OtherInstance
{
public:
    explicit OtherInstance(const QString &database)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), database});
        m_held = m_process.waitForStarted() && m_process.waitForReadyRead(30000) &&
                 m_process.readAllStandardOutput().contains("held");
    }
    ~OtherInstance() { end(); }

    bool isHolding() const { return m_held; }
    // The instance closes its connection and ends.
    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // The instance dies without closing anything.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

// The other instance's side; returns true (and its exit code) when this
// process was started as one.
bool OtherInstanceMain(int argc, char **argv, int *exitCode);
