/*
 * Turns a skin index into its name and its style sheet, which is read from the resources once and
 * then served from a cache.
 */
#include "ui/Skins.h"

#include <QFile>
#include <QHash>

// Resources of a static library are registered by hand.
static void initSkinResources()
{
    // The macro declares a global function, so this must stay outside any namespace.
    Q_INIT_RESOURCE(skins);
}

namespace {
constexpr const char *skinNames[SkinCount] = {"webII", "chizh", "galaxy",   "Winaqua", "Green",   "Studio",
                                              "Mac",   "Media", "metallic", "Paper",   "Zhelezo", "TopSecret"};
}

QString SkinName(int index)
{
    if (index < 0 || index >= SkinCount)
        return {};
    return QString::fromLatin1(skinNames[index]);
}

QString SkinStyleSheet(int index)
{
    if (index < 0 || index >= SkinCount)
        return {};
    static QHash<int, QString> cache;
    auto it = cache.constFind(index);
    if (it != cache.constEnd())
        return *it;
    initSkinResources();
    QFile file(QStringLiteral(":/skins/%1.qss").arg(SkinName(index)));
    QString sheet;
    if (file.open(QIODevice::ReadOnly))
        sheet = QString::fromUtf8(file.readAll());
    // A sheet that could not be opened is stored as empty text too, so it is not tried again.
    cache.insert(index, sheet);
    return sheet;
}
