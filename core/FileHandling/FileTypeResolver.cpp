#include "core/FileHandling/FileTypeResolver.h"

#include "core/FileHandling/CopiedFilesList.h"
#include "core/FileHandling/LinkFinder.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/Imaging/Base64Decoder.h"

#include <QFileInfo>
#include <QUrl>

namespace mervane::core {

namespace {

QString stripQuotes(const QString& text)
{
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

std::optional<QString> FileTypeResolver::fileUriPath(const QString& text)
{
    const QString stripped = stripQuotes(text);
    if (!stripped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return std::nullopt;
    // Escapes decoded; "file://localhost/x" names the local "/x".
    const std::optional<QString> local = CopiedFilesList::localPath(QUrl(stripped, QUrl::TolerantMode));
    if (!local)
        return QString();
    QString path = *local;
    path.replace(QLatin1String("%20"), QLatin1String(" "));
    return path;
}

LoadableTextResult FileTypeResolver::CheckIfLoadablePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return { true, path, LoadableTextKind::Directory };
    return { true, path, SupportedFiles::IsArchive(path) ? LoadableTextKind::Archive : LoadableTextKind::File };
}

LoadableTextResult FileTypeResolver::CheckIfLoadableString(const QString& text)
{
    const QString stripped = stripQuotes(text);
    if (stripped.trimmed().isEmpty())
        return {};

    // A file link names a file or nothing: a missing one is never read as a sentence holding a
    // link ("file:///gone/http://host/x.png", "file:///home/me/Mirror/www.example.com/x.jpg").
    if (const std::optional<QString> local = fileUriPath(stripped))
        return CheckIfLoadablePath(*local);

    if (const LoadableTextResult file = CheckIfLoadablePath(stripped); file.IsLoadable)
        return file;

    // A link inside a sentence is loaded by itself: downloading the whole sentence would fail.
    const QString link = LinkFinder::GetURL(stripped);
    if (!link.isEmpty())
        return { true, link, LoadableTextKind::Url };

    const QString base64 = Base64Decoder::IsBase64String(stripped);
    if (!base64.isEmpty())
        return { true, base64, LoadableTextKind::Base64 };

    return {};
}

} // namespace mervane::core
