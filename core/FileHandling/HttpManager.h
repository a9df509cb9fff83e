// Chooses where a downloaded image goes and what it is called, formats the download progress text
// and offers a one-call download.
#pragma once

#include "core/FileHandling/HttpDownload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stop_token>

namespace mervane::core {

class HttpManager
{
public:
    using ProgressChangedHandler = std::function<void(
        std::optional<qint64> totalFileSize, qint64 totalBytesDownloaded, std::optional<double> progressPercentage)>;

    // A downloader for the link in url (a longer text is reduced to the first link in it). With a
    // destination, its folder is made and the file goes there; without one, into a new private
    // folder under the temporary folder, named GetSafeFileName(url). Throws DownloadError (kind
    // Unexpected, message the translated "UnexpectedError" text) when a destination without folder
    // is given or no folder can be made.
    static HttpDownload GetDownloadClient(const QString& url, const std::optional<QString>& destination = std::nullopt);

    // The last segment of the link without its query; "download_" + local date and time
    // ("yyyyMMdd_HHmmss") when that is blank, ".", "..", or holds a character file names may not hold.
    static QString GetSafeFileName(const QString& url);

    // "1.5 MB/3 MB (50% " + the translated "PercentComplete" text + ")", or "" when a value is missing.
    static QString GetProgressDisplay(std::optional<qint64> totalFileSize, std::optional<qint64> totalBytesDownloaded,
        std::optional<double> progressPercentage);
    // The same with the completion text given.
    static QString GetProgressDisplay(std::optional<qint64> totalFileSize, std::optional<qint64> totalBytesDownloaded,
        std::optional<double> progressPercentage, const QString& percentCompleteText);

    // Downloads into a new temporary folder and returns the file's path, within the default
    // DownloadLimits. Failures (DownloadError: Canceled when the token is stopped, RequestFailed
    // otherwise, with cause TooLarge or Stalled for a breach of the limits) go to the caller; the
    // folder made for a failed download is removed again.
    static QCoro::Task<QString> DownloadFileAsync(
        QString url, ProgressChangedHandler progress = {}, std::stop_token token = {});

    // The link to fetch for a text: the text itself when it is one link, else the first link in it.
    static QString linkOf(const QString& text);
};

} // namespace mervane::core
