/*
 * Registers the embedded regular and bold faces with Qt and makes the older font names resolve to
 * their family.
 */
#include "platform/ProgramFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString InstallProgramFont()
{
    static QString family;
    // Only a success is remembered; after a failed load the next call tries again.
    if (!family.isEmpty())
        return family;
    for (const char *file : {":/fonts/NotoSansArabicUI-Regular.ttf", ":/fonts/NotoSansArabicUI-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (family.isEmpty())
        return {};
    for (const char *name : {"Traffic", "H_Traffic", "B Traffic", "Tahoma", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(name), family);
    return family;
}
