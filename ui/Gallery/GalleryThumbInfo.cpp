/*
 * Builds the translated tooltip texts of a tile without keeping any state. GetThumbData reads the
 * disk itself and passes what it finds to FromFileData, which also takes values read elsewhere. A
 * negative size or an invalid time leaves its text null, so a missing file still gets its path and
 * name.
 */
#include "ui/Gallery/GalleryThumbInfo.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/Localization/RegionalFormat.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"

#include <QLocale>

namespace mervane::ui {

QString GalleryThumbInfo::nameWithoutExtension(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place belongs to the name: ".profile" stays whole, as does a name without a
    // dot (-1).
    return dot > 0 ? name.left(dot) : name;
}

QString GalleryThumbInfo::sizeText(qint64 size)
{
    return core::TranslationManager::GetTranslation(QStringLiteral("FileSize")) + QStringLiteral(": ")
        + core::FileExtensions::GetReadableFileSize(size);
}

QString GalleryThumbInfo::dateText(const QDateTime& lastWrite)
{
    return core::TranslationManager::GetTranslation(QStringLiteral("Modified")) + QStringLiteral(": ")
        + core::RegionalFormat::locale().toString(lastWrite.toLocalTime(), QLocale::ShortFormat);
}

GalleryThumbInfo::GalleryThumbHolder GalleryThumbInfo::FromFileData(
    const QString& path, qint64 size, const QDateTime& lastWrite)
{
    GalleryThumbHolder holder;
    holder.FileLocation = path;
    holder.FileName = nameWithoutExtension(path);
    if (size >= 0)
        holder.FileSize = sizeText(size);
    if (lastWrite.isValid())
        holder.FileDate = dateText(lastWrite);
    return holder;
}

GalleryThumbInfo::GalleryThumbHolder GalleryThumbInfo::GetThumbData(const std::optional<QFileInfo>& file)
{
    if (!file)
        return {};
    // QFileInfo caches what it has read, so a new one is made to see the file as it is now.
    const QFileInfo fresh(core::fullPathOf(*file));
    const bool exists = fresh.exists();
    return FromFileData(
        core::fullPathOf(fresh), exists ? fresh.size() : -1, exists ? fresh.lastModified() : QDateTime());
}

} // namespace mervane::ui
