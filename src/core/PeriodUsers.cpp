/*
 * Keeps one register for the whole process: each object enters a name under a fresh id when built
 * and erases it when destroyed, so the count and the names come straight from the map.
 */
#include "core/PeriodUsers.h"

#include <map>

namespace {
// Ids grow, so the map keeps the order in which uses began.
std::map<int, QString> &uses()
{
    static std::map<int, QString> held;
    return held;
}

int nextId()
{
    static int last = 0;
    return ++last;
}
} // namespace

PeriodConnectionUse::PeriodConnectionUse(const QString &who)
    : m_id(nextId())
{
    uses()[m_id] = who;
}

PeriodConnectionUse::~PeriodConnectionUse()
{
    uses().erase(m_id);
}

void PeriodConnectionUse::setName(const QString &who)
{
    uses()[m_id] = who;
}

int PeriodConnectionUseCount()
{
    return int(uses().size());
}

QStringList PeriodConnectionUsers()
{
    QStringList names;
    for (const auto &[id, name] : uses())
        names << name;
    return names;
}
