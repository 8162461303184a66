#pragma once

#include "core/Sql.h"

#include <QByteArray>
#include <QtTest>

#include <utility>

// Makes the n-th statement of the quiet path fail, counted from arm() on,
// until disarm() or the end of its life. A run that stops before statement
// n never reached it: that run went through whole.
class StatementFault
{
public:
    explicit StatementFault(int n)
        : m_n(n)
    {
    }
    StatementFault(const StatementFault &) = delete;
    StatementFault &operator=(const StatementFault &) = delete;
    ~StatementFault() { disarm(); }

    void arm()
    {
        m_armed = m_used = true;
        m_seen = 0;
        Sql::SetFaultInjector([this](const QString &) { return ++m_seen != m_n; });
    }
    void disarm()
    {
        if (m_armed)
            Sql::SetFaultInjector({});
        m_armed = false;
    }
    // Runs `action` armed and answers what it answers.
    template <typename Action>
    decltype(auto) during(Action &&action)
    {
        struct Armed
        {
            StatementFault &f;
            ~Armed() { f.disarm(); }
        } armed{*this};
        arm();
        return std::forward<Action>(action)();
    }

    int n() const { return m_n; }
    // Statements asked since arm().
    int seen() const { return m_seen; }
    bool reached() const { return m_seen >= m_n; }
    bool used() const { return m_used; }
    // "statement n", for the messages of the checks.
    QByteArray where() const { return "statement " + QByteArray::number(m_n); }

private:
    int m_n;
    int m_seen = 0;
    bool m_armed = false;
    bool m_used = false;
};

// Fails each statement of an action in turn: calls `attempt(fault)` with
// n = 1, 2, ...; the attempt prepares its books, runs the action under
// fault.during() and checks the outcome, telling a failed run
// (fault.reached()) from the run that went through. The sweep stops after
// that run, or at the first failed check. Answers the number of statements
// the whole action ran (0 when a check failed).
template <typename Attempt>
int FailEachStatement(Attempt &&attempt, int limit = 2000)
{
    for (int n = 1; n <= limit; ++n) {
        StatementFault fault(n);
        attempt(fault);
        fault.disarm();
        if (QTest::currentTestFailed())
            return 0;
        if (!fault.used()) {
            QTest::qFail("the attempt never ran its action under the fault", __FILE__, __LINE__);
            return 0;
        }
        if (!fault.reached())
            return n - 1;
    }
    QTest::qFail("the action never ran out of statements", __FILE__, __LINE__);
    return 0;
}
