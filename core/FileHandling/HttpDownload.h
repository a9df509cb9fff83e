// Where a download goes and the downloader that writes it.
#pragma once

#include "core/FileHandling/HttpClientDownloadWithProgress.h"

#include <QString>

#include <memory>

namespace mervane::core {

struct HttpDownload
{
    // The full path the file will be written to.
    QString DownloadPath;
    std::shared_ptr<HttpClientDownloadWithProgress> Downloader;
};

} // namespace mervane::core
