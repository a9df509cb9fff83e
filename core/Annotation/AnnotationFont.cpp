/*
 * Checks a fixed list of system font paths in order and remembers the first regular file for later
 * callers.
 */
#include "core/Annotation/AnnotationFont.h"

#include <QFileInfo>

namespace mervane::core {

QStringList AnnotationFont::candidates()
{
    return {
        QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
        QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"),
    };
}

QString AnnotationFont::filePath()
{
    // Initialised once, on the first call; an empty result is kept too, so a font installed later
    // goes unnoticed until restart.
    static const QString found = [] {
        for (const QString& path : candidates()) {
            if (QFileInfo(path).isFile())
                return path;
        }
        return QString();
    }();
    return found;
}

} // namespace mervane::core
