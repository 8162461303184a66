/*
 * Reads and writes one remembered print setting, the check feed, in a per-user INI file that is
 * opened anew for each call.
 */
#include "treasury/checks/engine/CheckFeedSetting.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

QSettings store()
{
    // The per-user store of the program, named after the executable.
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("melvoran");
    // QSettings cannot be copied; returning it unnamed builds it directly in the caller's
    // variable.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app);
}

const QString Key = QStringLiteral("Setting/Print");

} // namespace

bool RememberedCheckFeedHorizontal()
{
    QSettings s = store();
    const QString value = s.value(Key, QStringLiteral("True")).toString().trimmed();
    // Only "false", in either case, means vertical; an unknown word counts as horizontal.
    return value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void RememberCheckFeed(bool horizontal)
{
    QSettings s = store();
    s.setValue(Key, horizontal ? QStringLiteral("True") : QStringLiteral("False"));
}
