#pragma once

#include "reports/engine/ReportLayout.h"

#include <QString>

// Where layouts are found: a file "<name>.layout" in the program folder's
// "My Report" folder replaces the shipped layout of the same name, which is
// compiled in (resources/reports/).

// The folder of the user's own layouts.
QString MyReportFolder();
// The file the layout `name` is read from (the override when there is one);
// empty when neither exists or the name is not a plain layout name.
QString LayoutPath(const QString &name);

enum class LayoutLoad { Loaded, Missing, Unreadable };
// Reads and parses the layout `name`. `where` receives the file it came
// from, `error` what was wrong with it.
LayoutLoad LoadReportLayout(const QString &name, ReportLayout *layout, QString *where = nullptr,
                            QString *error = nullptr);
