// The HTTP client of a download: makes its GET exchanges and owns them, so that releasing the
// client closes every connection still open.
#pragma once

#include "core/FileHandling/HttpResponse.h"

#include <QObject>
#include <QUrl>

namespace mervane::core {

class HttpClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a GET exchange owned by this client.
    HttpResponse* get(const QUrl& url, const HttpRequestOptions& options = {});
};

} // namespace mervane::core
