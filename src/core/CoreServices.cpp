/*
 * Each accessor hands out one function-local static, built on first call, so hooks outlive every
 * caller's reference.
 */
#include "core/CoreServices.h"

ShellService &Shell()
{
    static ShellService s;
    return s;
}

FormService &Forms()
{
    static FormService s;
    return s;
}

ReportService &Reports()
{
    static ReportService s;
    return s;
}

DatabaseBuilder &NewDatabaseBuilder()
{
    static DatabaseBuilder b;
    return b;
}
