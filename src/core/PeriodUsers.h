#pragma once

#include <QString>
#include <QStringList>

// Who works on the period connection right now. A window (or any other
// holder) that keeps a reference to FiscalConnection, or shows rows of the
// working period, holds a PeriodConnectionUse for its lifetime; the
// period-open routine refuses a switch while any is held, so nobody is left
// working on a connection that was replaced underneath.
class PeriodConnectionUse
{
public:
    // `who`: what the refusal names (a window's caption).
    explicit PeriodConnectionUse(const QString &who = QString());
    ~PeriodConnectionUse();
    PeriodConnectionUse(const PeriodConnectionUse &) = delete;
    PeriodConnectionUse &operator=(const PeriodConnectionUse &) = delete;

    void setName(const QString &who);

private:
    int m_id;
};

// How many uses are held, and their names in the order they began.
int PeriodConnectionUseCount();
QStringList PeriodConnectionUsers();
