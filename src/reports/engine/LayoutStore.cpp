/*
 * Turns a layout name into a path and the path into a parsed layout. LayoutPath prefers a file in
 * the user's folder to the compiled-in one; LoadReportLayout answers Missing for an empty path and
 * Unreadable when opening or parsing fails.
 */
#include "reports/engine/LayoutStore.h"

#include "core/ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>

// Outside any namespace, as the resource macro needs.
static void initResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace {
// Letters, digits and "_" only, so a name never leaves its folder.
bool plainName(const QString &name)
{
    // "../x" fails on its dots and slash, "Grid_2" passes; an empty name or one over 64 characters
    // fails too.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return plain.match(name).hasMatch();
}
} // namespace

QString MyReportFolder()
{
    return ProgramPath(QStringLiteral("My Report/"));
}

QString LayoutPath(const QString &name)
{
    if (!plainName(name))
        return {};
    // Must precede the ":/reports/" lookup: resources linked from a static library can stay
    // unregistered until this runs.
    initResources();
    const QString own = MyReportFolder() + name + QStringLiteral(".layout");
    if (QFile::exists(own))
        return own;
    const QString shipped = QStringLiteral(":/reports/") + name + QStringLiteral(".layout");
    return QFile::exists(shipped) ? shipped : QString();
}

LayoutLoad LoadReportLayout(const QString &name, ReportLayout *layout, QString *where, QString *error)
{
    const QString path = LayoutPath(name);
    // Set before the check, so a missing layout gives an empty `where`; `error` is left untouched
    // then.
    if (where)
        *where = path;
    if (path.isEmpty())
        return LayoutLoad::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return LayoutLoad::Unreadable;
    }
    QString parseError;
    if (!ParseReportLayout(QString::fromUtf8(f.readAll()), layout, &parseError)) {
        if (error)
            *error = parseError;
        return LayoutLoad::Unreadable;
    }
    return LayoutLoad::Loaded;
}
