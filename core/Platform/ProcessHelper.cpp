/*
 * Checks that a text is a web address, then passes it to the replaceable opener if one is set,
 * else to the desktop.
 */
#include "core/Platform/ProcessHelper.h"

#include <QDesktopServices>

namespace mervane::core {

namespace {

ProcessHelper::Opener& opener()
{
    static ProcessHelper::Opener current;
    return current;
}

} // namespace

bool ProcessHelper::OpenLink(const QString& link)
{
    if (link.trimmed().isEmpty())
        return false;
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty())
        return false;
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void ProcessHelper::setOpener(Opener opener_)
{
    opener() = std::move(opener_);
}

} // namespace mervane::core
