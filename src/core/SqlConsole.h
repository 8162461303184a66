#pragma once

#include "core/Database.h"

#include <QString>

// A statement typed into the SQL console is a plain read when it is one
// statement that begins (after blanks, comments and opening brackets) with
// SELECT, or WITH ... SELECT, and writes nowhere: no INTO and none of the
// writing words outside quotes. Everything else is asked about first.
bool IsPlainRead(const QString &sql);

// The statement as a log may keep it: every string and number literal
// becomes "?" and comments go, so that values typed into the console (a
// password, a name, an amount) never reach a log. Identifiers, quoted ones
// too, stay.
QString WithoutLiterals(const QString &sql);

// Keeps the console's connection read-only while a read runs: a read-only
// transaction (query_only on SQLite), always rolled back when the scope
// ends. It is an outermost Transaction guard, so the connection knows it is
// in a transaction (a lost connection is not reopened and the read not run
// again outside it); inside another transaction it is refused (not active)
// rather than ending that one.
class ReadOnlyScope
{
public:
    explicit ReadOnlyScope(Database &db)
        : m_tx(db, Transaction::Access::ReadOnly)
    {
    }
    ReadOnlyScope(const ReadOnlyScope &) = delete;
    ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;
    bool isActive() const { return m_tx.isActive(); }

private:
    Transaction m_tx; // never committed: its end rolls back
};
