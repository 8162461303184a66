#pragma once

#include "core/Database.h"

#include <memory>

// A connection kept ready beside a working connection for the reads that
// run apart from it (a report grid's pages). On a server, opening a
// connection was most of a first page's time; one idle connection is kept
// per working connection while that stays open, and goes when it closes
// (Database::close), so nothing outlives the database it reads.

// The connection kept for `source`, else a new one opened with its
// settings; null with the reason in `error` when none could be opened. The
// caller checks it with its first statement: a kept connection that the
// server has ended fails there, and the caller takes a new one with `fresh`.
std::unique_ptr<Database> TakeReadConnection(const Database &source, bool fresh = false, QSqlError *error = nullptr);

// Gives back a connection TakeReadConnection handed out, idle (no
// transaction open), for the next read of its working connection. It closes
// instead when that connection has closed since, or one is kept already.
void KeepReadConnection(std::unique_ptr<Database> reader);

// Closes the connection kept for the working connection of that name and
// refuses those still lent out when they come back (Database::close).
void DropReadConnection(const QString &connectionName);
