#include "core/FileHandling/FileTypeResolver.h"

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

// A file URI gives its local path with escapes decoded; anything else is taken as a path as it is.
QString candidatePath(const QString& stripped)
{
    if (!stripped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return stripped;
    QUrl url(stripped, QUrl::TolerantMode);
    if (!url.isValid() || !url.isLocalFile())
        return stripped;
    // "file://localhost/x" names the local "/x" (RFC 8089), not a share on a host "localhost".
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        url.setHost(QString());
    QString local = url.toLocalFile();
    local.replace(QLatin1String("%20"), QLatin1String(" "));
    return local;
}

} // namespace

LoadableTextResult FileTypeResolver::CheckIfLoadableString(const QString& text)
{
    const QString stripped = stripQuotes(text);
    if (stripped.trimmed().isEmpty())
        return {};

    const QString path = candidatePath(stripped);
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return { true, path, LoadableTextKind::Directory };
        return { true, path, SupportedFiles::IsArchive(path) ? LoadableTextKind::Archive : LoadableTextKind::File };
    }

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
