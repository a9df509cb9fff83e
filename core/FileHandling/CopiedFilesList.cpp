#include "core/FileHandling/CopiedFilesList.h"

#include "core/FileHandling/FileNameRules.h"

#include <QByteArray>
#include <QDir>

namespace mervane::core {

namespace {

// The links of the lines from `from` on, skipping empty lines, comments and the NUL some writers end
// their list with.
QList<QUrl> linksOfLines(const QList<QByteArrayView>& lines, qsizetype from)
{
    QList<QUrl> urls;
    for (qsizetype i = from; i < lines.size() && urls.size() < CopiedFilesList::MaxEntries; ++i) {
        const QByteArrayView line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line == QByteArrayView("\0", 1))
            continue;
        urls.append(QUrl::fromEncoded(line.toByteArray()));
    }
    return urls;
}

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    // One more line than links may be needed (the verb of GNOME's list); the rest is never looked at.
    while (start <= bytes.size() && lines.size() <= CopiedFilesList::MaxEntries * 2) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            lines.append(bytes.sliced(start));
            break;
        }
        lines.append(bytes.sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

QList<QUrl> CopiedFilesList::uriList(QByteArrayView bytes)
{
    return linksOfLines(splitLines(bytes), 0);
}

std::optional<QList<QUrl>> CopiedFilesList::gnomeList(QByteArrayView bytes)
{
    const QList<QByteArrayView> lines = splitLines(bytes);
    const QByteArrayView verb = lines.isEmpty() ? QByteArrayView() : lines.first().trimmed();
    if (verb != QByteArrayView("copy") && verb != QByteArrayView("cut"))
        return std::nullopt;
    return linksOfLines(lines, 1);
}

std::optional<QString> CopiedFilesList::localPath(const QUrl& url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QUrl local = url;
    // "file://localhost/x" names the local "/x"; a link to another host names no file here.
    if (local.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        local.setHost(QString());
    if (!local.host().isEmpty())
        return std::nullopt;
    const QString path = local.toLocalFile();
    // Only a whole path names a file: "file:name" would be looked up in the working folder, and a
    // NUL (from "%00") would cut the name short where the system reads it.
    if (!QDir::isAbsolutePath(path) || path.contains(QChar::Null))
        return std::nullopt;
    return path;
}

CopiedFilesList::LocalFiles CopiedFilesList::localFiles(const QList<QUrl>& urls)
{
    LocalFiles files;
    for (const QUrl& url : urls) {
        const std::optional<QString> path = localPath(url);
        if (!path)
            continue;
        // The link carries the name's bytes: ones that are not UTF-8 would come out as another name.
        const QByteArray stored = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!FileNameRules::isRepresentable(stored)) {
            ++files.Unreadable;
            continue;
        }
        files.Paths.append(*path);
    }
    return files;
}

} // namespace mervane::core
