#pragma once

#include "core/Sql.h"

// The engines answer with a result that carries `refusal` (an enum with a
// DatabaseError member) and `failure` (the statement that failed). These make
// the two common answers, so each engine keeps only its own mapping.

template <class Result, class Why> Result RefusedWith(Why why)
{
    Result r;
    r.refusal = why;
    return r;
}

// A step of a save that went through; the save goes on to the next.
template <class Result> Result StepDone()
{
    Result r;
    r.ok = true;
    return r;
}

template <class Result> Result FailedWith(const DbResult &failure)
{
    Result r;
    r.refusal = decltype(r.refusal)::DatabaseError;
    r.failure = failure;
    r.failure.ok = false;
    return r;
}
