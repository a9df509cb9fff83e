/*
 * Passes itself to each new response as the owner.
 */
#include "core/FileHandling/HttpClient.h"

namespace mervane::core {

HttpResponse* HttpClient::get(const QUrl& url, const HttpRequestOptions& options)
{
    return new HttpResponse(url, options, this);
}

} // namespace mervane::core
