/*
 * Reduces a text to one link, picks the path it will be saved under and hands both to an
 * HttpClientDownloadWithProgress. DownloadFileAsync is the whole run: GetDownloadClient makes the
 * folder and the downloader, the download is awaited, and the path comes back. A folder made here
 * belongs to this code until then and is removed on failure; after success it is left in place for
 * the caller. TempFileHelper's shared path is used just long enough to learn the new folder's
 * name.
 */
#include "core/FileHandling/HttpManager.h"

#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"

#include "core/FileHandling/DownloadError.h"
#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/FileNameRules.h"
#include "core/FileHandling/LinkFinder.h"
#include "core/Localization/TranslationManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

namespace {

DownloadError unexpectedError()
{
    return DownloadError(
        DownloadError::Kind::Unexpected, TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
}

// Cuts toward zero, so 99.9 shows as 99 and the text does not reach 100 early. Converting NaN or
// an out-of-range double to int is undefined in C++, hence the checks before the cast.
int truncatedPercentage(double percentage)
{
    if (std::isnan(percentage))
        return 0;
    // 2147483648.0 is one more than the largest int, so the comparison must include equality.
    if (percentage >= 2147483648.0)
        return std::numeric_limits<int>::max();
    if (percentage <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return int(percentage);
}

} // namespace

QString HttpManager::linkOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool oneWord = std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isSpace(); });
    const bool startsAsLink = trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    // A single word with a link's beginning is kept whole, so LinkFinder cannot shorten it.
    if (oneWord && startsAsLink)
        return trimmed;
    // When no link is found, the trimmed text itself goes on as the link; it may be empty.
    const QString link = LinkFinder::GetURL(text);
    return link.isEmpty() ? trimmed : link;
}

QString HttpManager::GetSafeFileName(const QString& url)
{
    // lastIndexOf gives -1 when neither slash occurs, so the name then starts at 0 and is the
    // whole text. For "a/b/pic.png?w=3" the slash is at 3, the rest is "pic.png?w=3" and the cut
    // leaves "pic.png".
    const qsizetype slash = std::max(url.lastIndexOf(QLatin1Char('/')), url.lastIndexOf(QLatin1Char('\\')));
    QString name = url.mid(slash + 1);
    const qsizetype query = name.indexOf(QLatin1Char('?'));
    if (query >= 0)
        name.truncate(query);
    // A link ending in a slash leaves an empty name and so gets the dated one.
    const bool usable = !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && std::none_of(name.begin(), name.end(), FileNameRules::isForbidden);
    if (usable)
        return name;
    // Two calls within one second give the same name; GetDownloadClient avoids a clash by making a
    // new folder for each such download.
    return QStringLiteral("download_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

HttpDownload HttpManager::GetDownloadClient(const QString& url, const std::optional<QString>& destination)
{
    const QString link = linkOf(url);
    QString path;
    if (destination) {
        // A bare name such as "pic.png" is refused rather than written to the current folder.
        if (!destination->contains(QLatin1Char('/')))
            throw unexpectedError();
        if (!QDir().mkpath(QFileInfo(*destination).absolutePath()))
            throw unexpectedError();
        path = *destination;
    } else {
        // A private new folder, so no other user can place files in it beforehand. The web loader
        // stores the finished file in TempFilePath; until then no temporary location is in use.
        if (!TempFileHelper::CreateTempDirectory())
            throw unexpectedError();
        // Read before the shared path is cleared below; from then on this local is what the catch
        // block has to find the folder by.
        const QString folder = TempFileHelper::TempFilePath();
        path = folder + QLatin1Char('/') + GetSafeFileName(link);
        TempFileHelper::setTempFilePath(QString());
        // The constructor throws std::invalid_argument for an empty link, and by then the folder
        // already exists.
        try {
            return HttpDownload { path, std::make_shared<HttpClientDownloadWithProgress>(link, path) };
        } catch (...) {
            // Nothing downloads into it: the folder goes at once, with its marker.
            TemporaryFolders::remove(folder);
            throw;
        }
    }
    return HttpDownload { path, std::make_shared<HttpClientDownloadWithProgress>(link, path) };
}

QString HttpManager::GetProgressDisplay(std::optional<qint64> totalFileSize, std::optional<qint64> totalBytesDownloaded,
    std::optional<double> progressPercentage)
{
    return GetProgressDisplay(totalFileSize, totalBytesDownloaded, progressPercentage,
        TranslationManager::GetTranslation(QStringLiteral("PercentComplete")));
}

QString HttpManager::GetProgressDisplay(std::optional<qint64> totalFileSize, std::optional<qint64> totalBytesDownloaded,
    std::optional<double> progressPercentage, const QString& percentCompleteText)
{
    if (!totalFileSize || !totalBytesDownloaded || !progressPercentage)
        return QString();
    return FileExtensions::GetReadableFileSize(*totalBytesDownloaded) + QLatin1Char('/')
        + FileExtensions::GetReadableFileSize(*totalFileSize) + QStringLiteral(" (")
        + QString::number(truncatedPercentage(*progressPercentage)) + QStringLiteral("% ") + percentCompleteText
        + QLatin1Char(')');
}

// The parameters are taken by value because a coroutine's references could dangle once it
// suspends.
QCoro::Task<QString> HttpManager::DownloadFileAsync(QString url, ProgressChangedHandler progress, std::stop_token token)
{
    // Held in the coroutine's frame, this keeps the downloader alive until its task completes. It
    // stands outside the try block because GetDownloadClient removes its own folder when it fails.
    const HttpDownload download = GetDownloadClient(url);
    if (progress) {
        // With the downloader as context object too, the connection ends with it.
        QObject::connect(download.Downloader.get(), &HttpClientDownloadWithProgress::ProgressChanged,
            download.Downloader.get(), progress);
    }
    try {
        co_await download.Downloader->StartDownloadAsync(token);
    } catch (...) {
        // The folder was made for this download alone: it goes with whatever the download left in
        // it, its marker and its lock.
        TemporaryFolders::remove(QFileInfo(download.DownloadPath).absolutePath());
        throw;
    }
    download.Downloader->Dispose();
    co_return download.DownloadPath;
}

} // namespace mervane::core
